// The framed card behind the window's own-button confirmations.
import QtQuick
import KoloQtQuick

Rectangle {
    color: operatorState.surfaceColor
    radius: 8
    border.width: 1
    border.color: operatorState.borderColor

    ThemeMaterial {
        anchors.fill: parent
        materialLayer: "raised"
        drawTrim: true
        cornerRadius: 8
        rail: Math.max(4, operatorState.chromeThickness)
    }
}
