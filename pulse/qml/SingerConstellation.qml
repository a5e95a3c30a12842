import QtQuick
import QtQuick.Controls

// Singers on orbits by attendance; regulars (8 or more nights) in green.
Item {
    id: area

    property bool focused: false

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "#15191d"
        border.color: "#30363d"
    }

    Repeater {
        model: pulseAnalytics.singerRows

        delegate: Rectangle {
            id: star

            required property var modelData
            readonly property bool regular: modelData.sessions >= 8
            readonly property real orbit: 72 + (modelData.sessions % 9) * (area.focused ? 20 : 13)
            readonly property real angle: modelData.angle * Math.PI / 180

            width: 8 + modelData.strength * (area.focused ? 42 : 28)
            height: width
            radius: width / 2
            x: area.width / 2 + Math.cos(angle) * orbit - width / 2
            y: area.height / 2 + Math.sin(angle) * orbit * 0.68 - height / 2
            color: regular ? "#5dd6b5" : "#5c8df5"
            opacity: hover.hovered ? 1 : 0.24 + Math.min(0.72, modelData.sessions / 14)
            border.color: "#fff8e8"
            border.width: regular || hover.hovered ? 1 : 0
            scale: hover.hovered ? 1.18 : 1

            Behavior on scale {
                NumberAnimation { duration: 120 }
            }
            HoverHandler {
                id: hover
            }
            ToolTip.visible: hover.hovered
            ToolTip.text: modelData.name + "\n" + modelData.sessions + " sessions - " + modelData.performances + " performances"
        }
    }
}
