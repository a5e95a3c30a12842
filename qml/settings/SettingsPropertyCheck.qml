// A check box writing its state to one operator state property; a refused
// change shows the owner's value again.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

OperatorCheckBox {
    required property string setting
    objectName: "settingsCheck_" + setting
    Layout.fillWidth: true
    foregroundColor: operatorState.textPrimaryColor
    checked: operatorState[setting] === true
    onToggled: {
        const wanted = checked
        checked = Qt.binding(() => operatorState[setting] === true)
        operatorState[setting] = wanted
    }
}
