// The singer request server's window: start and stop, port, status, and the
// requests from the singer page with their outcomes. Accepting and denying
// happen on the playback surface; here requests are retried or dismissed.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys

OperatorDialogWindow {
    id: remoteWindow

    property var activeRequestMenu: null
    readonly property bool serverEnabled: operatorState.remoteQueueEnabled === true

    objectName: "remotePolishWindow"
    title: "Kolo Remote Queue"
    height: 500
    minimumHeight: 380
    color: operatorState.canvasColor
    visible: operatorState.remoteQueueVisible === true
    childDialogOpen: !!activeRequestMenu && activeRequestMenu.visible === true

    onDismissRequested: {
        if (childDialogOpen)
            activeRequestMenu.close()
        else
            operatorState.hideRemoteQueue()
    }
    onVisibleChanged: {
        if (!visible && activeRequestMenu)
            activeRequestMenu.close()
    }

    Rectangle {
        anchors.fill: parent
        color: operatorState.canvasColor

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: remoteWindow.dialogMargin
            spacing: 12

            DialogHeader {
                Layout.fillWidth: true
                title: "Remote Queue"
                onCloseRequested: operatorState.hideRemoteQueue()

                OperatorButton {
                    objectName: "remoteServerButton"
                    text: remoteWindow.serverEnabled ? "Stop" : "Start"
                    helpText: remoteWindow.serverEnabled ? "Stop the remote song-request server."
                                                         : "Start the remote song-request server."
                    width: 76
                    onClicked: remoteWindow.serverEnabled ? operatorState.stopRemoteQueue()
                                                          : operatorState.startRemoteQueue()
                }
                OperatorButton {
                    objectName: "remoteSharingButton"
                    text: "QR / sharing\u2026"
                    onClicked: {
                        operatorState.settingsPaneIndex = 10
                        operatorState.showSettingsDialog()
                    }
                }
                OperatorButton {
                    objectName: "remoteManageButton"
                    text: "Manage"
                    helpText: "Manage remote singer accounts."
                    width: 92
                    onClicked: operatorState.showRemoteSingerManagement()
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: layout.remoteFooterMinimumHeight
                color: operatorState.surfaceColor
                radius: 8

                ThemeMaterial {
                    objectName: "remoteServerMaterial"
                    anchors.fill: parent
                    materialLayer: remoteWindow.serverEnabled ? "active" : "base"
                    motionResponse: remoteWindow.serverEnabled ? "live" : "responsive"
                    cornerRadius: 8
                    rail: 6
                    drawTrim: false
                    cacheLayer: true
                }

                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 10

                    OperatorCheckBox {
                        id: enabledBox
                        objectName: "remoteEnabledBox"
                        checked: remoteWindow.serverEnabled
                        foregroundColor: operatorState.textPrimaryColor
                        onToggled: {
                            operatorState.remoteQueueEnabled = checked
                            // The server's state decides: a port that cannot be opened leaves it off.
                            checked = Qt.binding(function() { return remoteWindow.serverEnabled })
                        }
                    }
                    ThemeText {
                        objectName: "remoteEnabledLabel"
                        text: remoteWindow.serverEnabled ? "Enabled" : "Disabled"
                        font.bold: true
                        color: remoteWindow.serverEnabled ? operatorState.themeTextColor("#63d471")
                                                          : operatorState.textSecondaryColor
                    }
                    ThemeText {
                        text: "Port"
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                        color: operatorState.textPrimaryColor
                    }
                    OperatorSpinBox {
                        id: portBox
                        objectName: "remotePortBox"
                        from: 1
                        to: 65535
                        editable: true
                        value: operatorState.remoteQueuePort
                        // Port numbers read without group separators.
                        textFromValue: function(value) { return String(value) }
                        valueFromText: function(text) { return parseInt(text, 10) }
                        onValueModified: {
                            operatorState.remoteQueuePort = value
                            value = Qt.binding(function() { return operatorState.remoteQueuePort })
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
            }

            ThemeText {
                objectName: "remoteQueueStatusText"
                Layout.fillWidth: true
                text: operatorState.remoteQueueStatus === undefined ? "" : String(operatorState.remoteQueueStatus)
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                color: operatorState.textSecondaryColor
            }

            RowLayout {
                Layout.fillWidth: true
                ThemeText {
                    Layout.fillWidth: true
                    text: "Recent Requests"
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(14, "small")
                    color: operatorState.textPrimaryColor
                }
                OperatorButton {
                    objectName: "remoteClearButton"
                    text: "Clear"
                    Layout.preferredWidth: 72
                    onClicked: operatorState.clearRemoteQueueRequests()
                }
            }

            ListView {
                id: requestList
                objectName: "remotePolishList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                model: operatorState.remoteQueueRequestRows || []
                spacing: 4
                clip: true
                activeFocusOnTab: true
                cacheBuffer: Math.max(2 * height, 240)

                Keys.onPressed: function(event) {
                    const menuKey = event.key === Qt.Key_Menu
                        || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))
                    if (menuKey && requestList.currentItem) {
                        requestList.currentItem.openActions()
                        event.accepted = true
                        return
                    }
                    AccessibleListKeys.handleNavigation(requestList, event)
                }

                delegate: RemoteRequestRow {
                    list: requestList
                    panel: remoteWindow
                }
            }
        }
    }
}
