// Area 12: update checks, the channel, a private token kept for this
// session only, and checking and downloading. Everything is the update
// controller's.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    id: pane

    readonly property var channels: [{ label: "Stable", value: "stable" },
                                     { label: "Private developer", value: "private" }]
    readonly property bool privateChannel: updates.channel === "private"
    readonly property bool accessConfigured: updates.accessConfigured === true

    SettingsGrid {
        objectName: "updatesSettingsGrid"
        Layout.fillWidth: true

        SettingsSectionHeader { text: "Software Updates" }

        OperatorCheckBox {
            objectName: "updatesEnabledCheck"
            Layout.fillWidth: true
            text: "Check for Kolo updates"
            foregroundColor: operatorState.textPrimaryColor
            checked: updates.enabled === true
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => updates.enabled === true)
                updates.enabled = wanted
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SettingsRowLabel { text: "Channel" }
            OperatorComboBox {
                objectName: "updatesChannelCombo"
                Layout.preferredWidth: 210
                model: pane.channels
                textRole: "label"
                valueRole: "value"
                currentIndex: Math.max(0, pane.channels.findIndex(entry => entry.value === updates.channel))
                onActivated: index => updates.channel = pane.channels[index].value
            }
            Item { Layout.fillWidth: true }
        }

        ColumnLayout {
            objectName: "updatesPrivateAccess"
            Layout.fillWidth: true
            spacing: 8
            visible: pane.privateChannel

            ThemeText {
                objectName: "updatesAccessLine"
                Layout.fillWidth: true
                font.pixelSize: KoloThemeLibrary.labelPixelSize
                text: pane.accessConfigured ? "Private access is configured" : "Private access token"
                color: pane.accessConfigured ? operatorState.themeTextColor("#8ad8c7") : operatorState.textPrimaryColor
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                OperatorTextField {
                    id: updateAccessTokenField
                    objectName: "updateAccessTokenField"
                    Layout.fillWidth: true
                    echoMode: TextInput.Password
                    selectByMouse: true
                    placeholderText: "Paste a developer token for this session"
                    Accessible.name: "Private update access token"
                }
                OperatorButton {
                    objectName: "updatesUseTokenButton"
                    text: "Use Token"
                    Layout.preferredWidth: 104
                    enabled: updateAccessTokenField.text.trim() !== ""
                    onClicked: {
                        updates.setSessionAccessToken(updateAccessTokenField.text)
                        updateAccessTokenField.text = ""
                    }
                }
                OperatorButton {
                    objectName: "updatesClearTokenButton"
                    text: "Clear"
                    Layout.preferredWidth: 76
                    enabled: pane.accessConfigured
                    onClicked: updates.clearSessionAccessToken()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            OperatorButton {
                objectName: "updatesCheckButton"
                text: "Check Now"
                Layout.preferredWidth: 112
                enabled: updates.busy !== true && (!pane.privateChannel || pane.accessConfigured)
                onClicked: updates.checkForUpdates()
            }
            OperatorButton {
                objectName: "updatesDownloadButton"
                text: "Download"
                Layout.preferredWidth: 112
                enabled: updates.updateAvailable === true && updates.busy !== true
                onClicked: updates.downloadUpdate()
            }
            Item { Layout.fillWidth: true }
        }

        ThemeText {
            objectName: "updatesStatusText"
            Layout.fillWidth: true
            text: updates.status || ""
            font.pixelSize: KoloThemeLibrary.labelPixelSize
            color: operatorState.textSecondaryColor
        }

        ProgressBar {
            objectName: "updatesDownloadProgress"
            Layout.fillWidth: true
            from: 0
            to: 1
            value: updates.downloadProgress || 0
            visible: value > 0 && value < 1
        }
    }
}
