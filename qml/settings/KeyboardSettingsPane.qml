// Area 8: every shortcut by group, learning the function-key row and the
// hotbar at start-up.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    id: pane

    readonly property int aliasCount: operatorState.actionKeyAliasCount || 0

    SettingsSectionHeader { text: "Keyboard" }

    RowLayout {
        Layout.fillWidth: true
        ThemeText {
            Layout.fillWidth: true
            text: "Global and search shortcuts"
            font.pixelSize: KoloThemeLibrary.labelPixelSize
            color: operatorState.textSecondaryColor
        }
        OperatorButton {
            objectName: "keyboardResetAll"
            text: "Reset All"
            Layout.preferredWidth: 92
            onClicked: operatorState.resetAllHotkeys()
        }
    }

    RowLayout {
        Layout.fillWidth: true
        ThemeText {
            objectName: "keyboardLearnedText"
            Layout.fillWidth: true
            text: pane.aliasCount > 0
                  ? pane.aliasCount + " learned action-key override" + (pane.aliasCount === 1 ? "" : "s")
                  : "No learned action-key overrides"
            font.pixelSize: KoloThemeLibrary.captionPixelSize
            color: operatorState.textSecondaryColor
        }
        OperatorButton {
            objectName: "keyboardLearnRow"
            text: "Learn Row"
            Layout.preferredWidth: 92
            onClicked: operatorState.startActionKeyLearning()
        }
        OperatorButton {
            objectName: "keyboardClearLearned"
            text: "Clear Learned"
            Layout.preferredWidth: 118
            enabled: pane.aliasCount > 0
            onClicked: operatorState.clearActionKeyAliases()
        }
    }

    OperatorCheckBox {
        objectName: "keyboardHotbarAtStartup"
        Layout.fillWidth: true
        text: "Show Hotkeys at Startup"
        checked: operatorState.functionKeyHotbarVisibleAtStartup === true
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => operatorState.functionKeyHotbarVisibleAtStartup === true)
            operatorState.functionKeyHotbarVisibleAtStartup = wanted
        }
    }

    SettingsShortcutGroup { groupId: "functionKeys"; title: "Function Keys" }
    SettingsShortcutGroup { groupId: "global"; title: "Global" }
    SettingsShortcutGroup { groupId: "movement"; title: "Movement & Playback" }
    SettingsShortcutGroup { groupId: "search"; title: "Search" }
}
