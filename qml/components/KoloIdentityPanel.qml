// The product identity: title, version, release date, and optionally the
// start-up progress. Reads nothing from the operator state, so the splash can
// show it from an engine without context properties.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: panel

    property string appVersion: ""
    property string appReleaseDate: ""
    property bool showProgress: false
    property string stage: ""
    property real progress: 0
    property real panelRadius: 8
    property bool showRail: true
    property color backgroundColor: "#111318"
    property color textPrimaryColor: "#F4F5F7"
    property color textSecondaryColor: "#AEB5BF"
    property color railColor: "#2FB463"
    property color trackColor: "#303641"
    property color fillColor: "#4F9BFF"
    property bool versionInteractive: false
    property bool updateAvailable: false

    // NaN counts as no progress rather than poisoning the fill width.
    readonly property real progressFraction: Math.min(1, Math.max(0, Number(progress) || 0))
    readonly property string linkAccessibleName: "Version " + appVersion
                                                 + (updateAvailable ? " \u2014 Update available"
                                                                    : " \u2014 Software Updates")

    signal versionRequested()

    color: backgroundColor
    radius: panelRadius
    border.width: 0
    clip: true
    implicitWidth: 420
    implicitHeight: content.implicitHeight + 46

    Rectangle {
        objectName: "identityRail"
        visible: panel.showRail
        width: 7
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: panel.railColor
    }

    ColumnLayout {
        id: content
        objectName: "identityContent"
        anchors.fill: parent
        anchors.leftMargin: panel.showRail ? 38 : 0
        anchors.topMargin: 24
        anchors.rightMargin: 24
        anchors.bottomMargin: 22
        spacing: 20

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            Text {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: "Kolo Karaoke"
                color: panel.textPrimaryColor
                font.bold: true
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(35, "title")
            }

            ColumnLayout {
                Layout.preferredWidth: 170
                Layout.alignment: Qt.AlignTop
                spacing: 2

                FocusScope {
                    id: versionLink
                    objectName: "versionLink"
                    visible: panel.versionInteractive
                    Layout.fillWidth: true
                    Layout.preferredHeight: panel.updateAvailable ? 48 : 28
                    activeFocusOnTab: visible
                    Accessible.role: Accessible.Link
                    Accessible.name: panel.linkAccessibleName
                    Accessible.focusable: true
                    Accessible.onPressAction: panel.versionRequested()
                    Keys.onPressed: function(event) {
                        if (event.key === Qt.Key_Return || event.key === Qt.Key_Space) {
                            event.accepted = true
                            panel.versionRequested()
                        }
                    }

                    Text {
                        objectName: "versionLinkText"
                        anchors.fill: parent
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        text: "Version " + panel.appVersion + (panel.updateAvailable ? "\nUpdate available" : "")
                        color: panel.fillColor
                        font.bold: true
                        font.underline: true
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                    }

                    Rectangle {
                        anchors.fill: parent
                        color: "transparent"
                        radius: 3
                        border.width: versionLink.activeFocus ? 1 : 0
                        border.color: panel.fillColor
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            versionLink.forceActiveFocus()
                            panel.versionRequested()
                        }
                    }
                }

                Text {
                    objectName: "versionText"
                    visible: !panel.versionInteractive
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignRight
                    text: panel.appVersion === "" ? "" : "Version " + panel.appVersion
                    color: panel.textPrimaryColor
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                }

                Text {
                    objectName: "releaseDateText"
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignRight
                    text: panel.appReleaseDate === "" ? "" : "Released " + panel.appReleaseDate
                    color: panel.textSecondaryColor
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            color: panel.trackColor
            opacity: 0.8
        }

        Rectangle {
            id: track
            objectName: "progressTrack"
            visible: panel.showProgress
            Layout.fillWidth: true
            Layout.preferredHeight: panel.showProgress ? 5 : 0
            radius: 2
            color: panel.trackColor

            Rectangle {
                objectName: "progressFill"
                height: parent.height
                radius: 2
                color: panel.fillColor
                width: track.width * panel.progressFraction
                Behavior on width { NumberAnimation { duration: 160 } }
            }
        }

        Text {
            objectName: "stageText"
            visible: panel.showProgress && panel.stage !== ""
            Layout.fillWidth: true
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: panel.stage
            color: panel.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
        }

        Item {
            objectName: "identityFiller"
            visible: !panel.showProgress
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
