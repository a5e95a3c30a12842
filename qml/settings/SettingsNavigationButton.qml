// One settings area in the navigation rail, with its search match count.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

Item {
    id: button

    property int tabIndex: 0
    property string title: ""
    property string tags: ""
    property int matchCount: 0
    property bool checked: false
    property bool highlighted: false

    signal clicked()

    readonly property color trim: operatorState.chromeTrimColor

    implicitHeight: Math.max(38, content.implicitHeight + 8)
    Accessible.role: Accessible.Button
    Accessible.name: "Show " + title + " settings"
    Accessible.description: tags
    Accessible.onPressAction: button.clicked()
    ToolTip.delay: 700
    ToolTip.text: tags
    ToolTip.visible: mouse.containsMouse

    Rectangle {
        anchors.fill: parent
        radius: 6
        color: button.checked ? operatorState.selectionColor
                              : button.highlighted
                                ? Qt.tint(operatorState.surfaceColor,
                                          Qt.rgba(button.trim.r, button.trim.g, button.trim.b, 0.28))
                                : "transparent"
        border.width: button.highlighted && !button.checked ? 1 : 0
        border.color: button.trim
    }
    Rectangle {
        visible: button.checked
        width: 3
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: button.trim
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 8
        spacing: 8
        ThemeText {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: button.title
            font.pixelSize: KoloThemeLibrary.labelPixelSize
            font.bold: button.checked
            color: button.checked || button.highlighted ? operatorState.textPrimaryColor
                                                        : operatorState.textSecondaryColor
        }
        Rectangle {
            objectName: "settingsNavigationBadge"
            visible: button.matchCount > 0
            radius: 11
            color: button.trim
            implicitWidth: Math.max(24, badgeText.implicitWidth + 12)
            implicitHeight: Math.max(22, badgeText.implicitHeight + 8)
            ThemeText {
                id: badgeText
                anchors.centerIn: parent
                text: String(button.matchCount)
                font.bold: true
                font.pixelSize: KoloThemeLibrary.captionPixelSize
                color: operatorState.canvasColor
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        onClicked: button.clicked()
    }
}
