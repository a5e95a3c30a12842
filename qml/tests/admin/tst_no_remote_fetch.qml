import QtQuick
import QtTest
import KoloListenerSupport
import KoloQtQuick

// Names, titles, tags and request cells from phones and downloaded files
// carry markup; none of the windows may fetch what it names.
AdminTestCase {
    id: fetchCase
    name: "NoRemoteFetch"

    LocalListener { id: listener }

    readonly property string hostile: "<img src=http://127.0.0.1:" + listener.port + "/x>"

    Component {
        id: renderedComponent
        Text { textFormat: Text.RichText }
    }

    // The listener sees a fetch when markup is rendered.
    function test_controlRenderedMarkupFetches() {
        const item = createTemporaryObject(renderedComponent, fetchCase, { text: hostile })
        verify(item !== null)
        tryVerify(function() { return listener.connections > 0 }, 5000, "rendered markup reaches the listener")
        item.destroy()
        wait(200)
        // The listener hangs up, which the rendered text reports.
        const others = testSupport.takeWarnings().filter(function(line) { return line.indexOf("Connection closed") < 0 })
        compare(others, [])
    }

    function test_windows_data() {
        return [
            { tag: "Session History", file: "AuditAdminPanel.qml", flag: "auditAdminVisible" },
            { tag: "statistics", file: "StatisticsDialog.qml", flag: "statisticsDialogVisible" },
            { tag: "history", file: "HistoryDialog.qml", flag: "historyDialogVisible" },
            { tag: "diagnostics", file: "DiagnosticsPanel.qml", flag: "diagnosticsVisible" },
            { tag: "tag editor", file: "FileEditorDialog.qml", flag: "fileEditorVisible" },
        ]
    }

    function test_windows(data) {
        const before = listener.connections
        const text = hostile
        operatorState.auditSessionRows = [{ name: text, summary: text, profileName: text }]
        operatorState.auditActionRows = [{ singer: text, title: text, artist: text, action: text, when: text, event: text }]
        operatorState.auditSessionSearchText = "img"
        operatorState.djProfileRows = [{ id: "p", name: text }]
        operatorState.auditSessionProfileFilter = "p"
        operatorState.networkRequestRows = [{ identityName: text, note: text, path: text, route: text, peer: text,
                                              when: text, contentType: text, method: text }]
        operatorState.networkRequestLogPath = text
        operatorState.statisticsTopSingerRows = [{ name: text, count: 1 }]
        operatorState.statisticsSnapshotRows = [{ created: text }]
        operatorState.statisticsPerformanceCalendar = { days: [{ title: text, level: 1 }], total: 1 }
        operatorState.historyRows = [{ singer: text, title: text, artist: text, played: text }]
        operatorState.diagnosticsStatusRows = [{ section: text, name: text, value: text, detail: text }]
        operatorState.timingRows = [{ name: text, detail: text, count: 1 }]
        operatorState.performanceProbeStatus = text
        operatorState.fileEditorFolder = text
        operatorState.fileEditorRows = [{ name: text, size: text, modified: text }]
        operatorState.fileEditorTags = [{ path: "/m/1.mp3", fileName: text, title: text, artist: text, album: text,
                                          comment: text, genre: text, karaokeProvider: text }]
        const window = openWindow(data.file, data.flag)
        if (data.file === "FileEditorDialog.qml")
            operatorState.selectFileEditorFile(0)
        const tabs = allNamed(window.contentItem, "auditTabs")
        for (let tab = 0; tab < (tabs.length > 0 ? 3 : 1); ++tab) {
            if (tabs.length > 0)
                tabs[0].currentIndex = tab
            waitForRendering(window.contentItem)
        }
        verify(textsHolding(window.contentItem, "127.0.0.1").length > 0, "the markup is on screen")
        wait(300)
        compare(listener.connections, before, "nothing fetched")
    }
}
