import QtQuick
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowResizeHandles"

    QtObject {
        id: platformStub
        property var calls: []
        function startSystemResize(edges) { calls = calls.concat([edges]); return false }
    }

    function sizedWindow(members) {
        const window = createMainWindow(members)
        window.showNormal()
        window.width = 1280
        window.height = 800
        tryCompare(window.contentItem, "width", 1280)
        const handles = named(window, "windowResizeHandles")
        handles.platformWindow = platformStub
        platformStub.calls = []
        return window
    }

    function test_pressesResizeAlongTheirEdges_data() {
        return [
            { tag: "left strip", x: 3, y: 400, edges: Qt.LeftEdge, cursor: Qt.SizeHorCursor },
            { tag: "right strip", x: 1277, y: 400, edges: Qt.RightEdge, cursor: Qt.SizeHorCursor },
            { tag: "top strip", x: 640, y: 3, edges: Qt.TopEdge, cursor: Qt.SizeVerCursor },
            { tag: "bottom strip", x: 640, y: 797, edges: Qt.BottomEdge, cursor: Qt.SizeVerCursor },
            { tag: "top-left corner", x: 3, y: 3, edges: Qt.LeftEdge | Qt.TopEdge, cursor: Qt.SizeFDiagCursor },
            { tag: "corner beyond the strip", x: 12, y: 3, edges: Qt.LeftEdge | Qt.TopEdge, cursor: Qt.SizeFDiagCursor },
            { tag: "top-right corner", x: 1277, y: 3, edges: Qt.RightEdge | Qt.TopEdge, cursor: Qt.SizeBDiagCursor },
            { tag: "bottom-left corner", x: 3, y: 797, edges: Qt.LeftEdge | Qt.BottomEdge, cursor: Qt.SizeBDiagCursor },
            { tag: "bottom-right corner", x: 1277, y: 797, edges: Qt.RightEdge | Qt.BottomEdge, cursor: Qt.SizeFDiagCursor }
        ]
    }

    function test_pressesResizeAlongTheirEdges(data) {
        const window = sizedWindow()
        const handles = named(window, "windowResizeHandles")
        const hit = handles.childAt(data.x, data.y)
        verify(hit !== null, "a handle under the point")
        compare(hit.cursorShape, data.cursor)
        mousePress(window.contentItem, data.x, data.y)
        mouseRelease(window.contentItem, data.x, data.y)
        compare(platformStub.calls, [data.edges])
    }

    function test_noHandlesInsideTheBorder() {
        const window = sizedWindow()
        compare(named(window, "windowResizeHandles").childAt(8, 400), null)
    }

    function test_hiddenInFullscreenAndBehindTheGate_data() {
        return [
            { tag: "fullscreen", members: { operatorWindowOpenMode: "fullscreen" } },
            { tag: "gate", members: { startupProfileSelectionRequired: true } }
        ]
    }

    function test_hiddenInFullscreenAndBehindTheGate(data) {
        const window = createMainWindow(data.members)
        const handles = named(window, "windowResizeHandles")
        handles.platformWindow = platformStub
        platformStub.calls = []
        verify(!handles.visible)
        mousePress(window.contentItem, 3, 3)
        mouseRelease(window.contentItem, 3, 3)
        compare(platformStub.calls, [])
    }
}
