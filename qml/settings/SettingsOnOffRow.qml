// A boolean setting as ON and OFF pills; the selected pill commits nothing.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsRow {
    id: row

    required property bool value
    required property var commitValue

    function focusControl() { onPill.forceActiveFocus() }

    SettingsRowLabel {
        text: row.label
        labelWidth: 300
        matched: row.searchMatched
    }
    RowLayout {
        spacing: 6
        SettingsPillButton {
            id: onPill
            objectName: row.objectName + "_on"
            text: "ON"
            Layout.preferredWidth: 64
            checkable: false
            checked: row.value
            helpText: row.label + " on"
            onClicked: if (!row.value) row.commitValue(true)
        }
        SettingsPillButton {
            objectName: row.objectName + "_off"
            text: "OFF"
            Layout.preferredWidth: 64
            checkable: false
            checked: !row.value
            helpText: row.label + " off"
            onClicked: if (row.value) row.commitValue(false)
        }
    }
    Item { Layout.fillWidth: true }
}
