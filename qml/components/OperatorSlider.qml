// Horizontal slider or vertical fader; releasing it writes pending settings.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

Slider {
    id: control

    property string helpText: ""
    property color contrastSurface: operatorState.surfaceColor

    readonly property color trackColor: operatorState.contrastColor(operatorState.borderColor, contrastSurface, 1.7)
    readonly property color fillColor: operatorState.contrastColor(operatorState.accentColor, contrastSurface, 2.15)
    readonly property color knobColor: operatorState.contrastColor(operatorState.raisedColor, contrastSurface, 2.05)
    readonly property color verticalKnobColor: operatorState.contrastColor(operatorState.accentColor, contrastSurface, 3)
    readonly property color effectiveKnobColor: vertical ? verticalKnobColor : knobColor
    readonly property color effectiveKnobTextColor: operatorState.surfaceTextColor(effectiveKnobColor)
    readonly property color verticalKnobBorderColor: operatorState.contrastColor(effectiveKnobTextColor,
                                                                                 effectiveKnobColor, 2)
    readonly property color horizontalKnobBorderColor: operatorState.contrastColor(operatorState.borderColor,
                                                                                   effectiveKnobColor, 2.6)
    readonly property color knobBorderColor: vertical ? verticalKnobBorderColor : horizontalKnobBorderColor
    readonly property color gripColor: operatorState.contrastColor(effectiveKnobTextColor, effectiveKnobColor, 2.5)

    implicitWidth: vertical ? 36 : 120
    implicitHeight: vertical ? 120 : 42

    ToolTip.delay: 700
    ToolTip.text: helpText
    ToolTip.visible: hovered && helpText !== ""
    Accessible.name: helpText

    onPressedChanged: {
        if (!pressed)
            operatorState.flushControlSettings()
    }

    background: Rectangle {
        id: track
        x: control.vertical ? control.leftPadding + (control.availableWidth - width) / 2 : control.leftPadding
        y: control.vertical ? control.topPadding
           : control.topPadding + Math.min(control.availableHeight - 8, Math.max(0, control.availableHeight * 0.58))
        implicitWidth: control.vertical ? 8 : 120
        implicitHeight: control.vertical ? 120 : 8
        width: control.vertical ? 8 : control.availableWidth
        height: control.vertical ? control.availableHeight : 8
        radius: 4
        opacity: 0.72
        color: control.trackColor

        Rectangle {
            x: control.vertical ? 2 : 0
            y: control.vertical ? control.visualPosition * track.height : 2
            width: control.vertical ? 4 : control.visualPosition * track.width
            height: control.vertical ? Math.max(0, track.height - control.visualPosition * track.height) : 4
            radius: 2
            opacity: 0.55
            color: control.fillColor
        }
    }

    handle: Rectangle {
        implicitWidth: control.vertical ? Math.max(24, control.availableWidth) : 22
        implicitHeight: control.vertical
                        ? Math.max(28, Math.min(52, control.availableHeight * 0.16))
                        : Math.max(34, control.availableHeight)
        x: control.vertical ? control.leftPadding
           : control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.vertical ? control.topPadding + control.visualPosition * (control.availableHeight - height)
           : control.topPadding + (control.availableHeight - height) / 2
        radius: 6
        color: control.effectiveKnobColor
        border.color: control.knobBorderColor
        border.width: control.activeFocus || control.pressed || control.vertical ? 2 : 1

        Rectangle {
            anchors.centerIn: parent
            width: control.vertical ? Math.min(20, parent.width - 8) : 2
            height: control.vertical ? 3 : Math.min(18, parent.height - 8)
            radius: 1
            opacity: control.vertical ? 0.95 : 0.75
            color: control.gripColor
        }
    }
}
