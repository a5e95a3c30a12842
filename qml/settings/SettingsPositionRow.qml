// An X/Y position in pixels; both coordinates are always committed together.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "SettingsSearch.js" as SettingsSearch

SettingsRow {
    id: row

    required property real xValue
    required property real yValue
    required property var commitPosition
    required property var resetPosition

    function normalizedNumber(text, fallback) { return SettingsSearch.normalizedPosition(text, fallback) }

    function commitFields() {
        const x = normalizedNumber(xField.text, xValue)
        const y = normalizedNumber(yField.text, yValue)
        xField.text = Qt.binding(() => String(Math.round(row.xValue)))
        yField.text = Qt.binding(() => String(Math.round(row.yValue)))
        commitPosition(x, y)
    }

    SettingsRowLabel {
        text: row.label
        matched: row.searchMatched
    }
    ThemeText { text: "X"; color: operatorState.textSecondaryColor }
    OperatorTextField {
        id: xField
        objectName: row.objectName + "_x"
        Layout.preferredWidth: 86
        text: String(Math.round(row.xValue))
        horizontalAlignment: TextInput.AlignRight
        font.family: KoloThemeLibrary.monospaceFont
        validator: IntValidator { bottom: 0; top: 10000 }
        helpText: row.label + " X"
        onEditingFinished: row.commitFields()
    }
    ThemeText { text: "Y"; color: operatorState.textSecondaryColor }
    OperatorTextField {
        id: yField
        objectName: row.objectName + "_y"
        Layout.preferredWidth: 86
        text: String(Math.round(row.yValue))
        horizontalAlignment: TextInput.AlignRight
        font.family: KoloThemeLibrary.monospaceFont
        validator: IntValidator { bottom: 0; top: 10000 }
        helpText: row.label + " Y"
        onEditingFinished: row.commitFields()
    }
    ThemeText {
        text: Math.round(row.xValue) + ", " + Math.round(row.yValue)
        font.family: KoloThemeLibrary.monospaceFont
        font.pixelSize: KoloThemeLibrary.smallPixelSize
        color: operatorState.textSecondaryColor
    }
    OperatorButton {
        objectName: row.objectName + "_reset"
        Layout.preferredWidth: 34
        Layout.preferredHeight: 34
        commandIcon: "↺"
        commandText: "Reset position"
        commandLabelMode: "icon"
        onClicked: row.resetPosition()
    }
}
