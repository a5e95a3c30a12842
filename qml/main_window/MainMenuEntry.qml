// A menu row that draws its key beside its text: the Basic style's MenuItem
// draws none. Standard keys are shown in the platform's own spelling.
import QtQuick
import QtQuick.Controls
import Kolo.Keys

MenuItem {
    id: entry

    readonly property var boundKey: action ? action.shortcut : undefined
    readonly property string shortcutText: {
        if (!action)
            return ""
        if (action.keyText !== undefined && action.keyText !== "")
            return action.keyText
        return typeof boundKey === "number" ? StandardKeyText.text(boundKey) : (boundKey ? String(boundKey) : "")
    }

    contentItem: Item {
        implicitWidth: label.implicitWidth + (keyLabel.text !== "" ? keyLabel.implicitWidth + 32 : 0)
                       + (entry.subMenu && entry.arrow ? entry.arrow.width + entry.spacing : 0)
        implicitHeight: Math.max(label.implicitHeight, keyLabel.implicitHeight)

        Text {
            id: label
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: entry.text
            textFormat: Text.PlainText
            font: entry.font
            color: entry.down || entry.highlighted ? entry.palette.highlightedText : entry.palette.windowText
        }

        Text {
            id: keyLabel
            anchors.right: parent.right
            anchors.rightMargin: entry.subMenu && entry.arrow ? entry.arrow.width + entry.spacing : 0
            anchors.verticalCenter: parent.verticalCenter
            text: entry.shortcutText
            textFormat: Text.PlainText
            font: entry.font
            opacity: 0.7
            color: label.color
        }
    }
}
