// One chit per theme preset, each a miniature of the preset's canvas,
// surface and accent; a click sets the operator's preset.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

Flow {
    id: chits

    readonly property int columns: Math.max(1, Math.floor((width + spacing) / 128))

    spacing: 8

    Repeater {
        model: operatorState.themePresetOptions

        Button {
            id: chit

            required property string modelData
            readonly property bool custom: modelData === "custom"
            readonly property bool chosen: operatorState.themePreset === modelData
            readonly property string themeName: custom ? "Custom" : String(KoloThemeLibrary.preset(modelData).name || "")
            readonly property var themeSkin: KoloThemeLibrary.objectOr(custom ? operatorState.customSkinColors
                                                                               : KoloThemeLibrary.skin(modelData))
            readonly property color chipCanvas: themeSkin.canvas ? themeSkin.canvas : operatorState.canvasColor
            readonly property color chipSurface: themeSkin.surface ? themeSkin.surface : operatorState.surfaceColor
            readonly property color chipAccent: !custom && themeSkin.accent ? themeSkin.accent : operatorState.accentColor
            readonly property color selectedHighlight: operatorState.contrastColor(operatorState.selectionColor,
                                                                                  chipSurface, 3.05)

            width: Math.floor((chits.width - (chits.columns - 1) * chits.spacing) / chits.columns)
            height: 40
            leftPadding: 6
            rightPadding: 6
            text: themeName
            Accessible.name: themeName + (chosen ? ", selected" : "")
            ToolTip.visible: hovered
            ToolTip.delay: 700
            ToolTip.text: "Use the " + themeName + " theme."
            onClicked: operatorState.themePreset = modelData

            background: Rectangle {
                radius: 7
                color: chit.chipCanvas
                border.width: 1
                border.color: operatorState.contrastColor(operatorState.borderColor, chit.chipCanvas, 3.05)

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 3
                    opacity: 0.96
                    color: chit.chipSurface
                }
                Rectangle {
                    objectName: "accentStripe"
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.margins: 4
                    width: 6
                    radius: 2
                    color: chit.chipAccent
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 3
                    color: "transparent"
                    border.width: 1
                    border.color: operatorState.surfaceTextColor(chit.chipSurface)
                    visible: chit.activeFocus
                }
                Rectangle {
                    objectName: "selectionRule"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 4
                    height: 2
                    radius: 1
                    color: chit.selectedHighlight
                    visible: chit.chosen
                }
                Rectangle {
                    objectName: "secondRule"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    anchors.bottomMargin: 8
                    height: 2
                    radius: 1
                    color: Qt.lighter(chit.selectedHighlight, 1.35)
                    visible: chit.chosen
                }
            }

            contentItem: ThemeText {
                text: (chit.chosen ? "\u2713 " : "") + chit.themeName
                color: operatorState.surfaceTextColor(chit.chipSurface)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideNone
                font.bold: chit.chosen
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            }
        }
    }
}
