// A label and a combo box over fixed entries, showing the owner's choice.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "SettingsSearch.js" as SettingsSearch

RowLayout {
    id: choiceRow

    required property string label
    required property var entries
    required property int shownIndex

    signal chosen(int index)

    Layout.fillWidth: true
    spacing: 12

    SettingsRowLabel { text: choiceRow.label }
    OperatorComboBox {
        objectName: "settingsChoice_" + SettingsSearch.anchorSlug(choiceRow.label)
        Layout.preferredWidth: 180
        model: choiceRow.entries
        helpText: choiceRow.label
        currentIndex: choiceRow.shownIndex
        onActivated: index => {
            currentIndex = Qt.binding(() => choiceRow.shownIndex)
            choiceRow.chosen(index)
        }
    }
    Item { Layout.fillWidth: true }
}
