// Area 5: the background-music decks' layout, mode, shuffle, levels, fades
// and crossfade curve.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    id: pane

    readonly property var deckViews: ["A+B", "A+EQ", "EQ+B"]
    // A stored mode outside these (such as "after") shows as the first entry.
    readonly property var modes: ["off", "manual", "between", "continuous"]
    readonly property var curves: ["equalPower", "linear"]

    function deckViewIndex() {
        const shown = operatorState.showFillerDeckEqualizer === true
        const a = operatorState.fillerDeckAEqualizerVisible === true
        const b = operatorState.fillerDeckBEqualizerVisible === true
        if (shown && b && !a)
            return 2
        if (shown && a && !b)
            return 1
        return 0
    }

    function chooseDeckView(index) {
        operatorState.fillerDeckMode = "dual"
        operatorState.showFillerDeckEqualizer = index !== 0
        operatorState.fillerDeckAEqualizerVisible = index === 1
        operatorState.fillerDeckBEqualizerVisible = index === 2
    }

    function percentText(value) { return Math.round(value * 100) + "%" }
    function halfSecond(value) { return Math.round(value * 2) / 2 }

    SettingsGrid {
        objectName: "musicSettingsGrid"
        Layout.fillWidth: true

        SettingsSectionHeader { text: "Background Music" }

        SettingsChoiceRow {
            label: "Deck view"
            entries: pane.deckViews
            shownIndex: pane.deckViewIndex()
            onChosen: index => pane.chooseDeckView(index)
        }
        SettingsChoiceRow {
            label: "Playback mode"
            entries: pane.modes
            shownIndex: Math.max(0, pane.modes.indexOf(operatorState.fillerMode))
            onChosen: index => operatorState.fillerMode = pane.modes[index]
        }
        SettingsPropertyCheck { text: "Shuffle background music"; setting: "fillerShuffle" }
        OperatorCheckBox {
            objectName: "settingsCheck_showFillerDeckEqualizer"
            Layout.fillWidth: true
            text: "Show deck equalizer"
            foregroundColor: operatorState.textPrimaryColor
            checked: operatorState.showFillerDeckEqualizer === true
            onToggled: {
                const wanted = checked
                checked = Qt.binding(() => operatorState.showFillerDeckEqualizer === true)
                operatorState.showFillerDeckEqualizer = wanted
                if (wanted && operatorState.fillerDeckAEqualizerVisible !== true
                        && operatorState.fillerDeckBEqualizerVisible !== true)
                    operatorState.fillerDeckAEqualizerVisible = true
            }
        }
        SettingsSliderRow {
            label: "Background music volume"
            minimumValue: 0
            maximumValue: 1
            currentValue: operatorState.fillerVolume || 0
            valueText: pane.percentText(currentValue)
            commitValue: value => operatorState.fillerVolume = value
        }
        SettingsSliderRow {
            label: "Deck crossfader"
            minimumValue: -1
            maximumValue: 1
            currentValue: operatorState.fillerCrossfader || 0
            valueText: Math.round((currentValue + 1) / 2 * 100) + "%"
            commitValue: value => operatorState.fillerCrossfader = value
        }
        SettingsSliderRow {
            label: "Deck A gain"
            minimumValue: 0
            maximumValue: 1
            currentValue: operatorState.fillerDeckAGain || 0
            valueText: pane.percentText(currentValue)
            commitValue: value => operatorState.fillerDeckAGain = value
        }
        SettingsSliderRow {
            label: "Deck B gain"
            minimumValue: 0
            maximumValue: 1
            currentValue: operatorState.fillerDeckBGain || 0
            valueText: pane.percentText(currentValue)
            commitValue: value => operatorState.fillerDeckBGain = value
        }
        SettingsSliderRow {
            label: "Deck fade in"
            minimumValue: 0
            maximumValue: 12
            currentValue: operatorState.fillerFadeInSeconds || 0
            valueText: Number(currentValue).toFixed(1) + "s"
            normalizeValue: pane.halfSecond
            commitValue: value => operatorState.fillerFadeInSeconds = value
        }
        SettingsSliderRow {
            label: "Deck fade out"
            minimumValue: 0
            maximumValue: 12
            currentValue: operatorState.fillerFadeOutSeconds || 0
            valueText: Number(currentValue).toFixed(1) + "s"
            normalizeValue: pane.halfSecond
            commitValue: value => operatorState.fillerFadeOutSeconds = value
        }
        SettingsSliderRow {
            label: "Auto transition time"
            minimumValue: 0
            maximumValue: 12
            currentValue: operatorState.fillerAutoTransitionSeconds || 0
            valueText: Number(currentValue).toFixed(1) + "s"
            normalizeValue: pane.halfSecond
            commitValue: value => operatorState.fillerAutoTransitionSeconds = value
        }
        SettingsChoiceRow {
            label: "Crossfade curve"
            entries: pane.curves
            shownIndex: operatorState.fillerCrossfaderCurve === "linear" ? 1 : 0
            onChosen: index => operatorState.fillerCrossfaderCurve = pane.curves[index]
        }
        RowLayout {
            spacing: 10
            OperatorButton {
                objectName: "openBackgroundMusicButton"
                text: "Open Background Music"
                Layout.preferredWidth: 190
                helpText: "Open the Background Music decks and playlists."
                onClicked: operatorState.showFillerDialog()
            }
            OperatorButton {
                objectName: "stopMusicDecksButton"
                text: "Stop Music Decks"
                Layout.preferredWidth: 130
                helpText: "Stop both Background Music decks."
                onClicked: operatorState.stopFillerDecks()
            }
        }
    }
}
