// A recording operator state for the playback column: transport, display
// model inputs, equaliser, lyrics, remote requests and the recorder, with
// the real state's defaults; operations log their calls and, where the
// real state answers with a change, make it.
import QtQuick
import KoloTestSupport

FakeOperatorState {
    id: fake

    property var recorded: []

    function record(name, args) {
        recorded = recorded.concat([args === undefined ? name : name + "(" + JSON.stringify(args) + ")"])
    }

    function takeRecorded() {
        const taken = recorded
        recorded = []
        return taken
    }

    signal playbackControlsChanged()
    signal playbackProgressChanged()
    signal presentationTimeChanged()
    signal currentMediaSourceChanged()
    signal seekRequested(real positionMilliseconds)

    // Views and panel.
    property bool equalizerVisible: false
    property bool remoteRequestsVisible: false
    property bool karaokePanelCollapsed: false
    property bool audienceVisible: false
    property bool remoteQueueEnabled: false
    property bool startupProfileSelectionRequired: false
    property var startupWindows: ({})
    property bool showRemainingTime: false
    function startupOpenWindowEnabled(key) { return startupWindows[key] === true }
    function showLyrics() {
        record("showLyrics")
        equalizerVisible = false
        remoteRequestsVisible = false
    }
    function showEqualizer() {
        record("showEqualizer")
        equalizerVisible = true
        remoteRequestsVisible = false
    }
    function showRemoteRequests() {
        record("showRemoteRequests")
        remoteRequestsVisible = true
        equalizerVisible = false
    }
    function toggleKaraokePanelMode() { record("toggleKaraokePanelMode") }
    function toggleAudience() { record("toggleAudience") }
    function startRemoteQueue() { record("startRemoteQueue") }
    function stopRemoteQueue() { record("stopRemoteQueue") }

    // Transport and the display model's inputs.
    property string playbackStatus: "stopped"
    property string currentTitle: ""
    property string currentSinger: ""
    property string currentPath: ""
    property string currentCdgPath: ""
    property url currentMediaUrl: ""
    property var currentPerformanceSingers: []
    property bool selectedSingerReadyForPlayback: false
    property bool selectedSingerHasQueuedSong: false
    property string selectedSingerPreviewTitle: ""
    property string selectedSingerPreviewSinger: ""
    property string selectedSingerPreviewCdgPath: ""
    property real selectedSingerPreviewDurationMilliseconds: 0
    property var selectedSingerQueueRows: []
    property real playbackDurationMilliseconds: 0
    property real playbackPositionMilliseconds: 0
    property real presentationPositionMilliseconds: 0
    property string queuedPreviewCdgFrameDataUrl: ""
    property string cdgFrameDataUrl: ""
    property string mediaPreparationError: ""
    function activatePrimaryPlaybackControl() { record("activatePrimaryPlaybackControl") }
    function reportPlaybackError(message) { record("reportPlaybackError", message) }
    function requestPlaybackSeek(position, finalPosition) {
        record("requestPlaybackSeek", finalPosition === undefined ? [position] : [position, finalPosition])
    }

    // Key, tempo and CD+G sync: written by the controls.
    property real playbackTempo: 1
    property int playbackKeySemitones: 0
    property int lyricsSyncMilliseconds: 0
    readonly property int lyricsSyncStep: 50
    readonly property int lyricsSyncLimit: 5000

    // Lyrics.
    property var lyricPresentation: null
    property var lyricCues: []
    property var embeddedLyricChoices: []
    property int embeddedLyricChoice: 0
    property bool refuseLyricChoice: false
    property string lyricProfile: ""
    property string lyricLoadError: ""
    property var singerLyricColors: []
    property string lyricDisplayColor: "#ffffff"
    property real lyricDisplayScale: 1
    function selectEmbeddedLyricChoice(index) {
        record("selectEmbeddedLyricChoice", index)
        if (refuseLyricChoice)
            return false
        embeddedLyricChoice = index
        return true
    }

    // Equaliser.
    property var equalizerBandFrequencies: [31.5, 50, 80, 125, 200, 315, 500, 800, 1250, 2000, 3150, 5000, 8000,
                                            12500, 16000]
    property var equalizerGains: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
    property var equalizerMeterLevels: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
    property bool equalizerBandsLocked: false
    function setEqualizerBandGain(band, gain) {
        record("setEqualizerBandGain", [band, gain])
        const gains = equalizerGains.slice()
        gains[band] = Math.max(-12, Math.min(12, gain))
        equalizerGains = gains
    }
    function resetEqualizer() { record("resetEqualizer") }
    function saveCurrentEqualizerAsSingerDefault() { record("saveCurrentEqualizerAsSingerDefault") }
    function loadSingerDefaultEqualizer() { record("loadSingerDefaultEqualizer") }
    function resetSingerDefaultEqualizer() { record("resetSingerDefaultEqualizer") }

    // Remote requests.
    property var remoteQueueRequestRows: []
    function acceptRemoteQueueRequest(index) { record("acceptRemoteQueueRequest", index) }
    function denyRemoteQueueRequest(index) { record("denyRemoteQueueRequest", index) }

    // Audio and the recorder.
    property real musicVolume: 1
    property QtObject mainAudioPipeline: QtObject {
        property real peakAmplitude: 0
        function setSpectralMeterEnabled(on) { fake.record("setSpectralMeterEnabled", on) }
    }
    property QtObject recording: QtObject {
        property bool armed: false
        function start() { fake.record("recording.start") }
        function stop() { fake.record("recording.stop") }
    }
}
