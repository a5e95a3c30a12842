// The command button of every panel: raised, accent-filled when primary.
import QtQuick
import QtQuick.Controls

Button {
    id: button

    property bool primary: false
    property url iconSource: ""
    property string description: ""

    readonly property bool accentFill: primary && enabled

    implicitHeight: Theme.controlHeight(36)
    implicitWidth: Math.max(36, implicitContentWidth + 26)
    padding: 10
    hoverEnabled: true
    font.pixelSize: Theme.fontSize(14)

    Accessible.name: text !== "" ? text : description
    readonly property ToolTip toolTip: ToolTip {
        parent: button
        visible: button.hovered && button.description !== ""
        text: button.description
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 7
            Image {
                objectName: "chromeButtonIcon"
                visible: button.iconSource.toString() !== ""
                source: button.iconSource
                width: 18
                height: 18
                sourceSize.width: 18
                sourceSize.height: 18
                anchors.verticalCenter: parent.verticalCenter
                opacity: button.enabled ? 1 : 0.5
            }
            Text {
                objectName: "chromeButtonLabel"
                visible: button.text !== ""
                text: button.text
                textFormat: Text.PlainText
                font: button.font
                horizontalAlignment: Text.AlignHCenter
                anchors.verticalCenter: parent.verticalCenter
                color: button.accentFill ? Theme.accentText : button.enabled ? Theme.text : Theme.secondary
            }
        }
    }

    background: Surface {
        tone: "raised"
        radius: 7
        active: button.activeFocus
        pressed: button.down
        border.width: button.activeFocus ? 2 : 1
        border.color: button.activeFocus ? Theme.accent : Theme.border
        gradient: Gradient {
            GradientStop {
                position: 0
                color: button.accentFill ? (button.down ? "#40C896" : Theme.accent)
                                         : button.down ? "#24292D" : button.hovered ? "#454D53" : "#353C42"
            }
            GradientStop { position: 1; color: button.accentFill ? "#46D4A2" : "#282E33" }
        }
    }
}
