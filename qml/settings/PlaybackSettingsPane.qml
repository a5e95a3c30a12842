// Area 4: karaoke volume, tempo and key, transport controls and safety,
// signal colours, queue rotation, fast add, fades and equaliser behaviour.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    id: pane

    readonly property var protections: ["none", "confirmation", "doubleClick"]
    readonly property var moveAfter: ["playbackEnds", "playbackStarts"]
    readonly property int key: operatorState.playbackKeySemitones || 0

    function percentText(value) { return Math.round(value * 100) + "%" }

    SettingsSectionHeader { text: "Playback" }

    SettingsSliderRow {
        label: "Karaoke volume"
        minimumValue: 0
        maximumValue: 1
        currentValue: operatorState.musicVolume || 0
        valueText: pane.percentText(currentValue)
        commitValue: value => operatorState.musicVolume = value
    }

    SettingsSliderRow {
        label: "Startup karaoke volume"
        objectName: "masterVolumeAtStartupSetting"
        minimumValue: 0
        maximumValue: 1
        currentValue: operatorState.masterVolumeAtStartup || 0
        valueText: pane.percentText(currentValue)
        commitValue: value => operatorState.masterVolumeAtStartup = value
    }

    ThemeText {
        Layout.fillWidth: true
        text: "Sets the main playback volume when Kolo opens, including when restoring a session."
        font.pixelSize: KoloThemeLibrary.smallPixelSize
        color: operatorState.textSecondaryColor
    }

    SettingsSliderRow {
        label: "Playback tempo"
        minimumValue: 0.5
        maximumValue: 1.5
        currentValue: operatorState.playbackTempo || 1
        valueText: Number(currentValue).toFixed(2) + "x"
        normalizeValue: value => Math.round(value / 0.05) * 0.05
        commitValue: value => operatorState.playbackTempo = value
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        SettingsRowLabel { text: "Key shift" }
        OperatorButton {
            objectName: "keyDownButton"
            text: "-"
            Layout.preferredWidth: 36
            enabled: pane.key > -6
            onClicked: operatorState.playbackKeySemitones = pane.key - 1
        }
        ThemeText {
            objectName: "keyShiftText"
            Layout.preferredWidth: 120
            horizontalAlignment: Text.AlignHCenter
            text: (pane.key > 0 ? "+" : "") + pane.key + " semitones"
            font.family: KoloThemeLibrary.monospaceFont
            font.pixelSize: KoloThemeLibrary.labelPixelSize
            color: operatorState.textPrimaryColor
        }
        OperatorButton {
            objectName: "keyUpButton"
            text: "+"
            Layout.preferredWidth: 36
            enabled: pane.key < 6
            onClicked: operatorState.playbackKeySemitones = pane.key + 1
        }
        OperatorButton {
            objectName: "playbackAdjustmentsReset"
            text: "Reset"
            Layout.preferredWidth: 72
            onClicked: operatorState.resetPlaybackAdjustments()
        }
        Item { Layout.fillWidth: true }
    }

    SettingsSectionHeader { text: "Playback Controls" }

    SettingsSpinRow { label: "Jog interval"; setting: "jogSeconds"; from: 1; to: 60 }
    SettingsSpinRow { label: "Start skip"; setting: "karaokeSkipSeconds"; from: 0; to: 10 }
    SettingsPropertyCheck { text: "Show remaining playback time"; setting: "showRemainingTime" }

    SettingsSectionHeader { text: "Transport Safety" }

    SettingsChoiceRow {
        label: "Play/stop protection"
        entries: pane.protections
        shownIndex: Math.max(0, pane.protections.indexOf(operatorState.startStopProtection))
        onChosen: index => operatorState.startStopProtection = pane.protections[index]
    }

    SettingsSectionHeader { text: "GO / NO GO Colors" }

    SettingsColorTextRow {
        label: "GO"
        currentColor: operatorState.playbackGoColor
        commitColor: text => operatorState.playbackGoColor = text
    }
    SettingsColorTextRow {
        label: "NO GO"
        currentColor: operatorState.playbackNoGoColor
        commitColor: text => operatorState.playbackNoGoColor = text
    }
    SettingsColorTextRow {
        label: "HOT / playing"
        currentColor: operatorState.playbackHotColor
        commitColor: text => operatorState.playbackHotColor = text
    }

    SettingsSectionHeader { text: "Queue and Rotation" }

    SettingsPropertyCheck { text: "Remove loaded songs from queue"; setting: "queueRemovesLoadedSongs" }
    SettingsChoiceRow {
        label: "Move singer after"
        entries: pane.moveAfter
        shownIndex: operatorState.moveSingerToBottomWhenLive === true ? 1 : 0
        onChosen: index => operatorState.moveSingerToBottomWhenLive = index === 1
    }

    SettingsSectionHeader { text: "Fast Add Workflow" }

    SettingsPropertyCheck { text: "Open song picker after singer add"; setting: "autoOpenSongPickerAfterSingerAdd" }
    SettingsPropertyCheck { text: "Close song picker after queueing"; setting: "closeSongPickerAfterQueue" }
    SettingsPropertyCheck { text: "Title-case singer names"; setting: "titleCaseSingerNames" }

    SettingsSectionHeader { text: "Crossfade" }

    SettingsPropertyCheck { text: "Fade singer songs"; setting: "crossfadeEnabled" }
    SettingsSpinRow {
        label: "Intro fade"; setting: "introFadeSeconds"; from: 0; to: 30
        enabled: operatorState.crossfadeEnabled === true
    }
    SettingsSpinRow {
        label: "Outro fade"; setting: "outroFadeSeconds"; from: 0; to: 30
        enabled: operatorState.crossfadeEnabled === true
    }

    SettingsSectionHeader { text: "Equalizer" }

    SettingsPropertyCheck { text: "Link EQ bands"; setting: "equalizerBandsLocked" }
    SettingsPropertyCheck { text: "Save EQ per singer"; setting: "equalizerProfilesPersist" }
    SettingsPropertyCheck { text: "Reset EQ when singer or Music changes"; setting: "equalizerResetOnProfileChange" }
}
