// A colour written as text beside its swatch; the setter checks the colour.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsRow {
    id: row

    required property string currentColor
    required property var commitColor

    SettingsRowLabel {
        text: row.label
        matched: row.searchMatched
    }
    Rectangle {
        Layout.preferredWidth: 32
        Layout.preferredHeight: 28
        radius: 4
        border.color: "#697586"
        color: row.currentColor
    }
    OperatorTextField {
        objectName: row.objectName + "_field"
        Layout.preferredWidth: 118
        text: row.currentColor
        selectByMouse: true
        helpText: row.label
        onEditingFinished: {
            const typed = text
            text = Qt.binding(() => row.currentColor)
            row.commitColor(typed)
        }
    }
    Item { Layout.fillWidth: true }
}
