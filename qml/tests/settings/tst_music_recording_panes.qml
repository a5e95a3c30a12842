import QtQuick
import QtTest

SettingsCase {
    name: "SettingsMusicAndRecordingPanes"

    function test_deckView_data() {
        return [
            { tag: "both decks with both equalisers", shown: true, a: true, b: true, view: "A+B" },
            { tag: "A with EQ", shown: true, a: true, b: false, view: "A+EQ" },
            { tag: "EQ with B", shown: true, a: false, b: true, view: "EQ+B" },
            { tag: "equaliser hidden", shown: false, a: true, b: false, view: "A+B" },
        ]
    }

    function test_deckView(data) {
        const window = openSettings({ settingsPaneIndex: 5, showFillerDeckEqualizer: data.shown,
                                      fillerDeckAEqualizerVisible: data.a, fillerDeckBEqualizerVisible: data.b })
        compare(named(window, "settingsChoice_deck_view").currentText, data.view)
    }

    function test_choosingADeckViewWritesDualFirst() {
        const window = openSettings({ settingsPaneIndex: 5, showFillerDeckEqualizer: true,
                                      fillerDeckAEqualizerVisible: true })
        operatorState.takeRecorded()
        const combo = named(window, "settingsChoice_deck_view")
        combo.activated(2)
        compare(operatorState.takeRecorded(), ["fillerDeckMode([\"dual\"])", "fillerDeckAEqualizerVisible([false])",
                                               "fillerDeckBEqualizerVisible([true])"])
        compare(combo.currentText, "EQ+B")
    }

    function test_showEqualizerMarksDeckA() {
        const window = openSettings({ settingsPaneIndex: 5 })
        const box = named(window, "settingsCheck_showFillerDeckEqualizer")
        box.forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(operatorState.showFillerDeckEqualizer && operatorState.fillerDeckAEqualizerVisible)
        compare(named(window, "settingsChoice_deck_view").currentText, "A+EQ")
    }

    function test_musicValueTexts_data() {
        return [
            { tag: "crossfader left", anchor: "deck_crossfader", member: "fillerCrossfader", value: -1, text: "0%" },
            { tag: "crossfader centre", anchor: "deck_crossfader", member: "fillerCrossfader", value: 0, text: "50%" },
            { tag: "crossfader right", anchor: "deck_crossfader", member: "fillerCrossfader", value: 1, text: "100%" },
            { tag: "fade in", anchor: "deck_fade_in", member: "fillerFadeInSeconds", raw: 2.3, value: 2.5, text: "2.5s" },
        ]
    }

    function test_musicValueTexts(data) {
        const window = openSettings({ settingsPaneIndex: 5 })
        const row = named(window, "settings_anchor_" + data.anchor)
        if (data.raw !== undefined)
            row.commitSliderValue(data.raw, true)
        else
            operatorState[data.member] = data.value
        compare(operatorState[data.member], data.value)
        compare(row.valueText, data.text)
    }

    function test_storedAfterModeShowsOff() {
        const window = openSettings({ settingsPaneIndex: 5, fillerMode: "after" })
        compare(named(window, "settingsChoice_playback_mode").currentText, "off")
    }

    function test_recordingFormat_data() {
        return [
            { tag: "supported", format: "flac", shown: "FLAC", note: "Available" },
            { tag: "planned", format: "mp3", shown: "MP3", note: "Planned" },
            { tag: "unknown", format: "ogg", shown: "FLAC", note: "Available" },
        ]
    }

    function test_recordingFormat(data) {
        operatorState.recording.defaultFormat = data.format
        const window = openSettings({ settingsPaneIndex: 6 })
        compare(named(window, "recordingFormatCombo").currentText, data.shown)
        compare(named(window, "recordingFormatNote").text, data.note)
    }

    function test_recordingControls() {
        const window = openSettings({ settingsPaneIndex: 6 })
        const button = named(window, "recordingStartStopSetting")
        compare([button.text, button.prominent, button.destructive], ["Start Recording", true, false])
        button.clicked()
        compare([button.text, button.prominent, button.destructive], ["Stop Recording", false, true])
        button.clicked()
        named(window, "recordingResetFolder").clicked()
        named(window, "recordingFormatCombo").activated(1)
        const split = named(window, "settings_anchor_split_sources_into_separate_tracks_control")
        split.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(operatorState.takeRecorded(), ["recording.start", "recording.stop", "recording.resetDestinationFolder",
                                               "recording.setDefaultFormat([\"mp3\"])",
                                               "recording.setSplitTracks([true])"])
        compare(named(window, "recordingFormatNote").text, "Planned")
        compare(named(window, "recordingDestinationText").text, "/home/host/Music/Kolo Recordings")
    }
}
