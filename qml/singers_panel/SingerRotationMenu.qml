// Where new singers join the rotation, and deleting the selected singer.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

Menu {
    id: menu

    required property Item panel
    readonly property string mode: operatorState.singerRotationInsertMode

    MenuItem {
        text: (menu.mode === "half" ? "✓ " : "") + "50%"
        onTriggered: operatorState.singerRotationInsertMode = "half"
    }
    MenuItem {
        text: (menu.mode === "fair" ? "✓ " : "") + "Fair"
        onTriggered: operatorState.singerRotationInsertMode = "fair"
    }
    MenuItem {
        text: (menu.mode === "alwaysLast" ? "✓ " : "") + "Last"
        onTriggered: operatorState.singerRotationInsertMode = "alwaysLast"
    }
    OperatorMenuSeparator {}
    MenuItem {
        objectName: "deleteSelectedSingerItem"
        readonly property int displayIndex: menu.panel.singerDisplayIndex(operatorState.selectedSingerIndex)
        text: "Delete Selected Singer"
        enabled: displayIndex >= 0
        onTriggered: menu.panel.requestDelete(displayIndex)
    }
}
