import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: tile

    property string label
    property var value
    property string detail: ""

    Layout.fillWidth: true
    Layout.preferredHeight: 96
    radius: 8
    color: "#1b1f23"
    border.color: "#30363d"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14

        Label {
            objectName: "tileValue"
            Layout.fillWidth: true
            text: String(tile.value)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "#fff8e8"
            font.pixelSize: 30
            font.bold: true
        }
        Label {
            objectName: "tileCaption"
            Layout.fillWidth: true
            text: tile.detail !== "" ? tile.label + " - " + tile.detail : tile.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: "#aeb7bd"
        }
    }
}
