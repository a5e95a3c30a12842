// A menu entry's action. The key shown beside it is bound only while no
// window Shortcut owns it: on a shared key Qt fires the menu alone, and the
// Shortcut carries the toggle-focused behaviour. Nothing fires behind the
// profile login gate unless the entry says so.
import QtQuick
import QtQuick.Controls

Action {
    property string keyText: ""
    property bool available: true
    property bool reachableBehindGate: false

    enabled: available && (reachableBehindGate || !root.profileLoginVisible)
    shortcut: root.menuKeyBinding(keyText)
}
