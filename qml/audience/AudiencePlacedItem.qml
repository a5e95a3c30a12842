// Something the operator places on the audience stage: kept inside its
// parent at the stored place and width, dragged or nudged with the arrow
// keys, each move handed to the owner to store, after which the box
// follows the stored record again.
import QtQuick
import KoloQtQuick

Item {
    id: overlay

    property var settings: ({})
    property real wantedX: settings.x || 0
    property real wantedY: settings.y || 0
    property bool selected: false
    property real contentHeight: width
    property bool pickable: true
    readonly property real boundedX: Math.max(0, Math.min(wantedX, parent.width - width))
    readonly property real boundedY: Math.max(0, Math.min(wantedY, parent.height - height))
    default property alias content: holder.data

    signal selectedByPointer()
    signal positionCommitted(real x, real y)

    function commitPosition() {
        positionCommitted(x, y)
        x = Qt.binding(function() { return overlay.boundedX })
        y = Qt.binding(function() { return overlay.boundedY })
    }

    x: boundedX
    y: boundedY
    width: Math.min(settings.width || 0, parent.width)
    height: Math.min(parent.height, contentHeight)
    focus: selected

    // A drag sets x and y by hand; the stored place wins again otherwise.
    onBoundedXChanged: if (!pointer.drag.active) x = boundedX
    onBoundedYChanged: if (!pointer.drag.active) y = boundedY
    onVisibleChanged: if (!visible) selected = false

    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_Escape) {
            selected = false
            event.accepted = true
            return
        }
        const delta = AudienceNudge.arrowDelta(event.key, (event.modifiers & Qt.ShiftModifier) ? 10 : 1)
        if (!delta)
            return
        x = Math.max(0, Math.min(x + delta.x, parent.width - width))
        y = Math.max(0, Math.min(y + delta.y, parent.height - height))
        commitPosition()
        event.accepted = true
    }

    Item {
        id: holder

        anchors.fill: parent
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: operatorState.accentColor || "white"
        visible: overlay.selected
    }

    MouseArea {
        id: pointer

        anchors.fill: parent
        enabled: overlay.pickable
        preventStealing: true
        drag.target: overlay
        drag.minimumX: 0
        drag.maximumX: Math.max(0, overlay.parent.width - overlay.width)
        drag.minimumY: 0
        drag.maximumY: Math.max(0, overlay.parent.height - overlay.height)
        cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        onPressed: {
            overlay.selected = true
            overlay.selectedByPointer()
            overlay.forceActiveFocus()
        }
        onReleased: overlay.commitPosition()
        onCanceled: overlay.commitPosition()
    }
}
