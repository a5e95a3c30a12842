// Area 11: restoring and saving the event session.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    SettingsSectionHeader { text: "Event Recovery" }

    SettingsPropertyCheck { text: "Restore last session at startup"; setting: "automaticallyLoadLastSession" }
    SettingsPropertyCheck { text: "Save session on quit"; setting: "saveSessionOnQuit" }

    ThemeText {
        objectName: "recoveryStatusText"
        Layout.fillWidth: true
        text: operatorState.recoveryStatus || ""
        font.pixelSize: KoloThemeLibrary.labelPixelSize
        color: operatorState.textSecondaryColor
    }

    RowLayout {
        Layout.fillWidth: true
        OperatorButton {
            objectName: "recoverySessionButton"
            text: "Open Session Management"
            Layout.preferredWidth: 190
            onClicked: operatorState.showSessionDialog()
        }
        Item { Layout.fillWidth: true }
    }
}
