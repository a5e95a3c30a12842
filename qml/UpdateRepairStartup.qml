// Shown instead of the operator console while an interrupted update still
// needs its data repair.
import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: root
    objectName: "updateRepairWindow"
    title: "Kolo Karaoke - Update repair"
    width: 560
    height: 240
    visible: true

    property string repairMessage: ""

    Column {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Label {
            objectName: "repairMessage"
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: root.repairMessage
        }
        Button {
            objectName: "repairCloseButton"
            text: "Close"
            onClicked: Qt.quit()
        }
    }
}
