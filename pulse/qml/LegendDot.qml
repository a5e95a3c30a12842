import QtQuick
import QtQuick.Controls

Row {
    id: dot

    property color colorValue
    property string label

    spacing: 5

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 9
        height: 9
        radius: 5
        color: dot.colorValue
    }
    Label {
        textFormat: Text.PlainText
        text: dot.label
        color: "#cfc7b8"
        font.pixelSize: 12
    }
}
