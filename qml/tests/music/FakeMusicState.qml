// A recording operator state for the music panel and window: the music
// members they read, writable, and operations that only log their calls.
import QtQuick
import KoloTestSupport

FakeOperatorState {
    id: fake

    property var recorded: []
    function record(name, args) {
        recorded = recorded.concat([args === undefined ? name : name + "(" + JSON.stringify(args) + ")"])
    }
    function recordedNamed(prefix) { return recorded.filter(r => r.startsWith(prefix)) }
    function takeRecorded() {
        const taken = recorded
        recorded = []
        return taken
    }

    property string fillerDeckAStatus: "idle"
    property string fillerDeckBStatus: "idle"
    property string fillerDeckAPath: ""
    property string fillerDeckBPath: ""
    property string fillerDeckATitle: ""
    property string fillerDeckBTitle: ""
    property url fillerDeckAMediaUrl: ""
    property url fillerDeckBMediaUrl: ""
    property var fillerDeckAMediaDevice: null
    property var fillerDeckBMediaDevice: null
    property real fillerDeckAGain: 0.5
    property real fillerDeckBGain: 0.5
    property real fillerDeckAPositionMilliseconds: 0
    property real fillerDeckBPositionMilliseconds: 0
    property real fillerDeckADurationMilliseconds: 0
    property real fillerDeckBDurationMilliseconds: 0
    property real fillerVolume: 0.8
    property real appVolume: 1
    property real fillerCrossfader: 0
    property string fillerCrossfaderCurve: "linear"
    property real fillerFadeInSeconds: 2
    property real fillerFadeOutSeconds: 3
    property string fillerMode: "off"
    property string fillerDeckMode: "dual"
    property string fillerTrackBehavior: "retain"
    property bool fillerShuffle: false
    property bool fillerAutoTransitionEnabled: false
    property bool fillerDeckAAutoFadeEnabled: false
    property bool fillerDeckBAutoFadeEnabled: false
    property bool showFillerDeckEqualizer: false
    property bool fillerDeckAEqualizerVisible: false
    property bool fillerDeckBEqualizerVisible: false
    property bool fillerDialogVisible: false
    property bool fillerPanelCollapsed: false
    property string fillerCommandLabelMode: "both"
    property url fillerPickerFolder: "file:///home"
    property var fillerTracks: []
    property var fillerDeckATracks: fillerTracks
    property var fillerDeckBTracks: fillerTracks
    property var fillerPlaylistNames: ["Default"]
    property string fillerPlaylistName: "Default"
    property var equalizerBandFrequencies: [62.5, 250, 1000, 2500, 16000]
    property var fillerDeckAEqualizerGains: []
    property var fillerDeckBEqualizerGains: []
    property var fillerDeckAEqualizerMeterLevels: []
    property var fillerDeckBEqualizerMeterLevels: []
    property var fillerAudioPipelineA: null
    property var fillerAudioPipelineB: null
    property var fillerDeckAAudioBufferOutput: null
    property var fillerDeckBAudioBufferOutput: null
    // Deck-list row → playlist row, as the deck's consumed tracks leave them.
    property var deckRowMap: null
    signal fillerMediaSourceChanged(bool deckA)
    signal playbackControlsChanged()

    function setFillerAudioRouteVolume(deckA, v) {}
    function updateFillerDeckProgress(deckA, p, d) { record("progress", [deckA]) }
    function completeFillerFadeOut(deckA) {}
    function finishFillerDeck(deckA) {}
    function reportFillerError(deckA, m) {}
    function playPauseFillerDeckA() { record("playPauseFillerDeckA") }
    function playPauseFillerDeckB() { record("playPauseFillerDeckB") }
    function previousFillerTrackForDeck(deckA) { record("previousFillerTrackForDeck", [deckA]) }
    function nextFillerTrackForDeck(deckA) { record("nextFillerTrackForDeck", [deckA]) }
    function stopFillerDeck(deckA) { record("stopFillerDeck", [deckA]) }
    function ejectFillerDeck(deckA) { record("ejectFillerDeck", [deckA]) }
    function toggleFillerDeckAutoFade(deckA) { record("toggleFillerDeckAutoFade", [deckA]) }
    function cycleFillerDeckView() { record("cycleFillerDeckView") }
    function showFillerDialog() { record("showFillerDialog"); fillerDialogVisible = true }
    function hideFillerDialog() { record("hideFillerDialog"); fillerDialogVisible = false }
    function addFillerPathToDeck(path, deckA) { record("addFillerPathToDeck", [path, deckA]) }
    function addFillerTrack(path) { record("addFillerTrack", [path]) }
    function addFillerFolder(path) { record("addFillerFolder", [path]) }
    function loadFillerTrackToDeck(row, deckA) { record("loadFillerTrackToDeck", [row, deckA]) }
    function loadFillerPlaylistTrackForDeck(row, deckA) { record("loadFillerPlaylistTrackForDeck", [row, deckA]) }
    function moveFillerTrack(row, direction) { record("moveFillerTrack", [row, direction]) }
    function moveFillerTrackTo(from, to) { record("moveFillerTrackTo", [from, to]) }
    function fillerPlaylistRowForDeckTrack(row, deckA) {
        if (deckRowMap)
            return row >= 0 && row < deckRowMap.length ? deckRowMap[row] : -1
        return row >= 0 && row < fillerTracks.length ? row : -1
    }
    function removeFillerTracks(rows) { record("removeFillerTracks", [rows]) }
    function selectFillerPlaylist(name) { record("selectFillerPlaylist", [name]) }
    function createFillerPlaylist(name) { record("createFillerPlaylist", [name]) }
    function renameFillerPlaylist(name) { record("renameFillerPlaylist", [name]) }
    function deleteFillerPlaylist() { record("deleteFillerPlaylist") }
    function setFillerDeckEqualizerBandGain(deckB, band, gain) {
        record("setFillerDeckEqualizerBandGain", [deckB, band, gain])
    }
    function resetFillerDeckEqualizer(deckB) { record("resetFillerDeckEqualizer", [deckB]) }
}
