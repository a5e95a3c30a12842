// A combo box in the dark entry style of the rule and batch editors.
import QtQuick
import QtQuick.Controls

ComboBox {
    id: combo

    implicitHeight: Theme.controlHeight(36)
    leftPadding: 10
    rightPadding: 24

    contentItem: Text {
        text: combo.displayText
        textFormat: Text.PlainText
        color: Theme.text
        font.pixelSize: Theme.fontSize(13)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        color: Theme.entry
        radius: 7
        border.width: 1
        border.color: combo.activeFocus ? Theme.accent : Theme.border
    }
}
