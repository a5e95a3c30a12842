// Check box on an operator surface, including the partly checked state.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

CheckBox {
    id: control

    property string helpText: ""
    property color foregroundColor: operatorState.textPrimaryColor

    spacing: 8
    implicitHeight: Math.max(indicator.implicitHeight, contentItem.implicitHeight) + topPadding + bottomPadding
    Layout.minimumHeight: implicitHeight
    font.family: KoloThemeLibrary.bodyFont

    ToolTip.delay: 700
    ToolTip.text: helpText !== "" ? helpText : text
    ToolTip.visible: hovered && ToolTip.text !== ""
    Accessible.name: helpText !== "" ? helpText : text

    indicator: OperatorSurface {
        implicitWidth: 20
        implicitHeight: 20
        x: control.leftPadding
        y: (control.height - height) / 2
        cornerRadius: 4
        tone: control.checked ? "selection" : "sunken"
        selected: control.checked
        active: control.hovered
        pressed: control.down
        focusRing: control.activeFocus
        drawTrim: control.checked || control.activeFocus || control.hovered

        ThemeText {
            anchors.centerIn: parent
            text: control.checkState === Qt.PartiallyChecked ? "\u2212" : "\u2713"
            visible: control.checkState !== Qt.Unchecked
            color: operatorState.surfaceTextColor(control.checked ? operatorState.selectionColor
                                                                  : operatorState.sunkenSurfaceColor)
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(16, "label")
        }
    }

    contentItem: ThemeText {
        text: control.text
        font: control.font
        color: control.foregroundColor
        opacity: control.enabled ? 1 : 0.62
        leftPadding: control.indicator.width + control.spacing
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideNone
    }
}
