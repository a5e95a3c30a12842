import QtQuick
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "ListRows"

    // A stand-in view: only the members the navigation reads, and a record
    // of what it was asked to show.
    function fakeView(members) {
        const view = { count: 0, currentIndex: -1, width: 300, height: 360, spacing: 0, currentItem: null,
                       positioned: [] }
        for (const key in members)
            view[key] = members[key]
        view.positionViewAtIndex = function(index, mode) { view.positioned.push([index, mode]) }
        return view
    }

    function test_moveTarget_data() {
        return [
            { tag: "empty list ignores keys", view: { count: 0 }, key: Qt.Key_Down, target: -1 },
            { tag: "no current index counts as 0", view: { count: 5 }, key: Qt.Key_Down, target: 1 },
            { tag: "home", view: { count: 5, currentIndex: 3 }, key: Qt.Key_Home, target: 0 },
            { tag: "end", view: { count: 5 }, key: Qt.Key_End, target: 4 },
            { tag: "list right moves one row", view: { count: 5, currentIndex: 2 }, key: Qt.Key_Right, target: 3 },
            { tag: "list left stops at 0", view: { count: 5, currentIndex: 0 }, key: Qt.Key_Left, target: 0 },
            { tag: "grid down moves a row of 4", view: { count: 10, currentIndex: 1, cellWidth: 75, cellHeight: 50 },
              key: Qt.Key_Down, target: 5 },
            { tag: "grid down stops at the last cell", view: { count: 10, currentIndex: 8, cellWidth: 75, cellHeight: 50 },
              key: Qt.Key_Down, target: 9 },
            { tag: "grid up", view: { count: 10, currentIndex: 6, cellWidth: 75, cellHeight: 50 }, key: Qt.Key_Up, target: 2 },
            { tag: "page down without row height", view: { count: 50, currentIndex: 0 }, key: Qt.Key_PageDown, target: 9 },
            { tag: "page down with rows and spacing",
              view: { count: 50, currentIndex: 0, currentItem: { height: 30 }, spacing: 6 }, key: Qt.Key_PageDown, target: 9 },
            { tag: "page up stops at 0", view: { count: 50, currentIndex: 4 }, key: Qt.Key_PageUp, target: 0 },
            { tag: "model length counts", view: { count: undefined, model: ["a", "b", "c"], currentIndex: 2 },
              key: Qt.Key_End, target: 2 },
            { tag: "other keys", view: { count: 5 }, key: Qt.Key_A, target: -1 }
        ]
    }

    function test_moveTarget(data) {
        compare(AccessibleListKeys.moveTarget(fakeView(data.view), data.key), data.target)
    }

    function test_pageStepAndColumns() {
        compare(AccessibleListKeys.pageStep(null), 1)
        compare(AccessibleListKeys.columnCount(null), 1)
        compare(AccessibleListKeys.columnCount(fakeView({ cellWidth: 0 })), 1)
        compare(AccessibleListKeys.columnCount(fakeView({ width: 50, cellWidth: 75 })), 1)
        compare(AccessibleListKeys.pageStep(fakeView({ cellWidth: 75, cellHeight: 50 })), 28)
        compare(AccessibleListKeys.pageStep(fakeView({ height: 10 })), 1)
        compare(AccessibleListKeys.countOf(null), 0)
    }

    function test_range() {
        compare(AccessibleListKeys.range(5, 2), [2, 3, 4, 5])
        compare(AccessibleListKeys.range(3, 3), [3])
    }

    function test_handleNavigation_data() {
        return [
            { tag: "plain arrow selects", shift: false, callbacks: "both", selected: [1], extended: [] },
            { tag: "shift arrow extends", shift: true, callbacks: "both", selected: [], extended: [1] },
            { tag: "shift without extend calls nothing", shift: true, callbacks: "select", selected: [], extended: [] },
            { tag: "no callbacks", shift: false, callbacks: "none", selected: [], extended: [] }
        ]
    }

    function test_handleNavigation(data) {
        const view = fakeView({ count: 5 })
        const selected = []
        const extended = []
        const callbacks = data.callbacks === "none" ? undefined
                        : data.callbacks === "select" ? { select: function(i) { selected.push(i) } }
                        : { select: function(i) { selected.push(i) }, extend: function(i) { extended.push(i) } }
        const event = { key: Qt.Key_Down, modifiers: data.shift ? Qt.ShiftModifier : Qt.NoModifier, accepted: false }
        verify(AccessibleListKeys.handleNavigation(view, event, callbacks))
        verify(event.accepted)
        compare(view.currentIndex, 1)
        compare(view.positioned, [[1, ListView.Contain]])
        compare(selected, data.selected)
        compare(extended, data.extended)
    }

    function test_emptyViewLeavesTheEventAlone() {
        const view = fakeView({ count: 0 })
        const event = { key: Qt.Key_Down, modifiers: Qt.NoModifier, accepted: false }
        verify(!AccessibleListKeys.handleNavigation(view, event, { select: function() { fail("selected") } }))
        verify(!event.accepted)
        compare(view.positioned, [])
    }

    ListView {
        id: realList
        width: 200
        height: 100
        model: 20
        delegate: Item { width: 200; height: 20 }
        Keys.onPressed: function(event) { AccessibleListKeys.handleNavigation(realList, event) }
    }

    function test_realListView() {
        realList.parent = stage
        realList.currentIndex = -1
        realList.forceActiveFocus()
        keyClick(Qt.Key_End)
        compare(realList.currentIndex, 19)
        keyClick(Qt.Key_PageUp)
        compare(realList.currentIndex, 15)
        verify(realList.contentY > 0, "positioned to keep the current row in view")
    }

    Component {
        id: rowComponent
        HoverRow { width: 200; height: 30 }
    }

    function test_rowColour_data() {
        return [
            { tag: "even idle", props: { rowIndex: 0 }, face: "surfaceColor", border: 0 },
            { tag: "odd idle", props: { rowIndex: 1 }, face: "raisedColor", border: 0 },
            { tag: "odd transparent", props: { rowIndex: 3, transparentOddRows: true }, face: "transparent", border: 0 },
            { tag: "drop target wins", props: { dropTarget: true, selected: true, alert: true }, face: "accentColor",
              border: 1, borderColor: "accentColor" },
            { tag: "current", props: { current: true, alert: true }, face: "selectionColor", border: 1,
              borderColor: "accentColor" },
            { tag: "alert alone", props: { alert: true, alertColor: "#AA2222" }, face: "#AA2222", border: 1,
              borderColor: "borderColor" },
            { tag: "hovered alert keeps its colour", props: { alert: true, alertColor: "#AA2222" }, hover: true,
              face: "#AA2222", border: 1, borderColor: "accentColor" },
            { tag: "hovered", props: { rowIndex: 2 }, hover: true, face: "hover", border: 1, borderColor: "accentColor" }
        ]
    }

    function roleOrColour(name) {
        if (name === "hover")
            return Qt.lighter(operatorState.raisedColor, 1.08)
        return operatorState[name] !== undefined ? operatorState[name] : name
    }

    function test_rowColour(data) {
        const row = createTemporaryObject(rowComponent, stage, data.props)
        if (data.hover)
            mouseMove(row, 20, 10)
        sameColor(row.color, roleOrColour(data.face), "face")
        compare(row.border.width, data.border)
        if (data.borderColor)
            sameColor(row.border.color, roleOrColour(data.borderColor), "border")
        if (data.hover)
            mouseMove(stage, stage.width - 1, stage.height - 1)
    }

    function test_rowClicksReachTheContent() {
        const row = createTemporaryObject(rowComponent, stage)
        const button = createTemporaryQmlObject("import QtQuick; MouseArea { anchors.fill: parent; property int clicks: 0; onClicked: clicks++ }", row)
        mouseClick(row, 20, 10)
        compare(button.clicks, 1)
    }

    function test_entranceFlash_data() {
        return [
            { tag: "animation off", mode: "off", flashes: false },
            { tag: "quick", mode: "quick", flashes: true }
        ]
    }

    function test_entranceFlash(data) {
        operatorState.animationMode = data.mode
        const row = createTemporaryObject(rowComponent, stage)
        const fill = row.children[0]
        const border = row.children[1]
        row.playEntrance()
        compare(fill.visible, data.flashes)
        compare(border.visible, data.flashes)
        if (data.flashes) {
            verify(fill.opacity > 0.1)
            tryCompare(fill, "visible", false, 2000)
            tryCompare(border, "visible", false, 2000)
        }
    }
}
