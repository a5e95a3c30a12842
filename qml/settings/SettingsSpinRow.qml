// A label, an editable spin box for one operator state property and its
// unit; the box shows the owner's value again after each change.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

RowLayout {
    id: spinRow

    required property string label
    required property string setting
    required property int from
    required property int to
    property string unit: "seconds"

    Layout.fillWidth: true
    spacing: 12

    SettingsRowLabel { text: spinRow.label }
    OperatorSpinBox {
        objectName: "settingsSpin_" + spinRow.setting
        editable: true
        from: spinRow.from
        to: spinRow.to
        value: operatorState[spinRow.setting] || 0
        helpText: spinRow.label
        onValueModified: {
            const wanted = value
            value = Qt.binding(() => operatorState[spinRow.setting] || 0)
            operatorState[spinRow.setting] = wanted
        }
    }
    ThemeText {
        visible: spinRow.unit !== ""
        text: spinRow.unit
        font.pixelSize: KoloThemeLibrary.labelPixelSize
        color: operatorState.textSecondaryColor
    }
    Item { Layout.fillWidth: true }
}
