// The "Actions" button that floats over one queue row.
import QtQuick
import KoloQtQuick
import "QueueRows.js" as QueueRows

OperatorButton {
    id: button

    required property Item panel
    required property ListView list
    required property int index
    readonly property int localIndex: index

    readonly property int actionIndex: panel.queueActionIndex(localIndex)
    readonly property var rowItem: list.contentHeight >= 0 ? list.itemAtIndex(localIndex) : null
    readonly property real rowY: rowItem ? rowItem.y - list.contentY : -10000
    readonly property var actionRow: panel.queueRowAt(actionIndex)
    readonly property string actionTitle: actionRow ? QueueRows.text(actionRow.title) : ""

    width: panel.scaled(panel.wide ? 82 : 34)
    height: Math.max(26, panel.headerControlHeight - 4)
    x: list.x + list.width - width - 8
    y: list.y + rowY + Math.round(((rowItem ? rowItem.height : panel.queueRowHeight) - height) / 2)
    visible: rowY > -height && rowY < list.height && actionIndex >= 0
    opacity: actionIndex === list.currentIndex || hovered || activeFocus ? 1 : 0.35
    commandIcon: "..."
    commandText: panel.wide ? "Actions" : ""
    commandLabelMode: panel.wide ? "text" : "icon"
    font.pixelSize: Math.max(10, panel.headerControlFontSize - 1)
    selected: !panel.queueBlockDragging && panel.queueActionSelected(localIndex)
    helpText: "Open actions for " + (actionRow ? actionTitle : "this queued song")
    Accessible.role: Accessible.Button
    Accessible.name: "Actions for " + (actionRow ? actionTitle : "queued song")

    function openMenu() {
        list.currentIndex = actionIndex
        panel.openQueueItemMenu(actionIndex, button, 0, height)
    }

    onClicked: openMenu()
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: button.openMenu()
    }
}
