// The product identity: title, version, release date, and optionally the
// start-up progress. Reads nothing from the operator state, so the splash can
// show it from an engine without context properties.
import QtQuick

Rectangle {
    id: panel

    property string appVersion: ""
    property string appReleaseDate: ""
    property bool showProgress: false
    property real progress: 0
    property string stage: ""
    property bool showRail: true
    property bool versionInteractive: false
    property bool updateAvailable: false
    property real panelRadius: 8
    property color backgroundColor: "#111318"
    property color textPrimaryColor: "#F4F5F7"
    property color textSecondaryColor: "#AEB5BF"
    property color railColor: "#4F9BFF"
    property color trackColor: "#303641"
    property color fillColor: "#4F9BFF"

    signal versionRequested()

    color: backgroundColor
    radius: panelRadius
    implicitWidth: 420
    implicitHeight: content.implicitHeight + 40

    Rectangle {
        visible: panel.showRail
        width: 7
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: panel.railColor
    }

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 28
        anchors.rightMargin: 24
        spacing: 6

        Text {
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: "Kolo Karaoke"
            color: panel.textPrimaryColor
            font.pixelSize: 28
            font.bold: true
        }
        Text {
            id: versionText
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: panel.appVersion === "" ? ""
                  : "Version " + panel.appVersion
                    + (panel.versionInteractive && panel.updateAvailable ? "\nUpdate available" : "")
            color: panel.versionInteractive ? panel.fillColor : panel.textSecondaryColor
            font.pixelSize: 15
            font.bold: panel.versionInteractive
            font.underline: panel.versionInteractive
            activeFocusOnTab: panel.versionInteractive
            Accessible.role: panel.versionInteractive ? Accessible.Link : Accessible.StaticText
            Accessible.name: text
            Accessible.onPressAction: if (panel.versionInteractive) panel.versionRequested()
            Keys.onPressed: function(event) {
                if (panel.versionInteractive && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                                                 || event.key === Qt.Key_Space)) {
                    event.accepted = true
                    panel.versionRequested()
                }
            }

            MouseArea {
                anchors.fill: parent
                enabled: panel.versionInteractive
                cursorShape: panel.versionInteractive ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: panel.versionRequested()
            }
        }
        Text {
            width: parent.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: panel.appReleaseDate === "" ? "" : "Released " + panel.appReleaseDate
            color: panel.textSecondaryColor
            font.pixelSize: 13
        }
        Item {
            width: 1
            height: 8
            visible: panel.showProgress
        }
        Rectangle {
            id: track
            visible: panel.showProgress
            width: parent.width
            height: 4
            radius: 2
            color: panel.trackColor

            Rectangle {
                height: parent.height
                radius: parent.radius
                color: panel.fillColor
                width: parent.width * Math.max(0, Math.min(1, Number(panel.progress) || 0))
                Behavior on width { NumberAnimation { duration: 160 } }
            }
        }
        Text {
            width: parent.width
            visible: panel.showProgress && panel.stage !== ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: panel.stage
            color: panel.textSecondaryColor
            font.pixelSize: 13
        }
    }
}
