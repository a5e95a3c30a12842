// The operator's branding picture at its stored place and width. It can be
// dragged or nudged with the arrow keys; every move is saved at once and
// the box then follows the stored record again.
import QtQuick
import KoloQtQuick

Item {
    id: overlay

    required property var settings
    property bool selected: false
    readonly property real boundedX: Math.max(0, Math.min(settings.x || 0, parent.width - width))
    readonly property real boundedY: Math.max(0, Math.min(settings.y || 0, parent.height - height))
    readonly property bool imageReady: picture.status === Image.Ready
    readonly property real ratio: picture.implicitWidth > 0 ? picture.implicitHeight / picture.implicitWidth : 1

    signal selectedByPointer()

    function commitPosition() {
        operatorState.updateAudienceImageOverlay({ x: x, y: y }, true)
        x = Qt.binding(function() { return overlay.boundedX })
        y = Qt.binding(function() { return overlay.boundedY })
    }

    objectName: "audienceImageOverlay"
    x: boundedX
    y: boundedY
    width: Math.min(settings.width || 0, parent.width)
    height: Math.min(parent.height, width * ratio)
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
        const step = (event.modifiers & Qt.ShiftModifier) ? 10 : 1
        const delta = AudienceNudge.arrowDelta(event.key, step)
        if (!delta)
            return
        x = Math.max(0, Math.min(x + delta.x, parent.width - width))
        y = Math.max(0, Math.min(y + delta.y, parent.height - height))
        commitPosition()
        event.accepted = true
    }

    Image {
        id: picture

        objectName: "audienceOverlayPicture"
        anchors.fill: parent
        source: overlay.settings.url || ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        sourceSize.width: 2048
        sourceSize.height: 2048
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
        enabled: overlay.imageReady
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
