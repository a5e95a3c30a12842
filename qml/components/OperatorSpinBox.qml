// Whole-number input; the base editor and arrows draw from the palette set here.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

SpinBox {
    id: control

    property string helpText: ""

    readonly property color inputSurfaceColor: operatorState.sunkenSurfaceColor
    readonly property color inputTextColor: operatorState.contrastColor(operatorState.textPrimaryColor, inputSurfaceColor)
    readonly property color inputBorderColor: operatorState.contrastColor(
        activeFocus ? operatorState.accentColor : operatorState.borderColor, inputSurfaceColor, 3.05)

    font.family: KoloThemeLibrary.bodyFont
    font.pixelSize: KoloThemeLibrary.labelPixelSize
    palette.text: inputTextColor
    palette.buttonText: inputTextColor
    palette.base: inputSurfaceColor
    palette.button: inputSurfaceColor
    palette.highlight: operatorState.selectionColor
    palette.highlightedText: operatorState.textPrimaryColor

    ToolTip.delay: 700
    ToolTip.text: helpText
    ToolTip.visible: hovered && helpText !== ""
    Accessible.name: helpText

    background: Rectangle {
        implicitWidth: 110
        implicitHeight: 34
        radius: 5
        color: control.inputSurfaceColor
        border.width: control.activeFocus ? 2 : 1
        border.color: control.inputBorderColor
    }
}
