// A recording operator state for the queue and singers panels: the rows they
// read and operations that only log their calls.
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

    property var selectedSingerQueueRows: []
    property var historyRows: []
    property var singerRows: []
    property var singerRowModel: null
    property int selectedSingerIndex: 0
    property bool selectedSingerReadyForPlayback: false
    property string playbackStatus: "stopped"
    property bool queueRemovesLoadedSongs: false
    property QtObject library: QtObject { property bool indexing: false }

    function queueEntryDurationText(path) { return "3:30" }
    function playQueueEntryNow(p) { record("playQueueEntryNow", [p]) }
    function activateQueueEntry(p) { record("activateQueueEntry", [p]) }
    function activatePrimaryPlaybackControl() { record("activatePrimaryPlaybackControl") }
    function replayHistoryEntry(r, s) { record("replayHistoryEntry", [r, s]) }
    function removeQueueEntries(ids) { record("removeQueueEntries", [ids]) }
    function moveQueueEntries(ids, d) { record("moveQueueEntries", [ids, d]) }
    function moveQueueEntriesToTop(ids) { record("moveQueueEntriesToTop", [ids]) }
    function moveQueueEntriesToBottom(ids) { record("moveQueueEntriesToBottom", [ids]) }
    function moveQueueEntriesBefore(ids, t) { record("moveQueueEntriesBefore", [ids, t]) }
    function moveQueueEntryBefore(s, t) { record("moveQueueEntryBefore", [s, t]) }
    function queueSongBefore(id, t) { record("queueSongBefore", [id, t]) }
    function queueSongById(id, s) { record("queueSongById", [id, s]) }
    function revealQueueEntries(ids) { record("revealQueueEntries", [ids]) }

    property var partnersInfo: ({ valid: false })
    property bool partnersSaveResult: true
    function queuedPerformancePartners(queueId) { return partnersInfo }
    function setQueuedPerformancePartners(queueId, ids) {
        record("setQueuedPerformancePartners", [queueId, ids])
        return partnersSaveResult
    }

    signal singerSelectionChanged()
    onSelectedSingerIndexChanged: singerSelectionChanged()
    property string singerRotationInsertMode: "half"
    property var restorableCounts: ({})
    property bool addSingerResult: true
    function moveSinger(core, step) { record("moveSinger", [core, step]) }
    function moveSingerBefore(from, to) { record("moveSingerBefore", [from, to]) }
    function updateSingerState(core, state) { record("updateSingerState", [core, state]) }
    function moveQueueEntryToSinger(index, core) { record("moveQueueEntryToSinger", [index, core]) }
    function moveQueueEntriesToSinger(ids, core) { record("moveQueueEntriesToSinger", [ids, core]) }
    function showRemoteSingerManagementForSinger(name) { record("showRemoteSingerManagementForSinger", [name]) }
    function restorableSingerQueueCount(name) { return restorableCounts[name] || 0 }
    function addSinger(name) { record("addSinger", [name]); return addSingerResult }
    function addSingerWithRestore(name, restore) { record("addSingerWithRestore", [name, restore]) }
    function renameSinger(core, name) { record("renameSinger", [core, name]) }
    function deleteSinger(core) { record("deleteSinger", [core]) }
    function clearSingerQueue(core) { record("clearSingerQueue", [core]) }
}
