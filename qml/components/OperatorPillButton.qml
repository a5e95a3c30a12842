// A rounded checkable toggle; holding a checked pill can start a preview.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

Button {
    id: pill

    property bool holdPreviewEnabled: false
    property string helpText: ""

    signal holdStarted()
    signal holdEnded()

    readonly property string shownHelp: helpText !== "" ? helpText : text

    checkable: true
    leftPadding: 12
    rightPadding: 12
    implicitHeight: Math.max(operatorState.interfaceControlHeight,
                             pillLabel.implicitHeight + topPadding + bottomPadding)
    Layout.minimumHeight: implicitHeight
    font.family: KoloThemeLibrary.bodyFont
    font.pixelSize: KoloThemeLibrary.scaledPixelSize(17, "button")

    ToolTip.delay: 700
    ToolTip.text: shownHelp
    ToolTip.visible: hovered && shownHelp !== ""
    Accessible.name: shownHelp + (checked ? ", selected" : "")

    background: OperatorSurface {
        tone: pill.checked ? "selection" : "raised"
        selected: pill.checked
        bottomIndicator: pill.checked
        active: pill.hovered
        pressed: pill.down
        focusRing: pill.activeFocus
        cornerRadius: pill.height / 2
    }

    contentItem: ThemeText {
        id: pillLabel
        text: pill.text
        font: pill.font
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideNone
        color: operatorState.surfaceTextColor(pill.checked ? operatorState.selectionColor
                                                           : operatorState.raisedColor)
    }

    Timer {
        id: holdTimer
        interval: 420
        repeat: false
        onTriggered: pill.holdStarted()
    }

    // Receivers treat every holdEnded as the end of any preview, so a release
    // or a press that cannot start a hold always reports it.
    onPressedChanged: {
        if (pressed && checked && holdPreviewEnabled) {
            holdTimer.restart()
        } else {
            holdTimer.stop()
            holdEnded()
        }
    }
}
