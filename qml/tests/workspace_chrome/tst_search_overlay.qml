import QtQuick
import QtTest
import KoloQtQuick

WorkspaceChromeCase {
    id: testCase
    name: "SearchOverlay"

    property var overlay: null
    property var library: null

    SignalSpy { id: dismissed; signalName: "dismissed" }

    function songs(count) {
        const rows = []
        for (let i = 0; i < count; ++i)
            rows.push("Song " + (i < 10 ? "0" : "") + i + " - Artist")
        return rows
    }

    function field() { return byName(overlay, "quickSongSearchField") }
    function list() { return byName(overlay, "songSearchResults") }

    function open(text) {
        overlay.openWithText(text)
        tryVerify(function() { return field().activeFocus }, 2000, "the field takes the focus")
    }

    function init() {
        resetState()
        library = operatorState.library
        library.catalogue = songs(40)
        operatorState.singers = ["Ana", "Bo"]
        overlay = createChrome("SearchOverlay.qml", { width: 1200, height: 800 })
        dismissed.target = overlay
        dismissed.clear()
        open("")
        operatorState.takeRecorded()
    }

    function test_typingRunsOneSearchAfterTheDebounce() {
        const before = library.searchCount
        type("g 1")
        compare(library.searchCount, before, "nothing while keys arrive")
        tryCompare(library, "searchCount", before + 1, 1000)
        wait(120)
        compare(library.searchCount, before + 1, "one search for three keys")
        compare(library.lastQuery, "g 1")
        compare(overlay.currentIndex, 0)
        compare(overlay.selectedIndexes, [0])
    }

    function test_escClearsThenCloses() {
        type("Song 07")
        tryCompare(library, "lastQuery", "Song 07", 1000)
        compare(library.searchResults.length, 1)
        keyClick(Qt.Key_Escape)
        compare(field().text, "")
        compare(library.lastQuery, "", "the empty query runs at once")
        compare(library.searchResults.length, 40)
        verify(overlay.visible)
        compare(dismissed.count, 0)
        keyClick(Qt.Key_Escape)
        verify(!overlay.visible)
        compare(dismissed.count, 1)
        compare(overlay.currentIndex, -1)
        compare(overlay.selectedIndexes, [])
    }

    function test_arrowsStopAtTheEnds_data() {
        return [
            { tag: "up on the first row", start: 0, key: Qt.Key_Up, expected: 0 },
            { tag: "down on the last row", start: 39, key: Qt.Key_Down, expected: 39 },
            { tag: "down in the middle", start: 7, key: Qt.Key_Down, expected: 8 },
            { tag: "up in the middle", start: 7, key: Qt.Key_Up, expected: 6 }
        ]
    }

    function test_arrowsStopAtTheEnds(data) {
        overlay.moveSelectionTo(data.start, false)
        keyClick(data.key)
        compare(overlay.currentIndex, data.expected)
        compare(overlay.selectedIndexes, [data.expected])
        compare(overlay.selectionAnchor, data.expected)
        compare(list().currentIndex, data.expected)
    }

    function test_shiftExtendsFromTheAnchor() {
        overlay.moveSelectionTo(2, false)
        for (let i = 0; i < 3; ++i)
            keyClick(Qt.Key_Down, Qt.ShiftModifier)
        compare(overlay.selectedIndexes, [2, 3, 4, 5])
        compare(overlay.selectionAnchor, 2)
        compare(overlay.currentIndex, 5)
        keyClick(Qt.Key_Up, Qt.ShiftModifier)
        compare(overlay.selectedIndexes, [2, 3, 4])
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        compare(overlay.selectedIndexes, [6])
        compare(overlay.selectionAnchor, 6)
    }

    function test_providerChoiceClearsTheHighlight() {
        overlay.moveSelectionTo(4, false)
        const combo = byName(overlay, "karaokeProviderFilter")
        combo.activated(2)
        compare(operatorState.takeRecorded().slice(0, 1), ["library.setProviderFilter([\"SBI\",\"\"])"])
        compare(overlay.currentIndex, -1)
        compare(overlay.selectionAnchor, -1)
        compare(overlay.selectedIndexes, [])
        compare(combo.currentIndex, 2)
        keyClick(Qt.Key_Down, Qt.ShiftModifier)
        compare(overlay.currentIndex, 1, "Down from no highlight lands on the second row")
        compare(overlay.selectedIndexes, [1], "without an anchor Shift selects one row")
    }

    function test_pillKeepsTheSelection() {
        overlay.filtersExpanded = true
        overlay.moveSelectionTo(3, false)
        const pill = byName(overlay, "songSearchFieldFilter")
        mouseClick(pill)
        compare(library.fieldFilter, "Title")
        compare(library.lastQuery, "")
        compare(overlay.currentIndex, 3)
        compare(overlay.selectedIndexes, [3])
        compare(list().currentIndex, 3, "the list keeps the row through the new model")
    }

    function test_queueingNeedsASinger() {
        overlay.moveSelectionTo(1, false)
        keyClick(Qt.Key_Down, Qt.ShiftModifier)
        const button = byName(overlay, "songSearchQueueSelection")
        verify(!button.enabled)
        keyClick(Qt.Key_Return)
        overlay.queueSelection()
        compare(operatorState.takeRecorded(), [])
        verify(overlay.visible)

        operatorState.selectedSingerIndex = 1
        verify(button.enabled)
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded().slice(0, 1), ["library.queueSearchResults([[1,2],1])"])
        verify(!overlay.visible)
        compare(dismissed.count, 1)
    }

    function test_doubleClickQueuesTheRow() {
        operatorState.selectedSingerIndex = 0
        const row = list().itemAtIndex(2)
        mouseClick(row)
        compare(overlay.selectedIndexes, [2])
        mouseDoubleClickSequence(row)
        compare(operatorState.takeRecorded().filter(function(call) { return call.indexOf("queue") >= 0 }),
                ["library.queueSearchResults([[2],0])"])
        verify(!overlay.visible)
    }

    function test_filterButtonCountsActiveFilters() {
        const toggle = byName(overlay, "songSearchFiltersToggle")
        compare(toggle.text, "▸ Filters")
        library.providerFilter = "?"
        library.wordFilter = "Any Word"
        library.venueFilter = "Venue Favorites"
        compare(toggle.text, "▸ Filters (3)")
        mouseClick(toggle)
        compare(toggle.text, "▾ Filters (3)")
        verify(byName(overlay, "songSearchFilters").visible)
        overlay.openWithText("x")
        verify(!overlay.filtersExpanded, "every opening collapses the filters")
    }

    function test_panelFollowsTheWindow_data() {
        return [
            { tag: "large", width: 1200, height: 800, panelWidth: 860, panelHeight: 560 },
            { tag: "small", width: 700, height: 500, panelWidth: 636, panelHeight: 372 }
        ]
    }

    function test_panelFollowsTheWindow(data) {
        overlay.width = data.width
        overlay.height = data.height
        const panel = byName(overlay, "songSearchPanel")
        compare(panel.width, data.panelWidth)
        compare(panel.height, data.panelHeight)
        compare(panel.y, 72)
    }

    // The list's own keys assign its index; overlay and list must agree after.
    function test_pageKeysThenTypingStayInStep() {
        list().forceActiveFocus()
        keyClick(Qt.Key_PageDown)
        const step = overlay.currentIndex
        verify(step > 1)
        compare(list().currentIndex, step)
        compare(overlay.selectedIndexes, [step])
        field().forceActiveFocus()
        type("Song")
        tryCompare(library, "lastQuery", "Song", 1000)
        compare(overlay.currentIndex, 0)
        compare(list().currentIndex, 0)
        list().forceActiveFocus()
        keyClick(Qt.Key_PageDown)
        compare(overlay.currentIndex, step)
        compare(list().currentIndex, step)
        keyClick(Qt.Key_End, Qt.ShiftModifier)
        compare(overlay.selectedIndexes.length, 40 - step)
    }

    function test_backspace() {
        type("abc")
        tryCompare(library, "lastQuery", "abc", 1000)
        keyClick(Qt.Key_Backspace)
        compare(field().text, "ab", "the field deletes once on its own")
        field().cursorPosition = 1
        list().forceActiveFocus()
        keyClick(Qt.Key_Backspace)
        compare(field().text, "b", "from the list the character before the cursor goes")
        compare(field().cursorPosition, 0)
        keyClick(Qt.Key_Backspace)
        compare(field().text, "b", "nothing before the cursor")
    }

    function test_reboundAndUnassignedKeys() {
        operatorState.setHotkeySequence("searchMoveDown", "Ctrl+J")
        operatorState.setHotkeySequence("searchMoveUp", "")
        keyClick(Qt.Key_J, Qt.ControlModifier)
        compare(overlay.currentIndex, 1)
        keyClick(Qt.Key_Up)
        compare(overlay.currentIndex, 1, "an unassigned action binds no key")
    }

    function test_shortcutsOnlyWhileVisible() {
        overlay.closeOverlay()
        operatorState.selectedSingerIndex = 0
        operatorState.takeRecorded()
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), [])
        compare(dismissed.count, 1)
    }

    function test_manyLongResults() {
        const rows = []
        for (let i = 0; i < 300; ++i)
            rows.push(i + " " + "x".repeat(1024))
        library.catalogue = rows
        overlay.openWithText("")
        compare(list().count, 250)
        list().forceActiveFocus()
        keyClick(Qt.Key_End)
        compare(overlay.currentIndex, 249)
        verify(list().itemAtIndex(249) !== null, "the last row is in view")
    }
}
