import QtQuick
import QtTest

TestCase {
    id: testCase
    name: "QueuePanel"
    when: windowShown
    visible: true
    width: 480
    height: 600

    property var operatorState: null
    property var panel: null

    Component { id: fakeComponent; FakePanelState {} }

    // Live row, three queued songs, and a row the core cannot address.
    readonly property var rows: [
        { playing: true, queueIndex: -1, actionQueueId: 0, id: -90, number: "", title: "Ann - Live One",
          artist: "A", singer: "Ann", path: "/l.cdg" },
        { playing: false, queueIndex: 4, actionQueueId: 11, id: 11, number: 1, title: "Ann - First",
          artist: "B", singer: " Ann ", path: "/1.cdg" },
        { playing: false, queueIndex: 6, actionQueueId: "12", id: 12, number: 2, title: "Second",
          artist: "C", singer: "Ann", path: "/2.cdg", issue: "missing file" },
        { playing: false, queueIndex: 9, id: 13, number: 3, title: "<b>Third</b>", artist: "D", singer: "" },
        { playing: false, title: "Stray" }
    ]

    function init() {
        testSupport.takeWarnings()
        operatorState = fakeComponent.createObject(testCase)
        operatorState.selectedSingerQueueRows = rows
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/QueuePanel.qml")
        compare(component.status, Component.Ready, component.errorString())
        panel = createTemporaryObject(component, testCase, { width: 480, height: 600 })
        verify(panel !== null)
        waitForRendering(panel)
    }

    function cleanup() {
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const found = findNamed(kids[i], name)
            if (found)
                return found
        }
        if (item.contentItem && item.contentItem !== item)
            return findNamed(item.contentItem, name)
        return null
    }

    function test_rowCache() {
        compare(panel.queueActionIds, [-90, 11, 12, 13, 0])
        compare(panel.queueCoreIndexes, [-1, 4, 6, 9, -1])
        compare(panel.firstActionableQueueRow(), 0)
        compare(panel.lastActionableQueueRow(), 3)
        compare(panel.firstReadyQueueRow(), 0)
        compare(panel.queueActionIndex(-1), 0)
        compare(panel.queueActionIndex(4), -1)
        verify(!panel.queueRowMovable(0))
        verify(panel.queueRowMovable(1))
        compare(panel.queueActionId(99), 0)
        compare(panel.queueCoreIndex(-3), -1)
    }

    function test_displayTitleAndKeys_data() {
        return [
            { tag: "singer prefix cut", row: { title: "Ann - First", singer: " Ann " }, title: "First" },
            { tag: "no prefix", row: { title: "Second", singer: "Ann" }, title: "Second" },
            { tag: "empty singer", row: { title: "Ann - X", singer: "" }, title: "Ann - X" },
            { tag: "missing keys", row: {}, title: "" },
        ]
    }
    function test_displayTitleAndKeys(data) {
        compare(panel.queueDisplayTitle(data.row), data.title)
    }

    function test_rowKeys() {
        compare(panel.queueRowKey(null), "")
        compare(panel.queueRowKey({ actionQueueId: 5, id: 3 }), "id:5")
        compare(panel.queueRowKey({ id: -4, queueIndex: 2 }), "queue:2")
        compare(panel.queueRowKey({ title: "T", artist: "A" }), "row:T|A|")
    }

    function test_dataTextsArePlain() {
        const title = findNamed(panel, "queueRow3")
        verify(title)
        const label = findNamed(title, "queueRowTitle")
        compare(label.text, "<b>Third</b>")
        compare(label.textFormat, Text.PlainText)
    }

    function test_emptyStates() {
        operatorState.selectedSingerQueueRows = []
        operatorState.selectedSingerIndex = -1
        verify(!findNamed(panel, "queueAdd").enabled)
        verify(!findNamed(panel, "emptyQueueCard").visible)
        let requests = 0
        panel.addSongRequested.connect(function() { ++requests })
        mouseDoubleClickSequence(findNamed(panel, "queueList"), 50, 50)
        compare(requests, 0)
        operatorState.selectedSingerIndex = 2
        verify(findNamed(panel, "emptyQueueCard").visible)
        verify(findNamed(panel, "queueAdd").enabled)
        mouseDoubleClickSequence(findNamed(panel, "queueList"), 50, 50)
        compare(requests, 1)
        operatorState.library.indexing = true
        verify(!findNamed(panel, "queueAdd").enabled)
    }

    function test_selectRelativeMovesOnlyTheCurrentRow() {
        const list = findNamed(panel, "queueList")
        list.currentIndex = -1
        panel.selectRelative(1)
        compare(list.currentIndex, 0)
        list.currentIndex = -1
        panel.selectRelative(-1)
        compare(list.currentIndex, 4)
        panel.selectRelative(10)
        compare(list.currentIndex, 4)
        compare(panel.selectedQueueIds, [])
    }

    function test_clickSelection() {
        panel.selectQueueRow(1, Qt.NoModifier)
        compare(panel.selectedQueueIds, [11])
        panel.selectQueueRow(3, Qt.ShiftModifier)
        compare(panel.selectedQueueIds, [11, 12, 13])
        panel.selectQueueRow(2, Qt.ControlModifier)
        compare(panel.selectedQueueIds, [11, 13])
        compare(panel.queueSelectionAnchor, 2)
        panel.selectQueueRow(4, Qt.NoModifier)
        compare(panel.selectedQueueIds, [11, 13], "a row without an id is not selectable")
    }

    // The live row's negative id never shows as selected, so Control and
    // Shift must not slip it into a block that Delete then acts on.
    function test_liveRowStaysOutOfMultiRowSelections() {
        panel.selectQueueRow(1, Qt.NoModifier)
        panel.selectQueueRow(0, Qt.ControlModifier)
        compare(panel.selectedQueueIds, [11])
        panel.selectQueueRow(0, Qt.ShiftModifier)
        compare(panel.selectedQueueIds, [11])
        panel.removeSelected()
        compare(operatorState.takeRecorded(), ["removeQueueEntries([[11]])"])
    }

    function test_pruneAfterRowsVanish() {
        panel.selectQueueRow(2, Qt.NoModifier)
        panel.selectQueueRow(3, Qt.ControlModifier)
        operatorState.selectedSingerQueueRows = [rows[0], rows[3]]
        compare(panel.selectedQueueIds, [13])
        compare(panel.queueSelectionAnchor, 1)
    }

    function test_moveChecks() {
        panel.selectQueueRow(1, Qt.NoModifier)
        verify(panel.canMoveSelectedQueueRows(1))
        verify(panel.canMoveSelectedQueueRows(-1), "the live row is the first actionable row")
        panel.selectQueueRow(0, Qt.NoModifier)
        verify(!panel.canMoveSelectedQueueRows(1), "the live row does not move")
        panel.selectQueueRow(3, Qt.NoModifier)
        verify(!panel.canMoveSelectedQueueRowsToEdge(false))
    }

    function test_drops_data() {
        return [
            { tag: "block on upper half", row: 2, lower: false, source: { dragKind: "queue", dragQueueIds: [11, 13], dragCoreIndex: 4 },
              calls: ["moveQueueEntriesBefore([[11,13],6])"] },
            { tag: "one row on lower half", row: 2, lower: true, source: { dragKind: "queue", dragQueueIds: [11], dragCoreIndex: 4 },
              calls: ["moveQueueEntryBefore([4,9])"] },
            { tag: "upper half of the live row goes to the top", row: 0, lower: false,
              source: { dragKind: "queue", dragQueueIds: [13], dragCoreIndex: 9 }, calls: ["moveQueueEntryBefore([9,4])"] },
            { tag: "past the last row", row: 4, lower: true, source: { dragKind: "queue", dragQueueIds: [11], dragCoreIndex: 4 },
              calls: ["moveQueueEntryBefore([4,-1])"] },
            { tag: "song on a row", row: 1, lower: false, source: { dragKind: "song", dragSongId: "77" },
              calls: ["queueSongBefore([77,4])"] },
            { tag: "song at the end", row: 3, lower: true, source: { dragKind: "song", dragSongId: 77 },
              calls: ["queueSongById([77,0])"] },
            { tag: "unknown kind", row: 1, lower: false, source: { dragKind: "robot" }, calls: [] },
            { tag: "no source", row: 1, lower: false, source: null, calls: [] },
        ]
    }
    function test_drops(data) {
        panel.queueDragGhostVisible = true
        panel.dropOnQueueRow(data.row, data.source, data.lower)
        compare(operatorState.takeRecorded(), data.calls)
        verify(!panel.queueDragGhostVisible)
    }

    function test_keys() {
        const list = findNamed(panel, "queueList")
        list.forceActiveFocus()
        list.currentIndex = 0
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), [], "Return on the live row does nothing")
        list.currentIndex = 2
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Return, Qt.ControlModifier)
        compare(operatorState.takeRecorded(), ["activateQueueEntry([6])", "playQueueEntryNow([6])"])
        keyClick(Qt.Key_Down)
        compare(panel.selectedQueueIds, [13])
        keyClick(Qt.Key_Up, Qt.ShiftModifier)
        compare(panel.selectedQueueIds, [12, 13])
        keyClick(Qt.Key_Delete)
        compare(operatorState.takeRecorded(), ["removeQueueEntries([[12,13]])"])
    }

    function test_itemMenu() {
        panel.selectQueueRow(1, Qt.NoModifier)
        panel.selectQueueRow(2, Qt.ControlModifier)
        panel.openQueueItemMenu(2, panel, 0, 0)
        const menu = findNamed(panel, "queueItemMenu")
        verify(menu.visible)
        compare(findNamed(menu, "queueItemMenuHeading").text, "2 queued songs selected")
        verify(!findNamed(menu, "queuePlayAction").enabled)
        verify(menu.width >= 232 && menu.width <= 280)
        verify(panel.contextMenuContainsPoint(panel, panel.width / 2, panel.height / 2))
        mouseClick(findNamed(menu, "queueRemoveAction"))
        compare(operatorState.takeRecorded(), ["removeQueueEntries([[11,12]])"])
        verify(!panel.queueContextVisible)
        compare(panel.selectedQueueIds, [])

        panel.openQueueItemMenu(3, panel, 0, 0)
        compare(panel.selectedQueueIds, [13], "a row outside the selection is selected alone")
        keyClick(Qt.Key_Escape)
        verify(!panel.queueContextVisible)
    }

    function test_partners() {
        operatorState.partnersInfo = { valid: true, primaryId: 1, primary: "Ann",
            partners: [{ singerId: 2 }], choices: [{ id: 2, label: "Bo" }, { id: 3, name: "Cy" }] }
        panel.openPartners(12)
        panel.togglePartner(3, true)
        panel.togglePartner(2, false)
        panel.togglePartner(2, true)
        let dialog = null
        for (let i = 0; i < panel.data.length; ++i)
            if (panel.data[i].objectName === "performancePartnersDialog")
                dialog = panel.data[i]
        verify(dialog)
        compare(dialog.partnerDraft, [3, 2])
        dialog.save()
        compare(operatorState.takeRecorded(), ["setQueuedPerformancePartners([12,[3,2]])"], "another order is a change")
        panel.openPartners(12)
        dialog.save()
        compare(operatorState.takeRecorded(), [], "unchanged partners call nothing")
        panel.openPartners(12)
        operatorState.partnersInfo = { valid: true, primaryId: 5, primary: "Dee", partners: [], choices: [] }
        dialog.save()
        compare(dialog.partnerError, "This performance changed. Close and reopen Partners.")
        dialog.close()
    }

    function test_history() {
        operatorState.historyRows = [{ songId: 5, title: "Old", provider: "SC", artist: "X", played: "20:01" },
                                     { songId: 6, title: "Older", artist: "Y", played: "19:40" }]
        panel.showHistory()
        const list = findNamed(panel, "historyList")
        compare(list.currentIndex, 0)
        verify(list.activeFocus)
        compare(findNamed(findNamed(panel, "historyRow0"), "historyTitle").text, "Old  [SC]")
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        panel.activateSelected(false)
        compare(operatorState.takeRecorded(), ["replayHistoryEntry([1,0])", "replayHistoryEntry([1,0])"])
    }

    // A real drag of a selected block: the ghost counts the rows and the drop
    // on the last row's lower half moves the whole block to the end.
    function test_dragBlockWithTheMouse() {
        panel.selectQueueRow(1, Qt.NoModifier)
        panel.selectQueueRow(2, Qt.ControlModifier)
        const source = findNamed(panel, "queueRow1")
        const target = findNamed(panel, "queueRow3")
        const from = source.mapToItem(panel, 60, source.height / 2)
        const to = target.mapToItem(panel, 60, target.height * 0.8)
        mousePress(panel, from.x, from.y)
        for (let step = 1; step <= 10; ++step)
            mouseMove(panel, from.x, from.y + (to.y - from.y) * step / 10)
        verify(panel.queueDragGhostVisible)
        compare(panel.queueDragGhostCount, 2)
        mouseRelease(panel, to.x, to.y)
        compare(operatorState.takeRecorded(), ["moveQueueEntriesBefore([[11,12],-1])"])
        verify(!panel.queueDragGhostVisible)
    }
}
