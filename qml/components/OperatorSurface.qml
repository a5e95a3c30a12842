// The themed face of a control or card: fill by tone and state, material,
// bottom indicator and outer focus ring.
import QtQuick
import KoloQtQuick

Rectangle {
    id: surface

    property string tone: "raised"
    property bool selected: false
    property bool active: false
    property bool pressed: false
    property bool drawMaterial: true
    property bool drawTrim: selected || active
    property bool bottomIndicator: false
    property bool focusRing: false
    property string materialLayer: selected || active ? "active"
        : (tone !== "sunken" && tone !== "selection" && tone !== "canvas") || focusRing || bottomIndicator
          ? "raised" : "base"
    property string motionResponse: selected || active ? "live" : "responsive"
    property real cornerRadius: 7
    property real indicatorMargin: 10
    property real indicatorHeight: 3
    property color baseColor: tone === "sunken" ? operatorState.sunkenSurfaceColor
        : tone === "selection" ? operatorState.selectionColor
        : tone === "canvas" ? operatorState.canvasColor
        : operatorState.raisedColor

    color: selected ? operatorState.selectionColor : active ? Qt.lighter(baseColor, 1.08) : baseColor
    radius: cornerRadius
    border.width: selected || focusRing ? 2 : 1
    border.color: selected || focusRing || active ? operatorState.accentColor : operatorState.borderColor

    ThemeMaterial {
        anchors.fill: parent
        cornerRadius: surface.radius
        rail: Math.max(3, operatorState.chromeThickness)
        pressed: surface.pressed
        drawTrim: surface.drawMaterial && surface.drawTrim
        materialLayer: surface.materialLayer
        motionResponse: surface.motionResponse
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: surface.indicatorMargin
        anchors.rightMargin: surface.indicatorMargin
        anchors.bottomMargin: 3
        height: surface.bottomIndicator ? surface.indicatorHeight : 0
        radius: height / 2
        color: operatorState.chromeTrimColor
        visible: surface.bottomIndicator
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: surface.radius + 3
        color: "transparent"
        border.width: 2
        border.color: operatorState.accentColor
        visible: surface.focusRing
    }
}
