// A see-through window naming one monitor while the operator picks the
// dialog monitor; input passes through it.
import QtQuick
import QtQuick.Window

Window {
    id: numberWindow

    required property var screenRow
    readonly property var row: screenRow || ({})

    // Never takes focus: that would end the hold that shows it.
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint | Qt.WindowTransparentForInput
           | Qt.WindowDoesNotAcceptFocus
    color: "transparent"
    x: row.x || 0
    y: row.y || 0
    width: Math.max(320, row.width || 0)
    height: Math.max(240, row.height || 0)
    visible: true

    Rectangle {
        anchors.fill: parent
        color: "#33000000"
        border.width: 12
        border.color: operatorState.accentColor
    }
    Text {
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: String(numberWindow.row.number === undefined ? "" : numberWindow.row.number)
        color: "#ffffff"
        style: Text.Outline
        styleColor: "#111111"
        font.bold: true
        font.pixelSize: Math.max(96, 0.34 * Math.min(numberWindow.width, numberWindow.height))
    }
}
