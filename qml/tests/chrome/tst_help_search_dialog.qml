import QtQuick
import QtTest
import KoloQtQuick

ChromeTestCase {
    id: testCase
    name: "HelpSearchDialog"

    property var search: null

    SignalSpy { id: activated; signalName: "resultActivated" }

    // The main window's way of holding the search window.
    Component {
        id: hostComponent
        Item {
            id: host
            property bool shown: false
            property HelpSearchDialog dialog: HelpSearchDialog {
                visible: host.shown
                onVisibleChanged: host.shown = visible
            }
        }
    }

    function field() {
        return findItem(search.contentItem, function(node) { return node.objectName === "helpSearchField" })
    }

    function statusLine() {
        return findItem(search.contentItem, function(node) {
            return node.font !== undefined && /^(Featured help topics|\d+ results?)$/.test(node.text)
        })
    }

    function resultList() {
        return findItem(search.contentItem, function(node) { return node.hasOwnProperty("highlightFollowsCurrentItem") })
    }

    function emptyMessage() { return findText(search.contentItem, "No help topics match that search.") }

    function activation(index) {
        return Array.prototype.slice.call(activated.signalArguments[index])
    }

    function open(query) {
        search.openWithQuery(query)
        tryVerify(function() { return field().activeFocus }, 2000, "the field takes the focus")
    }

    function type(text) {
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
    }

    function init() {
        resetState()
        search = createChrome("HelpSearchDialog.qml")
        activated.target = search
        activated.clear()
    }

    function test_featuredTopicsForAnEmptyField_data() {
        return [
            { tag: "empty", query: "" },
            { tag: "missing", query: undefined },
            { tag: "blanks", query: "   " }
        ]
    }

    function test_featuredTopicsForAnEmptyField(data) {
        open(data.query)
        verify(search.visible)
        compare(statusLine().text, "Featured help topics")
        compare(search.results.map(function(entry) { return entry.chapterIndex }), [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11])
        compare(search.highlightedIndex, 0)
        keyClick(Qt.Key_Return)
        compare(activated.count, 1)
        compare(activation(0), [0, -1])
        verify(!search.visible)
    }

    function test_countLine_data() {
        return [
            { tag: "nothing", query: "zzz", status: "0 results", count: 0 },
            { tag: "one", query: "?", status: "1 result", count: 1 },
            { tag: "more than shown", query: "the", status: "12 results", count: 12 }
        ]
    }

    function test_countLine(data) {
        open(data.query)
        compare(statusLine().text, data.status)
        compare(resultList().count, data.count)
        compare(emptyMessage().visible, data.count === 0)
    }

    function test_nothingToActivateWithoutResults() {
        open("zzz")
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Return)
        compare(activated.count, 0)
        verify(search.visible)
    }

    function test_highlightMovesWithinTheResults() {
        open("")
        keyClick(Qt.Key_Up)
        compare(search.highlightedIndex, 0, "up on the first stays")
        for (let i = 0; i < 15; ++i)
            keyClick(Qt.Key_Down)
        compare(search.highlightedIndex, 11, "down on the last stays")
        compare(resultList().currentIndex, 11)
        keyClick(Qt.Key_Up)
        keyClick(Qt.Key_Enter)
        compare(activation(0), [10, -1])
    }

    function test_typingReturnsTheHighlightToTheFirst() {
        open("")
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(search.highlightedIndex, 2)
        type("tempo")
        compare(field().text, "tempo")
        compare(search.highlightedIndex, 0)
        compare(search.results[0].breadcrumb, "Playback, Audio, and Effects / Tempo, key, and sync")
        keyClick(Qt.Key_Return)
        compare(activation(0), [3, 1])
    }

    function test_clickingAResultOpensIt() {
        open("tempo")
        const list = resultList()
        waitForRendering(list)
        const row = list.itemAtIndex(1)
        mouseClick(row)
        compare(search.highlightedIndex, 1)
        compare(activation(0), [3, -1])
        verify(!search.visible)
    }

    function test_escapeHides() {
        open("tempo")
        keyClick(Qt.Key_Escape)
        verify(!search.visible)
        compare(activated.count, 0)
    }

    function test_showingSelectsTheLastQuery() {
        open("tempo")
        keyClick(Qt.Key_Down)
        search.visible = false
        search.visible = true
        tryCompare(search, "highlightedIndex", 0, 2000)
        tryVerify(function() { return field().activeFocus && field().selectedText === "tempo" }, 2000)
        wait(50)
        type("key")
        compare(field().text, "key", "typing replaces the previous query")
    }

    function test_theHostsBindingSurvivesEveryWayOfHiding() {
        const host = createTemporaryObject(hostComponent, testCase)
        host.dialog.openWithQuery("tempo")
        tryCompare(host, "shown", true, 2000)
        host.dialog.activateHighlighted()
        tryCompare(host, "shown", false, 2000)
        host.shown = true
        verify(host.dialog.visible, "the host opens it again")
        host.dialog.dismissRequested()
        tryCompare(host, "shown", false, 2000)
        host.shown = true
        verify(host.dialog.visible)
    }

    function test_hostileQueries_data() {
        let wall = ""
        while (wall.length < 10000)
            wall += "(.*[ tempo "
        return [
            { tag: "10,000 characters", query: wall.substring(0, 10000) },
            { tag: "regex metacharacters", query: "^$[(*+?\\" },
            { tag: "emoji", query: "\uD83C\uDFA4" },
            { tag: "dotted capital I", query: "\u0130" }
        ]
    }

    function test_hostileQueries(data) {
        open(data.query)
        verify(search.results.length <= 12)
        compare(statusLine().text, search.results.length + (search.results.length === 1 ? " result" : " results"))
    }
}
