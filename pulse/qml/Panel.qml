import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: panel

    required property var dashboard
    property string title
    property string panelKey: ""
    readonly property bool focused: dashboard.graphFocus === panelKey

    Layout.fillWidth: true
    visible: dashboard.panelVisible(panelKey)
    radius: 8
    color: "#1b1f23"
    border.color: focused ? "#f4d06f" : "#30363d"

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onDoubleTapped: panel.dashboard.toggleFocus(panel.panelKey)
    }

    Label {
        textFormat: Text.PlainText
        z: 1
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 14
        text: panel.title
        color: "#fff8e8"
        font.pixelSize: 18
        font.bold: true
    }

    ToolButton {
        objectName: "fullscreenButton"
        z: 2
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        text: panel.focused ? "Exit Fullscreen" : "Fullscreen"
        ToolTip.visible: hovered
        ToolTip.text: panel.focused ? "Return to dashboard" : "Focus this graph panel"
        onClicked: panel.dashboard.toggleFocus(panel.panelKey)
    }
}
