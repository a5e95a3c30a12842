// Title bar of the operator dialogs: title, optional subtitle, the caller's
// action row and a close button that only asks.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: header

    property string title: ""
    property string subtitle: ""
    property bool centerActions: false
    property int horizontalPadding: KoloThemeLibrary.luna ? 5 : 0
    property int verticalPadding: KoloThemeLibrary.luna ? 5 : 0
    property int titlePixelSize: Math.max(22, KoloThemeLibrary.titlePixelSize + 1)
    default property alias actions: actionRow.children

    signal closeRequested()

    color: "transparent"
    Layout.fillWidth: true
    implicitHeight: Math.max(KoloThemeLibrary.luna ? 44 : 34,
                             titleColumn.implicitHeight + 2 * verticalPadding,
                             closeButton.implicitHeight + 2 * verticalPadding,
                             actionRow.implicitHeight + 2 * verticalPadding)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: header.horizontalPadding
        anchors.rightMargin: header.horizontalPadding
        anchors.topMargin: header.verticalPadding
        anchors.bottomMargin: header.verticalPadding
        spacing: 10

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: 0
            Layout.preferredWidth: header.centerActions ? 96 : -1

            Column {
                id: titleColumn
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter

                ThemeText {
                    width: parent.width
                    text: header.title
                    font.bold: true
                    font.pixelSize: header.titlePixelSize
                    font.family: KoloThemeLibrary.titleFont
                    elide: Text.ElideNone
                    color: KoloThemeLibrary.luna ? "#FFFFFF" : operatorState.textPrimaryColor
                }
                ThemeText {
                    width: parent.width
                    visible: header.subtitle !== ""
                    text: header.subtitle
                    font.pixelSize: KoloThemeLibrary.smallPixelSize
                    elide: Text.ElideNone
                    color: operatorState.textSecondaryColor
                }
            }
        }

        Row {
            id: actionRow
            spacing: 8
            Layout.alignment: Qt.AlignVCenter
        }

        Item {
            Layout.fillHeight: true
            Layout.fillWidth: header.centerActions
            Layout.minimumWidth: 96
            Layout.preferredWidth: 96

            OperatorButton {
                id: closeButton
                objectName: "dialogCloseButton"
                text: "\u00D7 Close"
                destructive: KoloThemeLibrary.luna
                width: 96
                height: Math.max(34, implicitHeight)
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                onClicked: header.closeRequested()
            }
        }
    }
}
