// Guide lines at a quarter, half and three quarters, shown while a message
// card is held, so the operator sees where it will snap.
import QtQuick

Item {
    id: guides

    readonly property color accent: operatorState.accentColor || "white"

    objectName: "audienceAlignmentGuides"

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: guides.accent
        opacity: 0.42
    }

    Repeater {
        model: [0.25, 0.5, 0.75]
        Item {
            required property real modelData
            readonly property int thickness: modelData === 0.5 ? 3 : 2

            anchors.fill: parent
            opacity: modelData === 0.5 ? 0.55 : 0.34

            Rectangle {
                x: Math.round(guides.width * parent.modelData) - parent.thickness / 2
                width: parent.thickness
                height: guides.height
                color: guides.accent
            }
            Rectangle {
                y: Math.round(guides.height * parent.modelData) - parent.thickness / 2
                width: guides.width
                height: parent.thickness
                color: guides.accent
            }
        }
    }
}
