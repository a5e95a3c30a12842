// One stepped adjustment of the control pane: label, minus, the value (a
// double click resets it) and plus, with the reset hint on hover.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

RowLayout {
    id: row

    required property Item pane
    required property bool ready
    property string label: ""
    property string valueText: ""
    property string valueObjectName: ""
    property bool valueShrinks: false
    property bool resetEnabled: ready
    property bool minusEnabled: false
    property bool plusEnabled: false
    property string minusHelp: ""
    property string plusHelp: ""
    property string minusObjectName: ""
    property string plusObjectName: ""
    property string resetHint: ""

    signal minusClicked()
    signal plusClicked()
    signal resetRequested()

    spacing: 5
    Layout.fillWidth: true
    Layout.preferredHeight: Math.max(pane.expanded ? 44 : 38, implicitHeight)
    Layout.maximumHeight: Layout.preferredHeight

    ThemeText {
        text: row.label
        font.bold: true
        font.pixelSize: row.pane.labelFontSize
        color: operatorState.textSecondaryColor
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        Layout.preferredWidth: Math.max(48, row.pane.width * 0.2)
        Layout.fillHeight: true
    }
    Item {
        Layout.preferredWidth: row.pane.labelControlGap
    }
    OperatorButton {
        objectName: row.minusObjectName
        tabStyle: true
        text: "-"
        helpText: row.minusHelp
        enabled: row.minusEnabled
        font.pixelSize: row.pane.controlFontSize
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 41
        Layout.fillHeight: true
        onClicked: row.minusClicked()
    }
    ThemeText {
        id: value

        objectName: row.valueObjectName
        text: row.valueText
        font.pixelSize: row.pane.valueFontSize
        font.weight: Font.Light
        fontSizeMode: row.valueShrinks ? Text.Fit : Text.FixedSize
        minimumPixelSize: 10
        color: operatorState.textPrimaryColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Layout.preferredWidth: Math.max(52, row.pane.width * 0.22)
        Layout.fillHeight: true

        HoverHandler {
            id: valueHover
        }
        MouseArea {
            anchors.fill: parent
            enabled: row.resetEnabled
            hoverEnabled: enabled
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onDoubleClicked: row.resetRequested()
        }
    }
    OperatorButton {
        objectName: row.plusObjectName
        tabStyle: true
        text: "+"
        helpText: row.plusHelp
        enabled: row.plusEnabled
        font.pixelSize: row.pane.controlFontSize
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.minimumWidth: 41
        Layout.fillHeight: true
        onClicked: row.plusClicked()
    }

    ToolTip.delay: 700
    ToolTip.text: row.resetHint
    ToolTip.visible: row.ready && valueHover.hovered
}
