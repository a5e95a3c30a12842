import QtQuick
import QtTest

LibraryWindowCase {
    name: "LibrarySearch"

    function test_optionalColumnsAndTitleWidth_data() {
        return [
            { tag: "neither", extra: {}, provider: false, preflight: false, actions: 60, smoke: false },
            { tag: "provider only", extra: { provider: " SBI " }, provider: true, preflight: false, actions: 60,
              smoke: false },
            { tag: "blank provider", extra: { provider: "  ", preflight: "Not checked" }, provider: false,
              preflight: false, actions: 60, smoke: false },
            { tag: "both", extra: { provider: "SBI", preflight: "Ready" }, provider: true, preflight: true,
              actions: 60, smoke: false },
            { tag: "self-check mode", extra: {}, provider: false, preflight: false, actions: 130, smoke: true },
        ]
    }

    function test_optionalColumnsAndTitleWidth(data) {
        testSupport.setUiSmokeMode(data.smoke)
        const window = createLibraryWindow()
        setRows(window, [song(1, "A"), song(2, "B", data.extra)])
        const list = window.resultsList
        compare(list.providerColumnVisible, data.provider)
        compare(list.preflightColumnVisible, data.preflight)
        compare(list.actionsColumnWidth, data.actions)
        compare(row(window, 1).actionButton.width, data.smoke ? 120 : 42)
        const optional = (data.provider ? 76 + 12 : 0) + (data.preflight ? 136 + 12 : 0)
        compare(list.titleColumnWidth, Math.floor(list.width - 20 - 28 - 82 - data.actions - 36 - optional))
    }

    function test_mouseSelection() {
        const window = createLibraryWindow()
        setRows(window, songs(6))
        clickRow(window, 3)
        compare(window.selectedRows, [3])
        compare(window.resultsList.currentIndex, 3)
        verify(window.resultsList.activeFocus)
        clickRow(window, 1, Qt.ShiftModifier)
        compare(window.selectedRows, [1, 2, 3], "range upwards comes out ascending")
        clickRow(window, 5, Qt.ShiftModifier)
        compare(window.selectedRows, [3, 4, 5], "the anchor stays")
        clickRow(window, 0, Qt.ControlModifier)
        compare(window.selectedRows, [3, 4, 5, 0])
        compare(window.selectionAnchor, 0)
        clickRow(window, 4, Qt.ControlModifier)
        compare(window.selectedRows, [3, 5, 0])
        verify(row(window, 3).selected)
        verify(!row(window, 4).selected)
        compare(operatorState.takeRecorded(), [])
        mouseDoubleClickSequence(row(window, 2), 60, 10)
        compare(operatorState.takeRecorded(), ["queueResult([2,0])"])
    }

    function test_keys_data() {
        return [
            { tag: "Ctrl+A", rows: 4, current: 2, key: Qt.Key_A, modifiers: Qt.ControlModifier,
              selected: [0, 1, 2, 3], anchor: 0, calls: [] },
            { tag: "Ctrl+A on an empty page", rows: 0, current: -1, key: Qt.Key_A, modifiers: Qt.ControlModifier,
              selected: [], anchor: 7, calls: [] },
            { tag: "Space toggles the current row", rows: 4, current: 2, key: Qt.Key_Space, selected: [1, 2],
              anchor: 2, calls: [] },
            { tag: "Space without a current row", rows: 0, current: -1, key: Qt.Key_Space, selected: [], anchor: 7,
              calls: [] },
            { tag: "Return queues the current row", rows: 4, current: 3, key: Qt.Key_Return, selected: [1],
              anchor: 1, calls: ["queueResult([3,0])"] },
            { tag: "Enter without a current row", rows: 0, current: -1, key: Qt.Key_Enter, selected: [], anchor: 7,
              calls: [] },
            { tag: "Shift+Down extends", rows: 4, current: 1, key: Qt.Key_Down, modifiers: Qt.ShiftModifier,
              selected: [1, 2], anchor: 1, calls: [] },
            { tag: "End selects the last", rows: 4, current: 1, key: Qt.Key_End, selected: [3], anchor: 3,
              calls: [] },
        ]
    }

    function test_keys(data) {
        const window = createLibraryWindow()
        setRows(window, songs(data.rows))
        if (data.rows > 0)
            window.selectLibraryRow(1, false)
        else
            window.selectionAnchor = 7
        window.resultsList.currentIndex = data.current
        window.resultsList.forceActiveFocus()
        keyClick(data.key, data.modifiers || Qt.NoModifier)
        compare(window.selectedRows, data.selected)
        compare(window.selectionAnchor, data.anchor)
        compare(operatorState.takeRecorded(), data.calls)
        verify(!window.resultContextVisible)
    }

    function test_keyboardMenuPicksCurrentThenLastSelectedThenFirst_data() {
        return [
            { tag: "Menu on the current row", key: Qt.Key_Menu, current: 2, selected: [0], index: 2 },
            { tag: "Shift+F10 on the last selected", key: Qt.Key_F10, modifiers: Qt.ShiftModifier, current: -1,
              selected: [3, 1], index: 1 },
            { tag: "nothing chosen opens row 0", key: Qt.Key_Menu, current: -1, selected: [], index: 0 },
        ]
    }

    function test_keyboardMenuPicksCurrentThenLastSelectedThenFirst(data) {
        const window = createLibraryWindow()
        setRows(window, songs(4))
        window.selectedRows = data.selected
        window.resultsList.currentIndex = data.current
        window.resultsList.forceActiveFocus()
        keyClick(data.key, data.modifiers || Qt.NoModifier)
        verify(window.resultContextVisible)
        compare(window.contextResultIndex, data.index)
        compare(window.contextResultTitle, "Song " + (data.index + 1))
    }

    function test_currentRowFollowsTheSelectionUntilSetExplicitly() {
        const window = createLibraryWindow()
        setRows(window, songs(5))
        window.selectedRows = [1, 3]
        compare(window.resultsList.currentIndex, 3)
        window.toggleLibraryRow(0)
        compare(window.resultsList.currentIndex, 0)
        window.selectedRows = [4]
        compare(window.resultsList.currentIndex, 0, "an explicit assignment ends the binding")
    }

    // A new page may hold other songs at the selected positions: those
    // entries go, so "Queue" never sends a song the operator did not pick.
    function test_selectionKeepsOnlyRowsThatStillHoldTheirSong() {
        const window = createLibraryWindow()
        setRows(window, songs(5))
        window.selectedRows = [4, 1, 2]
        window.selectionAnchor = 4
        operatorState.library.nextRows = [song(1, "Song 1"), song(2, "Song 2"), song(9, "Other"), song(4, "Song 4")]
        operatorState.library.cycleFieldFilter("")
        compare(window.selectedRows, [1], "row 2 holds another song now, row 4 is gone")
        compare(window.selectionAnchor, 4, "the anchor is left alone")
        window.openResultMenu(1, null, 0, 0)
        mouseClick(named(window, "libraryQueueResult"))
        compare(operatorState.takeRecorded(), ['cycleFieldFilter([""])', "queueResult([1,0])"])
    }

    function test_pillsAndPagingKeepTheSelectionAndProviderClearsIt() {
        const window = createLibraryWindow()
        setRows(window, songs(3))
        window.searchField.text = "abc"
        window.selectedRows = [0, 2]
        const pills = [["libraryFieldFilter", 'cycleFieldFilter(["abc"])'],
                       ["libraryWordFilter", 'cycleWordFilter(["abc"])'],
                       ["libraryRecentFilter", 'cycleRecentFilter(["abc"])'],
                       ["libraryVenueFilter", 'cycleVenueFilter(["abc"])']]
        operatorState.takeRecorded()
        for (let i = 0; i < pills.length; ++i) {
            mouseClick(named(window, pills[i][0]))
            compare(operatorState.takeRecorded(), [pills[i][1]])
            compare(window.selectedRows, [0, 2])
        }
        operatorState.library.pageCount = 3
        mouseClick(named(window, "libraryNextPage"))
        compare(operatorState.takeRecorded(), ["goToPage([2])"])
        compare(window.selectedRows, [0, 2])
        const combo = named(window, "libraryProviderFilter")
        combo.activated(2)
        compare(operatorState.takeRecorded(), ['setProviderFilter(["SBI","abc"])'])
        compare(window.selectedRows, [])
        compare(window.selectionAnchor, -1)
        compare(window.resultsList.currentIndex, -1)
    }

    function test_filterAndPagingTexts() {
        const window = createLibraryWindow({ providerFilter: "?", recentFilter: "Recently Hide", pageSize: 333 })
        compare(named(window, "libraryProviderFilter").displayText, "Provider: Unknown")
        compare(named(window, "libraryRecentFilter").text, "Hide recent")
        compare(named(window, "libraryRecentFilter").helpText, "Change library search filter: Hide recent")
        compare(named(window, "libraryPageSizeChoice").currentIndex, 0, "a size not offered shows the first")
        operatorState.library.providerFilter = "nope"
        compare(named(window, "libraryProviderFilter").currentIndex, 0)
        operatorState.library.recentFilter = "Recently Show"
        compare(named(window, "libraryRecentFilter").text, "Show recent")
        operatorState.library.pageSize = 500
        compare(named(window, "libraryPageSizeChoice").currentIndex, 2)
        named(window, "libraryPageSizeChoice").activated(3)
        compare(operatorState.library.pageSize, 1000)

        compare(named(window, "libraryPageText").text, "Page 1 of 1")
        verify(!named(window, "libraryPreviousPage").enabled)
        verify(!named(window, "libraryNextPage").enabled)
        operatorState.library.page = 2
        operatorState.library.pageCount = 3
        verify(named(window, "libraryPreviousPage").enabled)
        verify(named(window, "libraryNextPage").enabled)
        mouseClick(named(window, "libraryPreviousPage"))
        compare(operatorState.takeRecorded(), ["goToPage([1])"])
    }

    function test_typingSearchesOnceAfterThePause() {
        const window = createLibraryWindow()
        operatorState.library.searchDebounceMilliseconds = 400
        mouseClick(window.searchField)
        for (const key of [Qt.Key_A, Qt.Key_B, Qt.Key_C, Qt.Key_D, Qt.Key_E,
                           Qt.Key_F, Qt.Key_G, Qt.Key_H, Qt.Key_I, Qt.Key_J])
            keyClick(key)
        compare(operatorState.recorded, [])
        tryCompare(operatorState, "recorded", ['searchPage(["abcdefghij",true])'])
        wait(500)
        compare(operatorState.takeRecorded(), ['searchPage(["abcdefghij",true])'])
    }

    function test_returnAndClearSearchAtOnce() {
        const window = createLibraryWindow()
        const clear = named(window, "librarySearchClear")
        verify(!clear.visible)
        window.searchField.text = "x"
        window.searchField.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), ['searchPage(["x",true])'])
        verify(clear.visible)
        mouseClick(clear)
        compare(window.searchField.text, "")
        verify(window.searchField.activeFocus)
        compare(operatorState.takeRecorded(), ['searchPage(["",true])'])
        wait(300)
        compare(operatorState.takeRecorded(), [], "the debounce was stopped by the immediate search")
    }

    function test_rowsShowTheirSongAndDragIt() {
        const window = createLibraryWindow()
        const longTitle = "L".repeat(500)
        setRows(window, [song(7, "Red", { format: "MP4", preflight: "Missing CDG", provider: "SBI" }),
                         { title: longTitle }, {}])
        const first = row(window, 0)
        compare(first.objectName, "libraryResultRow0")
        compare(first.dragKind, "song")
        compare(first.dragSongId, 7)
        compare(first.Drag.keys, ["kolo/song"])
        compare(first.Drag.source, first)
        compare(first.Accessible.name, "Red, Artist 7. Format MP4. Preflight: Missing CDG")
        window.selectedRows = [0]
        compare(first.Accessible.name, "Selected. Red, Artist 7. Format MP4. Preflight: Missing CDG")
        compare(row(window, 1).dragSongId, 0, "a row without an id drags nothing numeric")
        verify(row(window, 1).height > 44, "a long title wraps instead of being cut")
        compare(row(window, 2).songTitle, "")
    }

    function test_dragStartsOutsideTheActionsColumnOnly_data() {
        return [
            { tag: "title cell", fromActions: false, dragging: true },
            { tag: "actions column", fromActions: true, dragging: false },
        ]
    }

    function test_dragStartsOutsideTheActionsColumnOnly(data) {
        const window = createLibraryWindow()
        setRows(window, songs(3))
        const item = row(window, 1)
        const x = data.fromActions ? item.width - 20 : 80
        const y = item.height / 2
        let seen = false
        const watch = function() { if (item.dragging) seen = true }
        item.draggingChanged.connect(watch)
        mousePress(item, x, y)
        for (let step = 1; step <= 6; ++step)
            mouseMove(item, x - 8 * step, y + 6 * step)
        mouseRelease(item, x - 48, y + 36)
        item.draggingChanged.disconnect(watch)
        compare(seen, data.dragging)
    }
}
