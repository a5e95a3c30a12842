// A recording operator state for the library window: a fake library
// controller whose operations log their calls, and the singer members the
// window uses. Tests set rows and flags directly and emit changed().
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

    property int selectedSingerIndex: 0
    property bool addSingerResult: true
    function addSinger(name) {
        record("addSinger", [name])
        if (addSingerResult)
            fake.changed()
        return addSingerResult
    }

    property QtObject library: QtObject {
        property bool dialogVisible: false
        property var rows: []
        // Rows the next search publishes; null keeps the current ones.
        property var nextRows: null
        property string mediaFolder: ""
        property var mediaFolderSources: []
        property int activeMediaFolderSourceCount: 0
        property bool indexing: false
        property int songCount: 0
        property int preflightIssueCount: 0
        property bool preflightInProgress: false
        property string commandLabelMode: "both"
        property var providerOptions: [{ code: "", label: "All" }, { code: "?", label: "Unknown" },
                                       { code: "SBI", label: "SBI" }]
        property string providerFilter: ""
        property string fieldFilter: "All"
        property string wordFilter: "All Words"
        property string recentFilter: "Recently Show"
        property string venueFilter: "All Venues"
        property int searchDebounceMilliseconds: 150
        property var pageSizeOptions: ["100", "250", "500", "1000"]
        property int pageSize: 100
        property int page: 1
        property int pageCount: 1

        function publish() {
            if (nextRows !== null)
                rows = nextRows
            fake.changed()
        }
        function showDialog() { dialogVisible = true; fake.record("showDialog"); fake.changed() }
        function hideDialog() { dialogVisible = false; fake.record("hideDialog"); fake.changed() }
        function searchPage(query, resetPage) { fake.record("searchPage", [query, resetPage]); publish() }
        function setProviderFilter(code, query) { fake.record("setProviderFilter", [code, query]); publish() }
        function cycleFieldFilter(query) { fake.record("cycleFieldFilter", [query]); publish() }
        function cycleWordFilter(query) { fake.record("cycleWordFilter", [query]); publish() }
        function cycleRecentFilter(query) { fake.record("cycleRecentFilter", [query]); publish() }
        function cycleVenueFilter(query) { fake.record("cycleVenueFilter", [query]); publish() }
        function goToPage(p) { fake.record("goToPage", [p]); publish() }
        function queueResult(index, singer) { fake.record("queueResult", [index, singer]) }
        function queueResults(indexes, singer) { fake.record("queueResults", [indexes, singer]) }
        function playResultNow(index, singer) { fake.record("playResultNow", [index, singer]) }
        function revealResult(index) { fake.record("revealResult", [index]) }
        function copyResultPath(index) { fake.record("copyResultPath", [index]) }
        function addMediaFolderSource(path) { fake.record("addMediaFolderSource", [path]) }
        function removeMediaFolderSource(index) { fake.record("removeMediaFolderSource", [index]) }
        function setMediaFolderSourceActive(index, on) { fake.record("setMediaFolderSourceActive", [index, on]) }
        function rebuildActiveMediaFolders(full) { fake.record("rebuildActiveMediaFolders", [full]) }
        function exportText(path) { fake.record("exportText", [path]) }
        function exportCsv(path) { fake.record("exportCsv", [path]) }
        function exportPdf(path, two, landscape) { fake.record("exportPdf", [path, two, landscape]) }
        function runPreflight() { fake.record("runPreflight") }
        function showPreflightIssues() { fake.record("showPreflightIssues") }
    }
}
