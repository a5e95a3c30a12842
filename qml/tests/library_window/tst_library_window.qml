import QtQuick
import QtTest

LibraryWindowCase {
    name: "LibraryWindow"

    function test_windowFollowsTheControllerAndStartsOnSearch() {
        const window = createLibraryWindow()
        compare(window.title, "Kolo Library")
        compare(window.activeTab, "search")
        verify(named(window, "librarySearchField").visible)
        operatorState.library.hideDialog()
        verify(!window.visible)
        operatorState.library.showDialog()
        verify(window.visible)
    }

    function test_openSearchWithText_data() {
        return [
            { tag: "empty text, rows", text: "", rows: 3, selected: [0], current: 0 },
            { tag: "missing text", text: undefined, rows: 2, selected: [0], current: 0 },
            { tag: "no rows", text: "zzz", rows: 0, selected: [], current: -1 },
        ]
    }

    function test_openSearchWithText(data) {
        const window = createLibraryWindow()
        window.activeTab = "tools"
        operatorState.library.hideDialog()
        window.selectedRows = [1]
        operatorState.takeRecorded()
        operatorState.library.nextRows = songs(data.rows)
        window.openSearchWithText(data.text)
        verify(window.visible)
        compare(window.activeTab, "search")
        compare(window.selectedRows, data.selected)
        compare(window.selectionAnchor, data.selected.length ? 0 : -1)
        compare(window.resultsList.currentIndex, data.current)
        const query = data.text || ""
        compare(operatorState.takeRecorded(), ["showDialog", 'searchPage(["' + query + '",true])'])
        tryCompare(window.searchField, "activeFocus", true)
        compare(window.searchField.cursorPosition, query.length)
        // The field's own timer searches the same text once more.
        tryCompare(operatorState, "recorded", ['searchPage(["' + query + '",true])'])
    }

    function test_menuIsCentredAndEscClosesItBeforeTheWindow() {
        const window = createLibraryWindow()
        setRows(window, songs(3))
        const menu = named(window, "libraryRowContextMenu")
        const content = named(window, "libraryContent")
        const button = row(window, 2).actionButton
        mouseClick(button)
        verify(menu.visible)
        compare(window.contextResultIndex, 2)
        compare(window.contextResultTitle, "Song 3")
        compare(menu.x, Math.round((content.width - menu.width) / 2))
        compare(menu.y, Math.round((content.height - menu.height) / 2))
        compare(menu.width, Math.min(360, Math.max(260, content.width - 48)))
        verify(window.childDialogOpen)
        tryCompare(menu, "activeFocus", true)
        keyClick(Qt.Key_Escape)
        verify(!menu.visible)
        verify(window.visible, "the first Esc closes only the menu")
        compare(window.contextResultIndex, 2, "closing keeps the chosen row")
        verify(window.resultsList.activeFocus)
        keyClick(Qt.Key_Escape)
        verify(!window.visible, "the second Esc hides the window")
        compare(operatorState.takeRecorded(), ["hideDialog"])
    }

    function test_pressOutsideTheMenuClosesItWithoutAnAction() {
        const window = createLibraryWindow()
        setRows(window, songs(3))
        window.openResultMenu(1, null, 0, 0)
        mouseClick(named(window, "libraryContent"), 5, 5)
        verify(!window.resultContextVisible)
        compare(operatorState.takeRecorded(), [])
    }

    function test_rightClickOpensTheMenuOnThatRow() {
        const window = createLibraryWindow()
        setRows(window, songs(4))
        window.selectedRows = [0]
        const item = row(window, 2)
        mouseClick(item, item.width - 10, item.height / 2, Qt.RightButton)
        verify(window.resultContextVisible)
        compare(window.contextResultIndex, 2)
        compare(window.selectedRows, [2])
        compare(window.resultsList.currentIndex, 2)
    }

    function test_headerCloseHidesTheWindow() {
        const window = createLibraryWindow()
        mouseClick(named(window, "dialogCloseButton"))
        compare(operatorState.takeRecorded(), ["hideDialog"])
        verify(!window.visible)
    }

    function test_hidingTheWindowClosesTheMenu() {
        const window = createLibraryWindow()
        setRows(window, songs(2))
        window.openResultMenu(0, null, 0, 0)
        operatorState.library.hideDialog()
        tryVerify(function() { return !window.resultContextVisible })
        operatorState.library.showDialog()
        verify(!named(window, "libraryRowContextMenu").visible)
    }

    function test_menuOnARowKeepsOrReplacesTheSelection_data() {
        return [
            { tag: "unselected row replaces", index: 4, selected: [4],
              queued: "queueResult([4,0])" },
            { tag: "selected row keeps the block", index: 2, selected: [1, 2, 3],
              queued: "queueResults([[1,2,3],0])" },
        ]
    }

    function test_menuOnARowKeepsOrReplacesTheSelection(data) {
        const window = createLibraryWindow()
        setRows(window, songs(6))
        window.selectLibraryRow(1, false)
        window.selectLibraryRow(3, true)
        window.openResultMenu(data.index, null, 0, 0)
        compare(window.selectedRows, data.selected)
        mouseClick(named(window, "libraryQueueResult"))
        verify(!window.resultContextVisible)
        compare(operatorState.takeRecorded(), [data.queued])
    }

    function test_menuActionsNeedARowAndASinger_data() {
        return [
            { tag: "singer selected", singer: 2, queue: true },
            { tag: "no singer", singer: -1, queue: false },
        ]
    }

    function test_menuActionsNeedARowAndASinger(data) {
        const window = createLibraryWindow()
        setRows(window, songs(2))
        operatorState.selectedSingerIndex = data.singer
        window.openResultMenu(1, null, 0, 0)
        compare(named(window, "libraryQueueResult").enabled, data.queue)
        compare(named(window, "libraryPlayResult").enabled, data.queue)
        verify(named(window, "libraryRevealResult").enabled)
        verify(named(window, "libraryCopyResultPath").enabled)
        verify(!named(window, "libraryAddSingerAndQueue").enabled, "no name typed")
        const actions = [["libraryRevealResult", "revealResult([1])"], ["libraryCopyResultPath", "copyResultPath([1])"]]
        if (data.queue)
            actions.push(["libraryPlayResult", "playResultNow([1,2])"])
        for (let i = 0; i < actions.length; ++i) {
            window.openResultMenu(1, null, 0, 0)
            mouseClick(named(window, actions[i][0]))
            verify(!window.resultContextVisible)
            compare(operatorState.takeRecorded(), [actions[i][1]])
        }
    }

    function test_addSingerAndQueue_data() {
        return [
            { tag: "accepted", accepted: true, open: false, calls: ['addSinger(["Zoe"])', "queueResult([1,0])"] },
            { tag: "refused keeps the name", accepted: false, open: true, calls: ['addSinger(["Zoe"])'] },
        ]
    }

    function test_addSingerAndQueue(data) {
        const window = createLibraryWindow()
        setRows(window, songs(3))
        operatorState.addSingerResult = data.accepted
        window.openResultMenu(1, null, 0, 0)
        const field = named(window, "libraryNewSingerName")
        mouseClick(field)
        keyClick(Qt.Key_Space)
        for (const key of [Qt.Key_Z, Qt.Key_O, Qt.Key_E])
            keyClick(key)
        compare(field.text, " zoe")
        field.text = " Zoe "
        verify(named(window, "libraryAddSingerAndQueue").enabled)
        keyClick(Qt.Key_Return)
        compare(window.resultContextVisible, data.open)
        compare(operatorState.takeRecorded(), data.calls)
        if (data.open) {
            compare(field.text, " Zoe ")
            verify(field.activeFocus)
        } else {
            tryCompare(window.resultsList, "activeFocus", true)
        }
    }
}
