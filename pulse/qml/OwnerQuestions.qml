import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

GridLayout {
    property bool focused: false

    columns: focused ? 2 : 4
    rowSpacing: 10
    columnSpacing: 10

    Repeater {
        model: pulseAnalytics.ownerQuestionRows

        delegate: Rectangle {
            required property var modelData

            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 8
            color: "#15191d"
            border.color: "#30363d"

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 12

                Label {
                    Layout.fillWidth: true
                    text: modelData.question
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: "#fff8e8"
                    font.bold: true
                }
                Label {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: modelData.answer
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    color: "#cfc7b8"
                }
            }
        }
    }
}
