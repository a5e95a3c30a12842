// The only window of a run whose update repair is unfinished: a notice and a
// Close button. Every way out closes the window and the program exits.
import QtQuick
import QtQuick.Window

Window {
    id: notice
    objectName: "updateRepairStartupWindow"

    property string repairMessage: ""

    title: "Kolo \u2014 Update Repair"
    width: 600
    height: 300
    minimumWidth: 480
    minimumHeight: 300
    color: "#20242a"
    visible: true

    Text {
        x: 28
        y: 28
        width: notice.width - 56
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        text: "Update repair needs attention"
        color: "#f2f3f5"
        font.pixelSize: 24
        font.bold: true
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Text {
        x: 28
        y: 84
        width: notice.width - 56
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        text: notice.repairMessage
        color: "#d3d7dd"
        font.pixelSize: 16
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    FocusScope {
        id: closeButton
        width: 112
        height: 44
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 28
        anchors.bottomMargin: 28
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: "Close"
        Accessible.onPressAction: notice.close()
        Keys.onPressed: function(event) {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                event.accepted = true
                notice.close()
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 6
            color: mouse.pressed ? "#3a4b61" : "#304158"
            border.width: closeButton.activeFocus ? 2 : 1
            border.color: closeButton.activeFocus ? "#83b6ff" : "#66717e"
        }

        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: "Close"
            color: "#f2f3f5"
            font.pixelSize: 16
        }

        MouseArea {
            id: mouse
            anchors.fill: parent
            onClicked: notice.close()
        }
    }
}
