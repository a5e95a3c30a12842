// One-line text input whose colours stay readable on any theme.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

TextField {
    id: field

    property string helpText: ""

    readonly property color inputSurfaceColor: KoloThemeLibrary.luna ? operatorState.raisedColor
                                                                      : operatorState.sunkenSurfaceColor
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
    leftPadding: 8
    rightPadding: 8
    font.family: KoloThemeLibrary.bodyFont
    font.pixelSize: KoloThemeLibrary.labelPixelSize

    ToolTip.delay: 700
    ToolTip.text: helpText
    ToolTip.visible: hovered && helpText !== ""
    Accessible.name: helpText !== "" ? helpText : placeholderText

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 34
        radius: KoloThemeLibrary.luna ? 2 : 5
        color: field.inputSurfaceColor
        border.width: field.activeFocus ? 2 : 1
        border.color: field.inputBorderColor
    }
}
