// The About window: identity panel and maker line at a fixed size, centred
// over its owner. Its version link leads to the update review.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

OperatorDialogWindow {
    id: aboutWindow

    readonly property int ownerWindowX: transientParent ? transientParent.x : (screen ? screen.virtualX : 0)
    readonly property int ownerWindowY: transientParent ? transientParent.y : (screen ? screen.virtualY : 0)
    readonly property int ownerWindowWidth: Math.max(360, transientParent ? transientParent.width
                                                                           : Screen.desktopAvailableWidth)
    readonly property int ownerWindowHeight: Math.max(320, transientParent ? transientParent.height
                                                                            : Screen.desktopAvailableHeight)
    readonly property int fixedDialogWidth: Math.min(540, ownerWindowWidth - 80)
    readonly property int fixedDialogHeight: Math.min(285, ownerWindowHeight - 80)

    function applyConfiguredScreen() {
        width = fixedDialogWidth
        height = fixedDialogHeight
        x = ownerWindowX + Math.round((ownerWindowWidth - width) / 2)
        y = ownerWindowY + Math.round((ownerWindowHeight - height) / 2)
    }

    title: "About Kolo Karaoke"
    color: "transparent"
    flags: Qt.Dialog | Qt.FramelessWindowHint
    visible: operatorState.aboutDialogVisible
    width: fixedDialogWidth
    minimumWidth: fixedDialogWidth
    maximumWidth: fixedDialogWidth
    height: fixedDialogHeight
    minimumHeight: fixedDialogHeight
    maximumHeight: fixedDialogHeight

    onDismissRequested: operatorState.hideAboutDialog()

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: operatorState.canvasColor
        border.width: 1
        border.color: operatorState.borderColor
    }

    Rectangle {
        width: 7
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        color: operatorState.playbackGoColor
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 16
        anchors.topMargin: 16
        anchors.bottomMargin: 16
        spacing: 8

        DialogHeader {
            title: "About"
            Layout.fillWidth: true
            onCloseRequested: operatorState.hideAboutDialog()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 0
                spacing: 8

                KoloIdentityPanel {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    versionInteractive: true
                    updateAvailable: updates.updateAvailable
                    appVersion: operatorState.appVersion
                    appReleaseDate: operatorState.appReleaseDate
                    showProgress: false
                    panelRadius: 0
                    showRail: false
                    backgroundColor: operatorState.canvasColor
                    textPrimaryColor: operatorState.textPrimaryColor
                    textSecondaryColor: operatorState.textSecondaryColor
                    railColor: operatorState.playbackGoColor
                    trackColor: operatorState.borderColor
                    fillColor: operatorState.accentColor
                    onVersionRequested: {
                        operatorState.hideAboutDialog()
                        updates.openReview()
                    }
                }

                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    color: operatorState.textSecondaryColor
                    linkColor: operatorState.accentColor
                    font.family: KoloThemeLibrary.bodyFont
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                    text: "Kolo Team - <a href=\"https://kolo.example/\">kolo.example</a>"
                          + " - \u00A9 2026 Kolo Team. All rights reserved."
                    onLinkActivated: function(link) { Qt.openUrlExternally(link) }
                }
            }
        }
    }
}
