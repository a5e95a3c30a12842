// The styled context menu of the panels.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

OperatorMenu {
    id: root

    property int contextFontSize: KoloThemeLibrary.scaledPixelSize(24, "button")
    property int contextHorizontalPadding: 18
    property int contextVerticalPadding: 9

    implicitWidth: Math.min(480, Math.max(190, contentItem ? contentItem.implicitWidth : 0))

    background: Rectangle {
        radius: 6
        color: operatorState.raisedColor
        border.width: 1
        border.color: operatorState.borderColor
    }

    delegate: MenuItem {
        id: menuItem

        leftPadding: root.contextHorizontalPadding
        rightPadding: root.contextHorizontalPadding
        topPadding: root.contextVerticalPadding
        bottomPadding: root.contextVerticalPadding
        implicitWidth: Math.max(190, menuLabel.implicitWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(38, menuLabel.implicitHeight + topPadding + bottomPadding)

        contentItem: ThemeText {
            id: menuLabel
            text: menuItem.text
            font.pixelSize: root.contextFontSize
            font.bold: menuItem.highlighted
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideNone
            opacity: menuItem.enabled ? 1 : 0.48
            color: !menuItem.enabled ? operatorState.textSecondaryColor
                 : menuItem.highlighted ? operatorState.surfaceTextColor(operatorState.accentColor)
                 : operatorState.textPrimaryColor
        }

        background: Rectangle {
            radius: 4
            color: menuItem.highlighted ? operatorState.accentColor : "transparent"
            border.width: menuItem.highlighted ? 1 : 0
            border.color: operatorState.surfaceTextColor(operatorState.accentColor)
        }
    }
}
