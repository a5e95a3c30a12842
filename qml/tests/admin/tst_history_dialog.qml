import QtQuick
import QtTest
import KoloQtQuick
import "qrc:/qt/qml/KoloQtQuick/qml/admin/ReportRules.js" as ReportRules

AdminTestCase {
    name: "HistoryDialog"

    function entry(singer, title, played, artist) {
        return { singer: singer, title: title, played: played, artist: artist === undefined ? "Band" : artist }
    }

    function openHistory(members) {
        operatorState.historyRows = [entry("Al", "First", "9:00 PM"), entry("Bo", "<img src=http://127.0.0.1:9/x>",
                                                                            "9:05 PM", "")]
        for (const key in members || {})
            operatorState[key] = members[key]
        return openWindow("HistoryDialog.qml", "historyDialogVisible")
    }

    function test_rowsAndActions() {
        const window = openHistory()
        compare(window.title, "Kolo History")
        compare(named(window, "historyCount").text, "2 performances")
        const rows = allNamed(window.contentItem, "historyRow")
        compare(named(rows[1], "historyArtist").text, "Unknown")
        compare(named(rows[1], "historyTitle").text, "<img src=http://127.0.0.1:9/x>")
        for (const name of ["historyPlayed", "historySinger", "historyTitle", "historyArtist"])
            compare(named(rows[1], name).textFormat, Text.PlainText, name)
        verify(!named(window, "historyReveal").enabled)
        mouseClick(rows[1])
        compare(window.selectedIndex, 1)
        verify(!named(window, "historyReplay").enabled, "no singer selected")
        mouseClick(named(window, "historyReveal"))
        mouseDoubleClickSequence(rows[0])
        operatorState.selectedSingerIndex = 2
        mouseClick(named(window, "historyReplay"))
        mouseClick(named(window, "historyReAdd"))
        named(window, "historyPolishList").forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), ["revealHistoryEntry([1])", "replayHistoryEntry([0,-1])",
                                               "replayHistoryEntry([0,2])", "reAddHistoryEntry([0,2])",
                                               "replayHistoryEntry([0,2])"])
    }

    // A new performance lands on top: the picked row must not turn into another one.
    function test_selectionFollowsTheEntry() {
        const window = openHistory({ selectedSingerIndex: 0 })
        mouseClick(allNamed(window.contentItem, "historyRow")[0])
        compare(window.selectedIndex, 0)
        operatorState.historyRows = [entry("Cy", "Newest", "9:10 PM")].concat(operatorState.historyRows)
        compare(window.selectedIndex, -1)
        verify(!named(window, "historyReplay").enabled)
        mouseClick(allNamed(window.contentItem, "historyRow")[1])
        operatorState.historyRows = operatorState.historyRows.slice()
        compare(window.selectedIndex, 1, "same rows keep the choice")
        compare(ReportRules.keptHistorySelection([], 0, entry("a", "b", "c")), -1)
        compare(ReportRules.keptHistorySelection([entry("a", "b", "c")], 3, entry("a", "b", "c")), -1)
    }

    function test_emptyHistory() {
        const window = openHistory({ historyRows: [] })
        compare(named(window, "historyCount").text, "0 performances")
        verify(!named(window, "historyExportButton").enabled)
    }

    function test_escapeClosesMenuThenWindow() {
        const window = openHistory()
        mouseClick(named(window, "historyExportButton"))
        tryVerify(function() { return window.childDialogOpen })
        keyClick(Qt.Key_Escape)
        tryVerify(function() { return !window.childDialogOpen })
        verify(window.visible)
        keyClick(Qt.Key_Escape)
        compare(operatorState.takeRecorded(), ["hideHistoryDialog"])
        verify(!window.visible)
    }

    function test_pdfOptionsThenFile() {
        const window = openHistory()
        window.dismissRequested()
        compare(operatorState.takeRecorded(), ["hideHistoryDialog"])
        operatorState.historyDialogVisible = true
        tryCompare(window, "visible", true)
        const options = windowMember(window, "historyPdfOptions")
        options.open()
        tryCompare(options, "opened", true)
        verify(window.childDialogOpen)
        operatorState.historyDialogVisible = false
        tryCompare(options, "visible", false)
        const pdf = windowMember(window, "historyPdfExportDialog")
        verify(!pdf.visible, "a hidden window rejects the options, so no file dialog follows")
        window.pdfTwoColumns = false
        pdf.selectedFile = "file:///tmp/h.pdf"
        pdf.accepted()
        compare(operatorState.takeRecorded(), ['exportHistoryPdf(["file:///tmp/h.pdf",false,true])'])
    }
}
