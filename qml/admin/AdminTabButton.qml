// A tab of the Session History window: selection fill and a trim bar under
// the checked tab.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

TabButton {
    id: tab

    property int fontPixelSize: KoloThemeLibrary.scaledPixelSize(18, "button")

    font.pixelSize: fontPixelSize
    Accessible.name: "Show " + text + " admin tab"
    ToolTip.visible: hovered
    ToolTip.delay: 700
    ToolTip.text: Accessible.name

    contentItem: ThemeText {
        text: tab.text
        font: tab.font
        color: operatorState.textPrimaryColor
        wrapMode: Text.NoWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        objectName: "adminTabBackground"
        radius: 0
        color: tab.checked ? operatorState.selectionColor : operatorState.surfaceColor

        Rectangle {
            objectName: "adminTabBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 2
            color: operatorState.chromeTrimColor
            visible: tab.checked
        }
    }
}
