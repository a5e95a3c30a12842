// The "Kolo Music" window: both decks in full (or one deck with its
// equaliser), the view and order selectors, the music options and the
// settings sheet. It keeps the playlist editors' row selection, and shows and
// hides only through the operator state.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "MusicRules.js" as MusicRules

OperatorDialogWindow {
    id: fillerWindow

    required property Item panel
    property var selectedTrackRows: []
    property var selectedTrackRowSet: ({})
    property int trackSelectionAnchor: -1
    // Playlist tools popups open over this window.
    property int openToolPopups: 0
    readonly property bool shuffling: operatorState.fillerShuffle === true
    readonly property string orderLabel: shuffling ? "Shuffle" : "In Order"

    function setSelectedTrackRows(rows) {
        selectedTrackRows = rows
        rebuildSelectedTrackRowSet()
    }
    function rebuildSelectedTrackRowSet() { selectedTrackRowSet = MusicRules.selectionSet(selectedTrackRows) }
    function trackRowSelected(index) { return selectedTrackRowSet[index] === true }
    function selectTrackRow(index, modifiers) {
        const choice = MusicRules.clickSelection(selectedTrackRows, trackSelectionAnchor, index,
                                                 (modifiers & Qt.ShiftModifier) !== 0,
                                                 (modifiers & Qt.ControlModifier) !== 0)
        trackSelectionAnchor = choice.anchor
        setSelectedTrackRows(choice.rows)
    }
    function selectAllTracks() {
        const count = (operatorState.fillerTracks || []).length
        const rows = []
        for (let row = 0; row < count; ++row)
            rows.push(row)
        trackSelectionAnchor = count > 0 ? 0 : -1
        setSelectedTrackRows(rows)
    }
    function clearTrackSelection() {
        trackSelectionAnchor = -1
        setSelectedTrackRows([])
    }
    function toggleShuffle() { operatorState.fillerShuffle = !shuffling }

    title: "Kolo Music"
    visible: operatorState.fillerDialogVisible === true
    height: 720
    minimumHeight: layout.fillerDialogMinHeight
    color: operatorState.canvasColor
    childDialogOpen: fillerSettingsPopup.visible || openToolPopups > 0
    onDismissRequested: operatorState.hideFillerDialog()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: fillerWindow.dialogMargin
        spacing: 10

        DialogHeader {
            id: musicDialogHeader
            objectName: "fillerDialogHeader"
            readonly property string optionLabelMode: width < 820 ? "icon"
                                                                  : (operatorState.fillerCommandLabelMode || "both")
            readonly property bool iconOnly: optionLabelMode === "icon"
            readonly property bool playing: ["playing", "fadingIn"].indexOf(operatorState.fillerDeckAStatus) >= 0
                                            || ["playing", "fadingIn"].indexOf(operatorState.fillerDeckBStatus) >= 0
            Layout.fillWidth: true
            centerActions: true
            title: "Music"
            subtitle: (operatorState.fillerTracks || []).length + " tracks  |  " + (playing ? "playing" : "paused")
            onCloseRequested: operatorState.hideFillerDialog()

            OperatorButton {
                readonly property string label: "Deck view: " + fillerWindow.panel.deckViewModeLabel()
                objectName: "fillerDialogDeckModeSelector"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                commandText: label
                commandIcon: "D"
                commandLabelMode: musicDialogHeader.optionLabelMode
                width: musicDialogHeader.iconOnly ? 42 : 120
                height: 34
                ToolTip.text: label
                ToolTip.visible: hovered
                ToolTip.delay: 700
                onClicked: operatorState.cycleFillerDeckView()
            }
            OperatorButton {
                id: fillerDialogActionsButton
                objectName: "fillerDialogActions"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                commandText: "Music options"
                commandIcon: "..."
                commandLabelMode: "icon"
                width: 42
                height: 34
                ToolTip.text: "Music options"
                ToolTip.visible: hovered
                ToolTip.delay: 700
                onClicked: fillerDialogActionsMenu.popup(fillerDialogActionsButton, 0, fillerDialogActionsButton.height)
            }
            OperatorButton {
                readonly property string label: "Playlist order: " + fillerWindow.orderLabel
                objectName: "fillerDialogOrderSelector"
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                commandText: label
                commandIcon: "S"
                commandLabelMode: musicDialogHeader.optionLabelMode
                width: musicDialogHeader.iconOnly ? 42 : 142
                height: 34
                ToolTip.text: label
                ToolTip.visible: hovered
                ToolTip.delay: 700
                onClicked: fillerWindow.toggleShuffle()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: layout.fillerDialogDeckSpacing

            ScrollView {
                id: fillerDialogScroll
                objectName: "fillerDialogScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: availableWidth

                RowLayout {
                    width: fillerDialogScroll.availableWidth
                    height: fillerDialogScroll.availableHeight
                    spacing: layout.fillerDialogDeckSpacing

                    MusicDeckColumn {
                        visible: fillerWindow.panel.viewMode === "dual"
                        panel: fillerWindow.panel
                        members: fillerWindow.panel.deckMembers(true)
                    }
                    MusicExpandedDeck {
                        visible: fillerWindow.panel.deckEqualizerVisible(true)
                        panel: fillerWindow.panel
                        members: fillerWindow.panel.deckMembers(true)
                    }
                    MusicExpandedDeck {
                        visible: fillerWindow.panel.deckEqualizerVisible(false)
                        panel: fillerWindow.panel
                        members: fillerWindow.panel.deckMembers(false)
                    }
                    MusicDeckColumn {
                        visible: fillerWindow.panel.viewMode === "dual"
                        panel: fillerWindow.panel
                        members: fillerWindow.panel.deckMembers(false)
                    }
                }
            }
        }
    }

    OperatorMenu {
        id: fillerDialogActionsMenu
        objectName: "fillerDialogActionsMenu"

        OperatorMenuItem {
            text: "View: " + fillerWindow.panel.deckViewModeLabel()
            onTriggered: operatorState.cycleFillerDeckView()
        }
        OperatorMenuItem {
            text: "Mode: " + MusicRules.modeLabel(operatorState.fillerMode)
            onTriggered: fillerWindow.panel.cycleFillerMode()
        }
        OperatorMenuItem {
            text: "Playlist order: " + fillerWindow.orderLabel
            onTriggered: fillerWindow.toggleShuffle()
        }
        OperatorMenuItem {
            text: "Played songs: " + (operatorState.fillerTrackBehavior === "delete" ? "Delete" : "Retain")
            onTriggered: fillerWindow.panel.cycleTrackBehavior()
        }
        OperatorMenuItem {
            text: "Auto-transition: " + (operatorState.fillerAutoTransitionEnabled === true ? "On" : "Off")
            enabled: operatorState.fillerDeckMode === "dual"
            onTriggered: operatorState.fillerAutoTransitionEnabled = operatorState.fillerAutoTransitionEnabled !== true
        }
        OperatorMenuSeparator {}
        OperatorMenuItem {
            text: "Settings"
            onTriggered: fillerSettingsPopup.open()
        }
    }

    Popup {
        id: fillerSettingsPopup
        objectName: "fillerSettingsPopup"
        parent: fillerWindow.contentItem
        width: fillerWindow.width
        x: Math.round((fillerWindow.width - width) / 2)
        y: Math.round((fillerWindow.height - height) / 2)
        padding: 16
        implicitHeight: settingsColumn.implicitHeight + 2 * padding
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        background: Rectangle {
            color: operatorState.surfaceColor
            border.width: 0
            radius: 7
        }

        contentItem: ColumnLayout {
            id: settingsColumn
            spacing: 10

            DialogHeader {
                Layout.fillWidth: true
                title: "Music Settings"
                onCloseRequested: fillerSettingsPopup.close()
            }
            MusicSettingLabel { text: "Mode" }
            OperatorComboBox {
                objectName: "fillerSettingsMode"
                Layout.fillWidth: true
                model: ["Off", "Manual", "Between Singers", "Continuous"]
                currentIndex: MusicRules.settingsModeIndex(operatorState.fillerMode)
                onActivated: function(index) { operatorState.fillerMode = MusicRules.settingsModes[index] }
            }
            OperatorCheckBox {
                objectName: "fillerSettingsShuffle"
                Layout.fillWidth: true
                text: "Shuffle"
                checked: fillerWindow.shuffling
                onToggled: operatorState.fillerShuffle = checked
            }
            OperatorCheckBox {
                objectName: "fillerSettingsShowDeckEq"
                Layout.fillWidth: true
                text: "Show deck EQ"
                checked: operatorState.showFillerDeckEqualizer === true
                onToggled: {
                    operatorState.showFillerDeckEqualizer = checked
                    if (checked && operatorState.fillerDeckAEqualizerVisible !== true
                            && operatorState.fillerDeckBEqualizerVisible !== true)
                        operatorState.fillerDeckAEqualizerVisible = true
                }
            }
            MusicSettingLabel {
                text: "Fade In  " + MusicRules.finite(operatorState.fillerFadeInSeconds).toFixed(1) + "s"
            }
            OperatorSlider {
                objectName: "fillerSettingsFadeIn"
                Layout.fillWidth: true
                from: 0
                to: 12
                stepSize: 0.5
                value: MusicRules.finite(operatorState.fillerFadeInSeconds)
                onMoved: operatorState.fillerFadeInSeconds = value
            }
            MusicSettingLabel {
                text: "Fade Out  " + MusicRules.finite(operatorState.fillerFadeOutSeconds).toFixed(1) + "s"
            }
            OperatorSlider {
                objectName: "fillerSettingsFadeOut"
                Layout.fillWidth: true
                from: 0
                to: 12
                stepSize: 0.5
                value: MusicRules.finite(operatorState.fillerFadeOutSeconds)
                onMoved: operatorState.fillerFadeOutSeconds = value
            }
            MusicSettingLabel {
                text: "Volume  " + Math.round(MusicRules.finite(operatorState.fillerVolume) * 100) + "%"
            }
            OperatorSlider {
                objectName: "fillerSettingsVolume"
                Layout.fillWidth: true
                from: 0
                to: 1
                stepSize: 0.01
                value: MusicRules.finite(operatorState.fillerVolume)
                onMoved: operatorState.fillerVolume = value
            }
            Item { Layout.fillHeight: true }
        }
    }
}
