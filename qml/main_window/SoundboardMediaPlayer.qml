// Plays the soundboard's current clip, only ever from the in-memory device
// the soundboard hands over.
import QtQuick
import QtMultimedia

MediaPlayer {
    id: player
    objectName: "soundboardMediaPlayer"

    property string loadedSoundboardUrl: ""
    readonly property var soundboard: operatorState.soundboard
    readonly property MediaDevices mediaDevices: MediaDevices {}
    readonly property AudioOutput soundboardAudio: AudioOutput {
        volume: 1
        muted: smokeAudioMuted === true
    }
    audioOutput: mediaDevices.audioOutputs.length > 0 ? soundboardAudio : null

    function clear() {
        setSourceDevice(null, "")
        loadedSoundboardUrl = ""
    }

    function loadCurrentSource() {
        const url = soundboard && soundboard.mediaUrl ? String(soundboard.mediaUrl) : ""
        if (uiSmokeMode === true || url === "") {
            clear()
            return
        }
        if (url === loadedSoundboardUrl)
            return
        if (!soundboard.mediaDevice) {
            clear()
            return
        }
        setSourceDevice(soundboard.mediaDevice, soundboard.mediaUrl)
        loadedSoundboardUrl = url
        play()
    }

    function handleMediaStatus(status) {
        if (status === MediaPlayer.EndOfMedia && soundboard)
            soundboard.finishClip()
    }

    function handleError(code, text) {
        if (code !== MediaPlayer.NoError && soundboard)
            soundboard.reportError(text || "")
    }

    onSourceChanged: {
        if (String(source) !== "")
            play()
        else
            stop()
    }
    onMediaStatusChanged: handleMediaStatus(mediaStatus)
    onErrorOccurred: function(code, text) { handleError(code, text) }
}
