// Multi-line text input with the same readable colours as the text field.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

TextArea {
    id: field

    property string helpText: ""

    readonly property color inputSurfaceColor: operatorState.sunkenSurfaceColor
    readonly property color inputTextColor: operatorState.contrastColor(operatorState.textPrimaryColor, inputSurfaceColor)
    readonly property color inputPlaceholderTextColor: operatorState.contrastColor(operatorState.textSecondaryColor,
                                                                                   inputSurfaceColor)
    readonly property color inputSelectedTextColor: operatorState.contrastColor(operatorState.textPrimaryColor,
                                                                                field.selectionColor)
    readonly property color inputBorderColor: operatorState.contrastColor(
        activeFocus ? operatorState.accentColor : operatorState.borderColor, inputSurfaceColor, 3.05)

    color: inputTextColor
    placeholderTextColor: inputPlaceholderTextColor
    selectionColor: operatorState.selectionColor
    selectedTextColor: inputSelectedTextColor
    font.family: KoloThemeLibrary.bodyFont

    ToolTip.delay: 700
    ToolTip.text: helpText
    ToolTip.visible: hovered && helpText !== ""
    Accessible.name: helpText !== "" ? helpText : placeholderText

    background: Rectangle {
        radius: 5
        color: field.inputSurfaceColor
        border.width: field.activeFocus ? 2 : 1
        border.color: field.inputBorderColor
    }
}
