// A recording operator state for the administration windows: Session
// History, statistics, history, diagnostics and the tag editor. Members hold
// what a test sets; operations log their calls and change only what the
// real state would change at once.
import QtQuick
import KoloTestSupport

FakeOperatorState {
    id: fake

    property var recorded: []
    property string status: "Ready"

    function record(name, args) {
        recorded = recorded.concat([args === undefined ? name : name + "(" + JSON.stringify(args) + ")"])
    }

    function takeRecorded() {
        const taken = recorded
        recorded = []
        return taken
    }

    property string toastMessage: ""
    property int toastSerial: 0
    property int settingsPaneIndex: 0
    function showSettingsDialog() { record("showSettingsDialog", [settingsPaneIndex]) }

    // Session History.
    property bool auditAdminVisible: false
    property bool auditAdminUnlocked: true
    property bool auditAdminPasswordSet: false
    property var auditSessionRows: []
    property int selectedAuditSessionIndex: 0
    property string auditSessionSearchText: ""
    property string auditSessionDatePreset: ""
    property string auditSessionProfileFilter: "all"
    property int auditSessionMinimumSingers: 0
    property int auditSessionMinimumSongs: 0
    property var auditActionRows: []
    property var auditReportMatchRows: []
    property var djProfileRows: []
    property var networkRequestRows: []
    property string networkRequestLogPath: "/home/kj/.local/share/Kolo/logs/network-requests.jsonl"
    property string exportDefaultName: "Kolo Session History - Friday"
    property string exportDefaultFolder: "/home/kj/Documents"

    function showAuditAdmin() { record("showAuditAdmin"); auditAdminVisible = true }
    function hideAuditAdmin() { record("hideAuditAdmin"); auditAdminVisible = false }
    function selectAuditSession(index) { record("selectAuditSession", [index]); selectedAuditSessionIndex = index }
    function refreshAuditSessions() { record("refreshAuditSessions") }
    function setAuditSessionFilters(searchText, datePreset, minimumSingers, minimumSongs, profileFilter) {
        record("setAuditSessionFilters", [searchText, datePreset, minimumSingers, minimumSongs, profileFilter])
        auditSessionSearchText = searchText
        auditSessionDatePreset = datePreset
        auditSessionMinimumSingers = minimumSingers
        auditSessionMinimumSongs = minimumSongs
        auditSessionProfileFilter = profileFilter
    }
    function clearAuditSessionFilters() {
        record("clearAuditSessionFilters")
        auditSessionSearchText = ""
        auditSessionDatePreset = ""
        auditSessionMinimumSingers = 0
        auditSessionMinimumSongs = 0
        auditSessionProfileFilter = "all"
    }
    function auditExportDefaultName() { return exportDefaultName }
    function auditExportDefaultFolder() { return exportDefaultFolder }
    function exportSelectedAuditSessionReport(folder, name, format) {
        record("exportSelectedAuditSessionReport", [folder, name, format])
    }
    function setAuditAdminPassword(password, confirm) {
        record("setAuditAdminPassword", [password, confirm])
        return true
    }
    function clearAuditAdminPassword(password) {
        record("clearAuditAdminPassword", [password])
        return true
    }
    function flushNetworkRequestLog() { record("flushNetworkRequestLog") }

    // Statistics.
    property bool statisticsDialogVisible: false
    property bool statisticsPersistenceEnabled: true
    property int statisticsPlayCount: 0
    property int statisticsUniqueSingerCount: 0
    property int statisticsUniqueSongCount: 0
    property int statisticsUniqueArtistCount: 0
    property var statisticsTopSingerRows: []
    property var statisticsTopSongRows: []
    property var statisticsTopArtistRows: []
    property var statisticsPerformanceCalendar: ({})
    property var statisticsSnapshotRows: []
    function hideStatisticsDialog() { record("hideStatisticsDialog"); statisticsDialogVisible = false }
    function captureStatisticsSnapshotNow() { record("captureStatisticsSnapshotNow") }
    function clearStatisticsSnapshots() { record("clearStatisticsSnapshots") }
    function exportStatisticsText(path) { record("exportStatisticsText", [path]) }
    function exportStatisticsCsv(path) { record("exportStatisticsCsv", [path]) }
    function exportStatisticsPdf(path, twoColumns, landscape) {
        record("exportStatisticsPdf", [path, twoColumns, landscape])
    }

    // History.
    property bool historyDialogVisible: false
    property var historyRows: []
    property int selectedSingerIndex: -1
    function hideHistoryDialog() { record("hideHistoryDialog"); historyDialogVisible = false }
    function replayHistoryEntry(index, singer) { record("replayHistoryEntry", [index, singer]) }
    function reAddHistoryEntry(index, singer) { record("reAddHistoryEntry", [index, singer]) }
    function revealHistoryEntry(index) { record("revealHistoryEntry", [index]) }
    function exportHistoryText(path) { record("exportHistoryText", [path]) }
    function exportHistoryCsv(path) { record("exportHistoryCsv", [path]) }
    function exportHistoryPdf(path, twoColumns, landscape) { record("exportHistoryPdf", [path, twoColumns, landscape]) }

    // Diagnostics.
    property bool diagnosticsVisible: false
    property var diagnosticsStatusRows: []
    property var timingRows: []
    property string performanceProbePayloadLabel: "64 MiB"
    property bool performanceProbeRunning: false
    property string performanceProbePhase: "idle"
    property string performanceProbeWriteRate: ""
    property string performanceProbeReadRate: ""
    property string performanceProbeTotalDuration: ""
    property string performanceProbeStatus: ""
    property string performanceProbeExportPath: ""
    property QtObject library: QtObject { property bool indexing: false }
    function hideDiagnostics() { record("hideDiagnostics"); diagnosticsVisible = false }
    function writeDiagnosticDump() { record("writeDiagnosticDump") }
    function openDiagnosticsFolder() { record("openDiagnosticsFolder") }
    function refreshDiagnostics() { record("refreshDiagnostics") }
    function runPerformanceProbe() { record("runPerformanceProbe") }
    function resetTimingMetrics() { record("resetTimingMetrics") }
    function rebuildCommonSearchCache() { record("rebuildCommonSearchCache") }

    // MP3 tag editor: tags by row, read and saved synchronously as the real
    // state does, each call ending with `changed`.
    property bool fileEditorVisible: false
    property string fileEditorFolder: ""
    property string fileEditorStatus: ""
    property var fileEditorRows: []
    property var fileEditorTag: ({})
    property var fileEditorTags: []
    property bool saveResult: true
    function hideFileEditor() { record("hideFileEditor"); fileEditorVisible = false }
    function loadFileEditorFolder(url) {
        record("loadFileEditorFolder", [url])
        fileEditorTag = {}
        changed()
    }
    function selectFileEditorFile(row) {
        record("selectFileEditorFile", [row])
        fileEditorTag = fileEditorTags[row] || {}
        changed()
    }
    function saveFileEditorTag(title, artist, album, year, track, genre, comment) {
        record("saveFileEditorTag", [title, artist, album, year, track, genre, comment])
        changed()
        return saveResult
    }
}
