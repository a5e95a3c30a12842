// Segmented pill for the appearance mode; shows whatever the operator state
// holds, so a change made anywhere else moves the highlight.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

Rectangle {
    id: pills

    implicitWidth: 300
    implicitHeight: 38
    radius: height / 2
    color: operatorState.sunkenSurfaceColor
    border.width: 0

    Row {
        anchors.fill: parent
        anchors.margins: 3
        spacing: 0

        Repeater {
            model: ["system", "light", "dark"]

            Button {
                id: segment

                required property string modelData
                readonly property bool chosen: operatorState.appearanceMode === modelData
                readonly property color fill: chosen ? operatorState.selectionColor : operatorState.sunkenSurfaceColor

                width: (pills.width - 6) / 3
                height: pills.height - 6
                text: modelData.charAt(0).toUpperCase() + modelData.slice(1)
                checkable: true
                checked: chosen
                Accessible.name: text + " appearance"
                ToolTip.visible: hovered
                ToolTip.delay: 700
                ToolTip.text: "Use " + text + " appearance."
                onClicked: operatorState.appearanceMode = modelData

                background: OperatorSurface {
                    tone: segment.chosen ? "selection" : "sunken"
                    selected: segment.chosen
                    active: segment.hovered
                    pressed: segment.down
                    focusRing: segment.activeFocus
                    bottomIndicator: segment.chosen
                    indicatorMargin: 8
                    cornerRadius: height / 2
                }

                contentItem: ThemeText {
                    text: segment.text
                    color: operatorState.surfaceTextColor(segment.fill)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.bold: false
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                }
            }
        }
    }
}
