// What follows the pointer over the whole window while queue rows are dragged.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: ghost
    objectName: "queueDragGhost"

    required property Item panel
    readonly property bool block: panel.queueDragGhostCount > 1
    readonly property color face: operatorState.raisedColor

    z: 2147483647
    visible: panel.queueDragGhostVisible
    width: panel.width
    height: panel.queueRowHeight
    x: panel.queueDragGhostPosition.x - panel.queueDragGhostGrabOffset.x
    y: panel.queueDragGhostPosition.y - panel.queueDragGhostGrabOffset.y
    radius: 5
    color: Qt.rgba(face.r, face.g, face.b, 0.82)
    border.width: 2
    border.color: operatorState.accentColor

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 8

        ThemeText {
            Layout.preferredWidth: 20
            horizontalAlignment: Text.AlignHCenter
            color: operatorState.textSecondaryColor
            text: ghost.block ? String(ghost.panel.queueDragGhostCount) : ghost.panel.queueDragGhostNumber
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            ThemeText {
                objectName: "queueDragGhostTitle"
                Layout.fillWidth: true
                font.bold: true
                color: operatorState.textPrimaryColor
                text: ghost.block ? ghost.panel.queueDragGhostCount + " queued songs" : ghost.panel.queueDragGhostTitle
            }
            ThemeText {
                Layout.fillWidth: true
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                text: ghost.block ? "Move selected songs" : ghost.panel.queueDragGhostArtist
            }
        }
    }
}
