// One chit per chrome texture, each a sample of the texture on the trim
// colour; a click sets the operator's texture.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

Flow {
    id: chits

    readonly property int columns: Math.max(1, Math.floor((width + spacing) / 128))

    spacing: 8

    Repeater {
        model: operatorState.chromeTextureOptions

        Button {
            id: chit

            required property var modelData
            readonly property bool chosen: operatorState.chromeTexture === modelData.id

            width: Math.floor((chits.width - (chits.columns - 1) * chits.spacing) / chits.columns)
            height: 62
            text: modelData.title
            checkable: true
            checked: chosen
            Accessible.name: text + " texture"
            ToolTip.visible: hovered
            ToolTip.delay: 700
            ToolTip.text: "Use the " + text + " chrome texture."
            onClicked: operatorState.chromeTexture = modelData.id

            background: OperatorSurface {
                tone: "surface"
                selected: chit.chosen
                active: chit.hovered
                pressed: chit.down
                focusRing: chit.activeFocus
                bottomIndicator: chit.chosen
                cornerRadius: 7

                Rectangle {
                    objectName: "textureSwatch"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 4
                    height: 23
                    radius: 3
                    color: operatorState.chromeTrimColor

                    // Fixed strength and contrast: the sample ignores the effect settings.
                    ThemeTexture {
                        anchors.fill: parent
                        texture: chit.modelData.id
                        strength: 0.8
                        contrast: 0.75
                        patternScale: 1.0
                        cornerRadius: 3
                    }
                }
            }

            contentItem: ThemeText {
                text: (chit.chosen ? "\u2713 " : "") + chit.text
                topPadding: 26
                color: operatorState.surfaceTextColor(operatorState.surfaceColor)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideNone
                font.bold: false
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            }
        }
    }
}
