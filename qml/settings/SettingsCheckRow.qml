// A boolean setting as a check box.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsRow {
    id: row

    required property bool checked
    required property var commitChecked
    property bool controlEnabled: true

    function focusControl() { box.forceActiveFocus() }

    SettingsRowLabel {
        text: row.label
        labelWidth: 300
        matched: row.searchMatched
        dimmed: !row.controlEnabled
    }
    OperatorCheckBox {
        id: box
        objectName: row.objectName + "_control"
        Layout.preferredWidth: 34
        text: ""
        checked: row.checked
        enabled: row.controlEnabled
        helpText: row.label
        Accessible.name: row.label
        onToggled: {
            const wanted = checked
            // Back to the owner's value: a refused change must not stick.
            checked = Qt.binding(() => row.checked)
            row.commitChecked(wanted)
        }
    }
    Item { Layout.fillWidth: true }
}
