// The painted body behind cards, dialogs, tabs and buttons: shadow, body,
// sheen and edge light. Sunken surfaces are recessed, so no shadow or light.
import QtQuick

Rectangle {
    id: surface

    property string tone: "base"
    property bool active: false
    property bool pressed: false

    readonly property bool sunken: tone === "sunken"

    radius: Theme.radius
    color: sunken ? Theme.display : tone === "raised" ? Theme.raised : Theme.card
    border.width: 1
    border.color: active ? Theme.accent : Theme.border

    Rectangle {
        objectName: "surfaceShadow"
        visible: !surface.sunken
        z: -1
        x: 0
        y: 3
        width: surface.width
        height: surface.height
        radius: surface.radius
        color: Theme.shadow
    }

    Rectangle {
        objectName: "surfaceSheen"
        anchors.fill: parent
        anchors.margins: 1
        radius: Math.max(0, surface.radius - 1)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: surface.pressed ? "#0E000000" : surface.tone === "raised" ? "#16FFFFFF" : "#08FFFFFF"
            }
            GradientStop { position: 0.4; color: "#00FFFFFF" }
            GradientStop { position: 1; color: "#12000000" }
        }
    }

    Rectangle {
        objectName: "surfaceEdgeLight"
        visible: !surface.sunken
        x: surface.radius
        y: surface.radius
        width: Math.max(0, surface.width - 2 * surface.radius)
        height: 1
        color: surface.active ? Theme.accent : Theme.edgeLight
        opacity: surface.active ? 0.7 : 0.4
    }
}
