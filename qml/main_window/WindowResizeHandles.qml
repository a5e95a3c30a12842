// The frameless window's resize border: eight grab areas that hand the drag
// to the platform's own interactive resize. Corners are declared last so
// they lie above the strips they overlap.
import QtQuick

Item {
    id: handles
    objectName: "windowResizeHandles"

    required property var window
    // Receives startSystemResize; a test hands in a stub.
    property var platformWindow: window
    readonly property int edge: window.resizeBorderWidth

    z: 2200
    visible: !window.operatorFullscreen && !window.profileLoginVisible

    component Handle: MouseArea {
        required property int edges
        onPressed: {
            if (typeof handles.platformWindow.startSystemResize === "function")
                handles.platformWindow.startSystemResize(edges)
        }
    }

    Handle {
        objectName: "resizeLeft"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: handles.edge
        cursorShape: Qt.SizeHorCursor
        edges: Qt.LeftEdge
    }
    Handle {
        objectName: "resizeRight"
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        width: handles.edge
        cursorShape: Qt.SizeHorCursor
        edges: Qt.RightEdge
    }
    Handle {
        objectName: "resizeTop"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: handles.edge
        cursorShape: Qt.SizeVerCursor
        edges: Qt.TopEdge
    }
    Handle {
        objectName: "resizeBottom"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: handles.edge
        cursorShape: Qt.SizeVerCursor
        edges: Qt.BottomEdge
    }
    Handle {
        objectName: "resizeTopLeft"
        anchors { left: parent.left; top: parent.top }
        width: 2 * handles.edge
        height: width
        cursorShape: Qt.SizeFDiagCursor
        edges: Qt.LeftEdge | Qt.TopEdge
    }
    Handle {
        objectName: "resizeTopRight"
        anchors { right: parent.right; top: parent.top }
        width: 2 * handles.edge
        height: width
        cursorShape: Qt.SizeBDiagCursor
        edges: Qt.RightEdge | Qt.TopEdge
    }
    Handle {
        objectName: "resizeBottomLeft"
        anchors { left: parent.left; bottom: parent.bottom }
        width: 2 * handles.edge
        height: width
        cursorShape: Qt.SizeBDiagCursor
        edges: Qt.LeftEdge | Qt.BottomEdge
    }
    Handle {
        objectName: "resizeBottomRight"
        anchors { right: parent.right; bottom: parent.bottom }
        width: 2 * handles.edge
        height: width
        cursorShape: Qt.SizeFDiagCursor
        edges: Qt.RightEdge | Qt.BottomEdge
    }
}
