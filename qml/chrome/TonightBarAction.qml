// A small captioned surface of the tonight bar (confirm, hotkeys) whose text
// stays readable on whatever colour hovering gives the surface.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

OperatorSurface {
    id: action

    property string caption: ""
    property string accessibleName: ""
    readonly property color captionColor: operatorState.surfaceTextColor(color)

    signal triggered()

    Layout.preferredHeight: Math.max(28, caption_.implicitHeight + 8)
    Layout.alignment: Qt.AlignVCenter
    radius: 5
    active: hover.hovered
    pressed: mouse.pressed
    drawMaterial: false
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: triggered()

    ThemeText {
        id: caption_
        anchors.centerIn: parent
        width: Math.max(1, action.width - 12)
        horizontalAlignment: Text.AlignHCenter
        text: action.caption
        color: action.captionColor
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
        font.bold: true
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: action.triggered()
    }
    HoverHandler { id: hover }
}
