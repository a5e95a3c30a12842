// One filter of the library search: shows its current value and asks for the
// next one on every click.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

Button {
    id: pill

    property string label: ""
    readonly property string helpText: "Change library search filter: " + label

    signal rotated()

    text: label
    height: 30
    leftPadding: 13
    rightPadding: 13
    font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
    font.family: KoloThemeLibrary.bodyFont
    Accessible.name: helpText
    ToolTip.text: helpText
    ToolTip.visible: hovered
    ToolTip.delay: 700
    onClicked: rotated()

    contentItem: ThemeText {
        text: pill.text
        font: pill.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        color: operatorState.surfaceTextColor(pill.pressed ? operatorState.selectionColor : operatorState.raisedColor)
    }

    background: OperatorSurface {
        tone: pill.pressed ? "selection" : "raised"
        selected: pill.pressed
        pressed: pill.pressed
        bottomIndicator: pill.pressed
        active: pill.hovered
        focusRing: pill.activeFocus
        cornerRadius: pill.height / 2
    }
}
