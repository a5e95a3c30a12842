// The karaoke player follows the operator state's transport. Its own output
// stays silent: the decoded audio reaches the main audio pipeline through
// the operator state's tap, which applies key, tempo and effects.
import QtQuick
import QtMultimedia

MediaPlayer {
    id: player
    objectName: "karaokeMediaPlayer"

    required property var presentationClock
    property bool reachedEnd: false
    property string lastRequestedState: "stopped"
    property real pendingRecoveryPosition: 0
    readonly property var pipeline: operatorState.mainAudioPipeline

    // Without any output device the backend crashes on play() of a player
    // that has an output, so the player then has none.
    readonly property MediaDevices mediaDevices: MediaDevices {}
    readonly property AudioOutput qtPlaybackAudio: AudioOutput {
        readonly property real targetVolume: operatorState.effectiveMusicVolume
        property real outputVolume: targetVolume
        volume: 0
        Behavior on outputVolume {
            NumberAnimation {
                duration: operatorState.crossfadeEnabled === true && operatorState.playbackStatus === "playing" ? 100 : 0
            }
        }
        onOutputVolumeChanged: operatorState.setMainAudioRouteVolume(outputVolume)
        Component.onCompleted: operatorState.setMainAudioRouteVolume(outputVolume)
    }
    audioOutput: mediaDevices.audioOutputs.length > 0 ? qtPlaybackAudio : null
    readonly property real outputVolume: qtPlaybackAudio.outputVolume
    playbackRate: operatorState.playbackTempo > 0 ? operatorState.playbackTempo : 1

    function pipelineCall(name, argument) {
        if (pipeline && typeof pipeline[name] === "function")
            pipeline[name](argument)
    }

    function mediaReady(status) {
        return status === MediaPlayer.LoadedMedia || status === MediaPlayer.BufferedMedia
    }

    function loadCurrentSource() {
        presentationClock.reset(0)
        pipelineCall("reset")
        reachedEnd = false
        if (uiSmokeMode === true || !operatorState.currentPath) {
            setSourceDevice(null, "")
            syncWithCore()
            return
        }
        setSourceDevice(operatorState.currentMediaDevice, operatorState.currentMediaUrl)
        sourceReplaced()
    }

    // A device source raises no sourceChanged here, so loading runs these
    // steps itself.
    function sourceReplaced() {
        presentationClock.reset(0)
        selectEmbeddedMediaTracks()
        syncWithCore()
        anchorPresentation()
    }

    function syncWithCore() {
        const requested = operatorState.playbackStatus
        if (requested === "playing" && lastRequestedState !== "playing")
            reachedEnd = false
        lastRequestedState = requested
        pipelineCall("setTransportState", requested)
        if (!operatorState.currentPath || requested === "stopped") {
            if (playbackState !== MediaPlayer.StoppedState)
                stop()
        } else if (requested === "playing" && !reachedEnd && playbackState !== MediaPlayer.PlayingState) {
            play()
        } else if (requested === "paused" && playbackState !== MediaPlayer.PausedState) {
            pause()
        }
    }

    // CD+G graphics win over embedded video; they and lyric cues win over
    // embedded subtitles.
    function selectEmbeddedMediaTracks() {
        const noGraphics = !operatorState.currentCdgPath
        const noCues = !operatorState.lyricCues || operatorState.lyricCues.length === 0
        const video = noGraphics && videoTracks.length > 0 ? 0 : -1
        const subtitle = noGraphics && noCues && subtitleTracks.length > 0 ? 0 : -1
        if (activeVideoTrack !== video)
            activeVideoTrack = video
        if (activeSubtitleTrack !== subtitle)
            activeSubtitleTrack = subtitle
    }

    // A duration of 0 or less is unknown and sets no limit.
    function recoveryTarget(requested, knownDuration) {
        return Math.trunc(knownDuration > 0 ? Math.min(requested, knownDuration) : requested)
    }

    function applyRecoveryPosition() {
        if (!(pendingRecoveryPosition > 0) || !seekable || !mediaReady(mediaStatus))
            return
        const target = recoveryTarget(pendingRecoveryPosition, duration)
        pendingRecoveryPosition = 0
        setPosition(target)
    }

    function presentationAdvancing() {
        return playbackState === MediaPlayer.PlayingState && mediaReady(mediaStatus)
                && pendingRecoveryPosition <= 0 && !reachedEnd
    }

    function anchorPresentation() {
        presentationClock.anchor(position, playbackRate, presentationAdvancing(), duration)
    }

    function handleMediaStatus(status) {
        anchorPresentation()
        applyRecoveryPosition()
        selectEmbeddedMediaTracks()
        if (status === MediaPlayer.EndOfMedia && operatorState.playbackStatus === "playing") {
            reachedEnd = true
            pipelineCall("finishStream")
        }
    }

    function handleError(code, text) {
        if (code !== MediaPlayer.NoError)
            operatorState.reportPlaybackError(text || "")
    }

    // Only a drain after the song's own end closes the performance.
    function handleDrained() {
        if (reachedEnd)
            operatorState.finishCurrentPlayback()
    }

    function seekTo(positionMilliseconds) {
        pipelineCall("reset")
        reachedEnd = false
        setPosition(Math.trunc(positionMilliseconds))
        presentationClock.reset(positionMilliseconds)
    }

    function restorePosition(positionMilliseconds) {
        pendingRecoveryPosition = positionMilliseconds
        applyRecoveryPosition()
    }

    onPositionChanged: anchorPresentation()
    onPlaybackStateChanged: anchorPresentation()
    onPlaybackRateChanged: anchorPresentation()
    onDurationChanged: anchorPresentation()
    onSourceChanged: sourceReplaced()
    onTracksChanged: selectEmbeddedMediaTracks()
    onMediaStatusChanged: handleMediaStatus(mediaStatus)
    onErrorOccurred: function(code, text) { handleError(code, text) }

    readonly property Connections drainWatch: Connections {
        target: player.pipeline
        ignoreUnknownSignals: true
        function onDrained() { player.handleDrained() }
    }

    Component.onCompleted: {
        const tap = operatorState.mainAudioBufferOutput
        if (tap && typeof tap.attach === "function")
            tap.attach(player)
        pendingRecoveryPosition = operatorState.playbackPositionMilliseconds > 0
                                  ? operatorState.playbackPositionMilliseconds : 0
        applyRecoveryPosition()
        loadCurrentSource()
    }
}
