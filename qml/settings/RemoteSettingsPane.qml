// Area 10: the singer request server, its port, and how phones reach it.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    SettingsGrid {
        objectName: "remoteSettingsGrid"
        Layout.fillWidth: true

        SettingsSectionHeader { text: "Remote Queue" }

        SettingsPropertyCheck { text: "Accept remote requests"; setting: "remoteQueueEnabled" }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SettingsSpinRow {
                Layout.fillWidth: false
                label: "Server port"; setting: "remoteQueuePort"; from: 1; to: 65535; unit: ""
            }
            OperatorButton {
                objectName: "remoteUsePort80"
                text: "Use port 80"
                onClicked: operatorState.remoteQueuePort = 80
            }
            Item { Layout.fillWidth: true }
        }
        ThemeText {
            objectName: "remoteQueueStatusText"
            Layout.fillWidth: true
            text: operatorState.remoteQueueStatus || ""
            font.pixelSize: KoloThemeLibrary.labelPixelSize
            color: operatorState.textSecondaryColor
        }
        RemoteAccessSettings { access: operatorState.remoteAccess }
        OperatorButton {
            objectName: "remoteOpenQueue"
            text: "Open Remote Queue"
            Layout.preferredWidth: 150
            onClicked: operatorState.showRemoteQueue()
        }
    }
}
