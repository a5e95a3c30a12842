// The function-key hotbar: one key per hotbar entry, evenly sized but never
// narrower than 88, sliding sideways when they do not fit.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "workspace_layout.js" as WorkspaceLayout

Rectangle {
    id: hotbar
    objectName: "functionKeyHotbar"

    required property var window
    readonly property alias scroller: functionKeyHotbarScroller
    readonly property real rowImplicitHeight: functionKeyHotbarRow.implicitHeight

    color: "transparent"
    radius: 0
    border.width: 0
    clip: false

    component HotbarKey: OperatorSurface {
        id: key
        property string label: ""
        property string accessibleName: label
        property real labelInset: 14
        readonly property color hotbarTextColor: operatorState.surfaceTextColor(key.color)
        signal activated()

        cornerRadius: 5
        drawMaterial: false
        active: keyMouse.containsMouse
        pressed: keyMouse.pressed
        height: Math.max(26, keyLabel.implicitHeight + 8)
        Accessible.role: Accessible.Button
        Accessible.name: accessibleName
        Accessible.onPressAction: key.activated()

        Text {
            id: keyLabel
            anchors.centerIn: parent
            width: Math.max(1, key.width - key.labelInset)
            text: key.label
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideNone
            color: key.hotbarTextColor
            font.bold: true
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
        }
        MouseArea {
            id: keyMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: key.activated()
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: layout.grid
        anchors.rightMargin: layout.grid
        spacing: 8

        Flickable {
            id: functionKeyHotbarScroller
            readonly property int hotbarCount: Math.max(1, (operatorState.functionKeyHotbarRows || []).length)
            readonly property real fittedKeyWidth: WorkspaceLayout.hotbarKeyWidth(width, functionKeyHotbarRow.spacing,
                                                                                  hotbarCount)
            Layout.fillWidth: true
            Layout.fillHeight: true
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: functionKeyHotbarRow.width
            contentHeight: height
            clip: true

            Row {
                id: functionKeyHotbarRow
                spacing: 8
                height: functionKeyHotbarScroller.height
                layer.enabled: true
                layer.smooth: false

                Repeater {
                    model: operatorState.functionKeyHotbarRows || []
                    delegate: HotbarKey {
                        required property var modelData
                        objectName: "hotbarAction_" + modelData.id
                        width: functionKeyHotbarScroller.fittedKeyWidth
                        anchors.verticalCenter: parent.verticalCenter
                        label: modelData.label
                        onActivated: hotbar.window.activateHotbarAction(modelData.id)
                    }
                }
            }
        }

        HotbarKey {
            objectName: "hotbarClose"
            Layout.preferredWidth: 66
            Layout.alignment: Qt.AlignVCenter
            label: "x Hide"
            labelInset: 12
            accessibleName: "Hide top bar"
            onActivated: hotbar.window.dispatchHotkey("toggleFunctionKeyHotbar")
        }
    }
}
