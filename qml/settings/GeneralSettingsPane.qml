// Area 0: how the operator window opens, the dialog monitor, start-up
// windows, quit protection, safety confirmations and command labels.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    id: pane

    readonly property var openModes: [
        { label: "Maximized Window", value: "maximized" },
        { label: "Fullscreen", value: "fullscreen" },
    ]
    readonly property var startupWindows: [
        { label: "Library", key: "library" },
        { label: "Music", key: "music" },
        { label: "Soundboard", key: "soundboard" },
        { label: "EQ", key: "equalizer" },
        { label: "Profiles", key: "profiles" },
        { label: "Remote Queue", key: "remoteQueue" },
        { label: "Manage Singers", key: "manageSingers" },
    ]
    readonly property var labelStyles: ["text", "icon", "both"]
    readonly property var labelAreas: [
        { label: "Default label style", owner: operatorState, property: "commandLabelMode" },
        { label: "Toolbar controls", owner: operatorState, property: "toolbarCommandLabelMode" },
        { label: "Singer controls", owner: operatorState, property: "singerCommandLabelMode" },
        { label: "Playback controls", owner: operatorState, property: "playbackCommandLabelMode" },
        { label: "Music controls", owner: operatorState, property: "fillerCommandLabelMode" },
        { label: "Library controls", owner: operatorState.library, property: "commandLabelMode" },
    ]

    function openModeIndex(mode) {
        const found = openModes.findIndex(entry => entry.value === mode)
        return found >= 0 ? found : 0
    }

    SettingsSectionHeader { text: "Application" }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        SettingsRowLabel { text: "Startup window" }
        OperatorComboBox {
            Layout.preferredWidth: 210
            model: pane.openModes
            textRole: "label"
            valueRole: "value"
            helpText: "Startup window"
            currentIndex: pane.openModeIndex(operatorState.operatorWindowOpenMode)
            onActivated: index => {
                currentIndex = Qt.binding(() => pane.openModeIndex(operatorState.operatorWindowOpenMode))
                operatorState.operatorWindowOpenMode = pane.openModes[index].value
            }
        }
        Item { Layout.fillWidth: true }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        SettingsRowLabel {
            text: "Open dialogs on monitor"
            labelWidth: 300
        }
        Flow {
            Layout.fillWidth: true
            spacing: 7
            Repeater {
                model: operatorState.dialogScreenNames || []
                delegate: SettingsPillButton {
                    required property int index
                    required property string modelData
                    text: modelData
                    helpText: modelData
                    checkable: false
                    checked: operatorState.dialogScreenIndex === index - 1
                    holdPreviewEnabled: index > 0
                    onClicked: {
                        if (operatorState.dialogScreenIndex !== index - 1)
                            operatorState.dialogScreenIndex = index - 1
                    }
                    onHoldStarted: pane.dialog.monitorNumbersVisible = true
                    onHoldEnded: pane.dialog.monitorNumbersVisible = false
                }
            }
        }
    }

    SettingsCheckRow {
        label: "Choose profile at startup"
        checked: operatorState.showProfileChooserAtStartup === true
        commitChecked: value => operatorState.showProfileChooserAtStartup = value
    }

    SettingsSectionHeader { text: "Open at Startup" }

    GridLayout {
        Layout.fillWidth: true
        columns: 1
        rowSpacing: 8
        columnSpacing: 20
        Repeater {
            model: pane.startupWindows
            delegate: SettingsCheckRow {
                required property var modelData
                label: modelData.label
                checked: (operatorState.startupOpenWindows || {})[modelData.key] === true
                commitChecked: value => operatorState.setStartupOpenWindow(modelData.key, value)
            }
        }
    }

    SettingsCheckRow {
        label: "Ask before quitting"
        checked: operatorState.quitProtectionEnabled === true
        commitChecked: value => operatorState.quitProtectionEnabled = value
    }

    SettingsSectionHeader { text: "Workflow" }

    Rectangle {
        visible: operatorState.safetyMode === false
        Layout.fillWidth: true
        Layout.preferredHeight: 58
        radius: 6
        color: operatorState.raisedColor
        Accessible.role: Accessible.Grouping
        Accessible.name: "Safety confirmations are off. Quit, duplicate song, and play stop protections are being bypassed."
        RowLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                ThemeText {
                    Layout.fillWidth: true
                    text: "Safety confirmations off"
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.labelPixelSize
                    color: operatorState.textPrimaryColor
                }
                ThemeText {
                    Layout.fillWidth: true
                    text: "Quit, duplicate song, and play/stop protections are currently bypassed."
                    font.pixelSize: KoloThemeLibrary.smallPixelSize
                    color: operatorState.textSecondaryColor
                }
            }
            OperatorButton {
                objectName: "safetyBannerView"
                text: "View"
                Layout.preferredWidth: 86
                Layout.preferredHeight: 34
                helpText: "Move focus to the safety confirmations option."
                Accessible.name: "View safety confirmations option"
                onClicked: safetyModeSetting.focusControl()
            }
        }
    }

    SettingsOnOffRow {
        id: safetyModeSetting
        label: "Keep safety confirmations on"
        value: operatorState.safetyMode === true
        commitValue: value => operatorState.safetyMode = value
    }

    SettingsSectionHeader { text: "Interface" }

    SettingsCheckRow {
        label: "Show panel labels"
        checked: operatorState.showAreaLabels === true
        commitChecked: value => operatorState.showAreaLabels = value
    }

    SettingsSectionHeader { text: "Command Labels" }

    Repeater {
        model: pane.labelAreas
        delegate: RowLayout {
            required property var modelData
            Layout.fillWidth: true
            spacing: 12
            SettingsRowLabel { text: modelData.label }
            OperatorComboBox {
                Layout.preferredWidth: 140
                model: pane.labelStyles
                helpText: modelData.label
                currentIndex: pane.labelStyles.indexOf(modelData.owner[modelData.property])
                onActivated: index => {
                    currentIndex = Qt.binding(() => pane.labelStyles.indexOf(modelData.owner[modelData.property]))
                    modelData.owner[modelData.property] = pane.labelStyles[index]
                }
            }
            Item { Layout.fillWidth: true }
        }
    }
}
