import QtQuick
import QtTest

TestCase {
    id: testCase
    name: "SingersPanel"
    when: windowShown
    visible: true
    width: 520
    height: 600

    property var operatorState: null
    property var panel: null

    Component { id: fakeComponent; FakePanelState {} }
    Component { id: rowModelComponent; ListModel {} }

    // The live singer first, the others in core order.
    function singer(id, core, name, extra) {
        const row = { id: id, coreIndex: core, name: name, state: "Ready", queueCount: 1,
                      nextWaitMilliseconds: 60000, enteredRotation: "21:05" }
        for (const key in extra || {})
            row[key] = extra[key]
        return row
    }
    readonly property var rows: [
        singer(30, 2, "Cy", { activeCurrent: true }),
        singer(10, 0, "<img src=x>Al"),
        singer(20, 1, "Bo", { state: "Away", queueCount: 0 })
    ]

    function init() {
        testSupport.takeWarnings()
        operatorState = fakeComponent.createObject(testCase)
        operatorState.singerRows = rows
        operatorState.selectedSingerIndex = 0
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/SingersPanel.qml")
        compare(component.status, Component.Ready, component.errorString())
        panel = createTemporaryObject(component, testCase, { width: 520, height: 600 })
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
    function findData(item, name) {
        for (let i = 0; i < item.data.length; ++i) {
            if (item.data[i].objectName === name)
                return item.data[i]
            if (item.data[i].data) {
                const found = findData(item.data[i], name)
                if (found)
                    return found
            }
        }
        return null
    }

    function test_indexMaps() {
        compare(panel.singerCoreIndexes, [2, 0, 1])
        compare(panel.singerCoreIndex(0), 2)
        compare(panel.singerCoreIndex(3), -1)
        compare(panel.singerDisplayIndex(1), 2)
        compare(panel.singerDisplayIndex(7), -1)
        operatorState.singerRows = [{ name: "No index" }, { name: "Text", coreIndex: "x" }]
        compare(panel.singerCoreIndexes, [0, 1], "rows without a usable core index take their position")
    }

    function test_hoverClockText_data() {
        return [
            { tag: "empty", value: "", text: "—" },
            { tag: "missing", value: undefined, text: "—" },
            { tag: "dash", value: "-", text: "—" },
            { tag: "em dash", value: "—", text: "—" },
            { tag: "no colon", value: "soon", text: "soon" },
            { tag: "not numbers", value: "a:b", text: "a:b" },
            { tag: "evening", value: "21:05", text: "9:05 PM" },
            { tag: "midnight", value: " 0:30 ", text: "12:30 AM" },
        ]
    }
    function test_hoverClockText(data) {
        compare(panel.hoverClockText(data.value), data.text)
    }

    function test_nextTime() {
        panel.clockNow = new Date(2026, 0, 1, 20, 58, 0).getTime()
        compare(panel.nextTime({ nextWaitMilliseconds: 7 * 60000 }), "21:05")
        compare(panel.nextTime({ nextWaitMilliseconds: -1 }), "—")
        compare(panel.nextTime({}), "—")
        compare(panel.singerHoverRows(rows[0]).map(function(r) { return r.label + "=" + r.value }),
                ["Regular=No", "Entered rotation=9:05 PM", "Next=8:59 PM", "Status=Ready"])
    }

    function test_namesArePlainText() {
        const label = findNamed(findNamed(panel, "singerRow1"), "singerNameLabel")
        compare(label.text, "<img src=x>Al")
        compare(label.textFormat, Text.PlainText)
    }

    function test_selectRelativeWraps() {
        panel.selectRelative(1)          // core 0 is display 1
        compare(operatorState.selectedSingerIndex, 1)
        panel.selectRelative(1)
        compare(operatorState.selectedSingerIndex, 2, "wraps to the first row")
        operatorState.selectedSingerIndex = -1
        panel.selectRelative(-1)
        compare(operatorState.selectedSingerIndex, 1, "no selection and -1 selects the last row")
        operatorState.selectedSingerIndex = -1
        panel.selectRelative(1)
        compare(operatorState.selectedSingerIndex, 2, "no selection and 1 selects the first row")
        panel.selectAbsolute(99)
        compare(operatorState.selectedSingerIndex, 1)
        operatorState.selectedSingerIndex = -1
        panel.moveSelected(1)
        compare(operatorState.takeRecorded(), [])
    }

    // A new singer flashes; keyed by core index the row that took the new
    // index would flash instead.
    function test_entranceKeysFollowTheSinger() {
        let entering = null
        panel.enteringSingerRowKeysChanged.connect(function() { entering = Object.keys(panel.enteringSingerRowKeys) })
        operatorState.singerRows = [rows[0], rows[1], singer(40, 1, "Dee"), singer(20, 2, "Bo")]
        compare(entering, ["id:40"])
        compare(Object.keys(panel.enteringSingerRowKeys), [], "the new row played its flash")
    }

    // A ticking estimate republishes the rows each second; a scrolled list
    // must stay where the operator put it.
    function test_estimateTickKeepsTheScroll() {
        const many = []
        for (let i = 0; i < 40; ++i)
            many.push(singer(100 + i, i, "S" + i))
        const model = rowModelComponent.createObject(testCase)
        for (let i = 0; i < many.length; ++i)
            model.append({ id: many[i].id })
        operatorState.singerRowModel = model
        operatorState.singerRows = many
        operatorState.selectedSingerIndex = 0
        wait(10)
        const list = findNamed(panel, "singerList")
        const first = findNamed(panel, "singerRow0")
        list.contentY = 600
        const ticked = many.map(function(r) { const c = Object.assign({}, r); c.nextWaitMilliseconds += 1000; return c })
        operatorState.singerRows = ticked
        wait(20)
        compare(list.contentY, 600)
        verify(list.itemAtIndex(0) === first || list.itemAtIndex(0) === null, "rows are kept, not rebuilt")
        operatorState.selectedSingerIndex = 1
        tryVerify(function() { return list.contentY < 600 }, 1000, "a new selection brings its row into view")
    }

    function test_drops_data() {
        return [
            { tag: "singer upper half", row: 1, after: false, source: { dragKind: "singer", dragSourceIndex: 1 },
              calls: ["moveSingerBefore([1,0])"] },
            { tag: "singer lower half of last", row: 2, after: true, source: { dragKind: "singer", dragSourceIndex: 2 },
              calls: ["moveSingerBefore([2,3])"] },
            { tag: "queue row", row: 2, after: false, source: { dragKind: "queue", dragCoreIndex: 5, dragQueueIds: [9] },
              calls: ["moveQueueEntryToSinger([5,1])"] },
            { tag: "queue block", row: 2, after: false, source: { dragKind: "queue", dragCoreIndex: 5, dragQueueIds: [9, 4] },
              calls: ["moveQueueEntriesToSinger([[9,4],1])"] },
            { tag: "song", row: 0, after: false, source: { dragKind: "song", dragSongId: 77 }, calls: ["queueSongById([77,2])"] },
            { tag: "venue singer", row: 0, after: false, source: { dragKind: "venueSinger", dragSingerName: " Eve " },
              calls: ["addSinger([\"Eve\"])"] },
            { tag: "blocked venue singer", row: 0, after: false, source: { dragKind: "blockedVenueSinger", dragSingerName: "Eve" },
              calls: [] },
            { tag: "no source", row: 0, after: false, source: null, calls: [] },
        ]
    }
    function test_drops(data) {
        panel.dropOnSinger(data.row, data.source, data.after)
        wait(0)
        compare(operatorState.takeRecorded(), data.calls)
    }

    // The rotation reorders while a question is open; the answer must reach
    // the singer it was asked about, or nobody.
    function test_dialogsFollowTheSingerNotTheIndex() {
        panel.requestDelete(1)                       // Al, core 0
        compare(panel.pendingSingerName, "<img src=x>Al")
        operatorState.singerRows = [rows[0], singer(20, 0, "Bo"), singer(10, 1, "<img src=x>Al")]
        const dialog = findData(panel, "deleteSingerDialog")
        dialog.accept()
        compare(operatorState.takeRecorded(), ["deleteSinger([1])"])
        panel.requestRename(1)
        operatorState.singerRows = [rows[0]]
        findData(panel, "renameSingerDialog").accept()
        compare(operatorState.takeRecorded(), [], "a singer gone meanwhile is left alone")
        panel.requestClear(2)                        // Bo has no songs: no question
        compare(operatorState.takeRecorded(), [])
    }

    function test_addEntry() {
        panel.showAddEntry()
        const entry = findNamed(panel, "singerNameEntry")
        tryVerify(function() { return entry.activeFocus })
        entry.text = "   "
        panel.submitSinger()
        verify(!panel.addEntryVisible)
        compare(operatorState.takeRecorded(), [])
        operatorState.restorableCounts = { "Zed": 1 }
        panel.showAddEntry()
        entry.text = " Zed "
        panel.submitSinger()
        compare(operatorState.takeRecorded(), [], "a removed singer with songs is asked about first")
        compare(panel.pendingRestoreQueueCount, 1)
        findData(panel, "restoreSingerQueueDialog").close()
        operatorState.addSingerResult = false
        panel.showAddEntry()
        entry.text = "Bo"
        panel.submitSinger()
        verify(panel.addEntryVisible, "a refused name stays for correction")
        compare(entry.text, "Bo")
        tryVerify(function() { return entry.activeFocus })
        keyClick(Qt.Key_Escape)
        verify(!panel.addEntryVisible)
        compare(entry.text, "")
    }

    function test_menu() {
        panel.openSingerContextMenu(2)               // Bo, Away, core 1
        verify(panel.singerContextVisible)
        compare(operatorState.selectedSingerIndex, 1)
        const menu = findNamed(panel, "singerContextMenu")
        verify(findNamed(menu, "singerReturnAction").visible)
        mouseClick(findNamed(menu, "singerReturnAction"))
        compare(operatorState.takeRecorded(), ["updateSingerState([1,\"Ready\"])"])
        verify(!panel.singerContextVisible)
        panel.openSingerContextMenu(1)               // Al, core 0
        verify(!findNamed(menu, "singerReturnAction").visible)
        verify(!findNamed(menu, "singerUpAction").enabled)
        keyClick(Qt.Key_Escape)
        panel.openSingerContextMenu(0)               // Cy, the last core index
        verify(findNamed(menu, "singerUpAction").enabled)
        verify(!findNamed(menu, "singerDownAction").enabled)
        panel.closeContextMenu()
        verify(!panel.singerContextVisible)
        operatorState.selectedSingerIndex = -1
        findNamed(panel, "singerList").currentIndex = -1
        verify(!panel.openFocusedSingerContextMenu())
    }

    function test_emptyRotation() {
        operatorState.singerRows = []
        verify(findNamed(panel, "emptySingersState").visible)
        verify(!findNamed(panel, "singerList").visible)
    }
}
