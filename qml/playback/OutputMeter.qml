// The karaoke output level with its volume handle; the handle writes the
// karaoke volume, which the state clamps and feeds back.
import QtQuick
import KoloQtQuick

VolumeMeter {
    objectName: "singerVolumeMeter"
    volume: operatorState.musicVolume
    signalPeak: operatorState.mainAudioPipeline ? operatorState.mainAudioPipeline.peakAmplitude : 0
    active: operatorState.playbackStatus === "playing"
    accessibleLabel: "Karaoke volume"
    helpText: "Drag to adjust karaoke volume. Background Music deck volumes are separate."
    onVolumeMoved: function(value) { operatorState.musicVolume = value }
}
