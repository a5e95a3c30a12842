// The frame and title band of the workspace panels under the luna look.
import QtQuick
import KoloQtQuick

Item {
    id: chrome

    property real headerHeight: operatorState.interfaceControlHeight + 16

    visible: KoloThemeLibrary.luna

    function lunaColor(key) {
        const value = KoloThemeLibrary.lunaColors[key]
        return value ? value : "transparent"
    }

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: "transparent"
        border.width: 3
        border.color: chrome.lunaColor("frame")
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.max(0, Math.min(chrome.height, chrome.headerHeight))
        visible: height > 0
        radius: 6
        border.width: 1
        border.color: chrome.lunaColor("frame")
        gradient: Gradient {
            GradientStop { position: 0.0; color: chrome.lunaColor("titleTop") }
            GradientStop { position: 0.16; color: chrome.lunaColor("titleMiddle") }
            GradientStop { position: 0.85; color: chrome.lunaColor("titleBottom") }
            GradientStop { position: 1.0; color: chrome.lunaColor("frame") }
        }
    }
}
