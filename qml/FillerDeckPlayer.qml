// One music deck's player and silent output: follows the deck's status and
// track from the operator state, runs the fade level, and reports progress,
// the end of a track and errors back. The audible sound is the deck
// processor's route, whose volume this sets.
import QtQuick
import QtMultimedia

Item {
    id: deck

    required property bool deckA
    // The crossfader factor of this deck.
    property real fader: 1
    readonly property string status: (deckA ? operatorState.fillerDeckAStatus : operatorState.fillerDeckBStatus) || ""
    readonly property string path: (deckA ? operatorState.fillerDeckAPath : operatorState.fillerDeckBPath) || ""
    readonly property var processor: deckA ? operatorState.fillerAudioPipelineA : operatorState.fillerAudioPipelineB
    readonly property var bufferOutput: deckA ? operatorState.fillerDeckAAudioBufferOutput
                                              : operatorState.fillerDeckBAudioBufferOutput
    readonly property bool active: status === "playing" || status === "fadingIn" || status === "fadingOut"
    property alias player: deckPlayer
    property alias audio: deckAudio

    // Whole milliseconds, halves upward.
    function roundedMs(seconds) { return Math.floor(seconds * 1000 + 0.5) }
    function fadeOutMs() { return Math.max(1, roundedMs(Math.max(1, operatorState.fillerFadeOutSeconds))) }
    function pushRouteVolume() { operatorState.setFillerAudioRouteVolume(deckA, deckAudio.outputVolume) }
    function processorCall(name, arg) {
        if (processor && typeof processor[name] === "function")
            arg === undefined ? processor[name]() : processor[name](arg)
    }

    AudioOutput {
        id: deckAudio
        objectName: deck.deckA ? "fillerAudioOutputA" : "fillerAudioOutputB"

        property bool volumeEditing: false
        property string lastFadeStatus: ""
        property string lastFadePath: ""
        property real fadeLevel: 0
        readonly property bool audible: deck.status === "playing" || deck.status === "fadingIn"
        readonly property real baseVolume: operatorState.appVolume * operatorState.fillerVolume
                                           * (deck.deckA ? operatorState.fillerDeckAGain : operatorState.fillerDeckBGain)
                                           * deck.fader
        readonly property real outputVolume: baseVolume * fadeLevel
        property NumberAnimation fadeAnimation: NumberAnimation { target: deckAudio; property: "fadeLevel" }

        // The player's own output stays silent: the processor's route plays.
        volume: 0
        onOutputVolumeChanged: deck.pushRouteVolume()

        function syncFadeState(force) {
            const s = deck.status
            const p = deck.path
            const changed = force || s !== lastFadeStatus || p !== lastFadePath
            if (s === "fadingIn" && changed) {
                fadeAnimation.stop()
                fadeLevel = 0
                deck.pushRouteVolume()
                fadeAnimation.from = 0
                fadeAnimation.to = 1
                fadeAnimation.duration = volumeEditing ? 0 : deck.roundedMs(operatorState.fillerFadeInSeconds)
                fadeAnimation.start()
            } else if (s === "fadingOut" && changed) {
                fadeAnimation.stop()
                fadeAnimation.from = fadeLevel
                fadeAnimation.to = 0
                fadeAnimation.duration = volumeEditing ? 0 : deck.fadeOutMs()
                fadeAnimation.start()
            } else if (s === "playing") {
                fadeAnimation.stop()
                fadeLevel = 1
            } else if (!audible) {
                fadeAnimation.stop()
                fadeLevel = 0
            }
            lastFadeStatus = s
            lastFadePath = p
            deck.pushRouteVolume()
        }
    }

    MediaPlayer {
        id: deckPlayer
        objectName: deck.deckA ? "fillerMediaPlayerA" : "fillerMediaPlayerB"

        property bool reachedEnd: false
        // The tap has handed over the last buffer of the current source.
        property bool tapEnded: false
        property string lastRequestedState: "idle"

        audioOutput: deckAudio
        source: ""

        function loadCurrentSource() {
            deck.processorCall("reset")
            reachedEnd = false
            tapEnded = false
            const device = deck.deckA ? operatorState.fillerDeckAMediaDevice : operatorState.fillerDeckBMediaDevice
            const url = deck.deckA ? operatorState.fillerDeckAMediaUrl : operatorState.fillerDeckBMediaUrl
            if (uiSmokeMode || deck.path === "")
                source = ""
            else if (device)
                setSourceDevice(device, url)
            else
                source = url
            syncWithState()
        }

        function syncWithState() {
            const s = deck.status
            const starting = s === "playing" || s === "fadingIn"
            if (starting && lastRequestedState !== "playing" && lastRequestedState !== "fadingIn") {
                reachedEnd = false
                tapEnded = false
            }
            lastRequestedState = s
            deck.processorCall("setTransportState", s === "fadingIn" || s === "fadingOut" ? "playing" : s)
            if (deck.path === "" || s === "idle") {
                if (playbackState !== MediaPlayer.StoppedState)
                    stop()
                if (position !== 0)
                    setPosition(0)
                return
            }
            if (starting && !reachedEnd && playbackState !== MediaPlayer.PlayingState)
                play()
            else if (s === "paused" && playbackState === MediaPlayer.PlayingState)
                pause()
        }

        // Closing the stream before the tap's last buffer would cut the end.
        function finishWhenPlayedOut() {
            if (reachedEnd && tapEnded)
                deck.processorCall("finishStream")
        }

        onSourceChanged: syncWithState()
        onMediaStatusChanged: {
            if (mediaStatus !== MediaPlayer.EndOfMedia)
                return
            reachedEnd = true
            if (!deck.bufferOutput)
                tapEnded = true
            finishWhenPlayedOut()
        }
        onErrorOccurred: function(error, errorString) {
            if (error !== MediaPlayer.NoError)
                operatorState.reportFillerError(deck.deckA, errorString)
        }
    }

    Connections {
        target: deck.bufferOutput
        ignoreUnknownSignals: true
        function onEndOfStream() {
            deckPlayer.tapEnded = true
            deckPlayer.finishWhenPlayedOut()
        }
    }

    Connections {
        target: deck.processor
        ignoreUnknownSignals: true
        function onDrained() {
            if (deckPlayer.reachedEnd)
                operatorState.finishFillerDeck(deck.deckA)
        }
    }

    Connections {
        target: operatorState
        ignoreUnknownSignals: true
        function onFillerMediaSourceChanged(changedDeckA) {
            if (changedDeckA === deck.deckA)
                deckPlayer.loadCurrentSource()
        }
        function onChanged() { deck.follow() }
        function onPlaybackControlsChanged() { deck.follow() }
    }

    function follow() {
        deckAudio.syncFadeState(false)
        deckPlayer.syncWithState()
    }

    Timer {
        id: fadeOutTimer
        interval: deck.fadeOutMs()
        repeat: false
        running: deck.status === "fadingOut"
        onTriggered: operatorState.completeFillerFadeOut(deck.deckA)
    }

    Component.onCompleted: {
        if (bufferOutput && typeof bufferOutput.attach === "function")
            bufferOutput.attach(deckPlayer)
        deckPlayer.loadCurrentSource()
        deckAudio.syncFadeState(true)
    }
}
