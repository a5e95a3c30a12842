// A singer selection key: held back behind the gate and while a dialog is open.
import QtQuick

Shortcut {
    property string actionId

    sequences: root.keys(root.hotkey(actionId))
    context: Qt.ApplicationShortcut
    enabled: !root.profileLoginVisible && !root.operatorDialogOpen
    onActivated: root.dispatchHotkey(actionId)
}
