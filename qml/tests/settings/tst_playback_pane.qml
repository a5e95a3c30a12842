import QtQuick
import QtTest

SettingsCase {
    name: "SettingsPlaybackPane"

    function openPlayback(members) {
        return openSettings(Object.assign({ settingsPaneIndex: 4 }, members || {}))
    }

    function test_keyText_data() {
        return [
            { tag: "up", key: 3, text: "+3 semitones", down: true, up: true },
            { tag: "down", key: -2, text: "-2 semitones", down: true, up: true },
            { tag: "none", key: 0, text: "0 semitones", down: true, up: true },
            { tag: "top", key: 6, text: "+6 semitones", down: true, up: false },
            { tag: "bottom", key: -6, text: "-6 semitones", down: false, up: true },
        ]
    }

    function test_keyText(data) {
        const window = openPlayback({ playbackKeySemitones: data.key })
        compare(named(window, "keyShiftText").text, data.text)
        compare(named(window, "keyDownButton").enabled, data.down)
        compare(named(window, "keyUpButton").enabled, data.up)
    }

    function test_tempoStepsAndReset() {
        const window = openPlayback()
        const row = named(window, "settings_anchor_playback_tempo")
        row.commitSliderValue(1.03, true)
        compare(operatorState.playbackTempo.toFixed(2), "1.05")
        compare(row.valueText, "1.05x")
        named(window, "keyUpButton").clicked()
        compare(operatorState.playbackKeySemitones, 1)
        named(window, "playbackAdjustmentsReset").clicked()
        compare(row.valueText, "1.00x")
        compare(named(window, "keyShiftText").text, "0 semitones")
    }

    function test_choices_data() {
        return [
            { tag: "unknown protection", members: { startStopProtection: "tripleClick" },
              combo: "settingsChoice_play_stop_protection", shown: "none", choose: 2,
              check: s => s.startStopProtection === "doubleClick" },
            { tag: "move after start", members: { moveSingerToBottomWhenLive: true },
              combo: "settingsChoice_move_singer_after", shown: "playbackStarts", choose: 0,
              check: s => s.moveSingerToBottomWhenLive === false },
        ]
    }

    function test_choices(data) {
        const window = openPlayback(data.members)
        const combo = named(window, data.combo)
        compare(combo.currentText, data.shown)
        combo.activated(data.choose)
        verify(data.check(operatorState))
    }

    function test_fadeRowsFollowCrossfade() {
        const window = openPlayback({ crossfadeEnabled: false })
        const intro = named(window, "settingsSpin_introFadeSeconds")
        verify(!intro.enabled)
        const box = named(window, "settingsCheck_crossfadeEnabled")
        box.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(operatorState.crossfadeEnabled, true)
        verify(intro.enabled)
        compare(intro.value, 2, "values kept")
        intro.forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(operatorState.introFadeSeconds, 3)
    }

    function test_startupVolumeKeepsItsOwnName() {
        const window = openPlayback()
        const row = named(window, "masterVolumeAtStartupSetting")
        compare(row.label, "Startup karaoke volume")
        row.commitSliderValue(0.25, true)
        compare(operatorState.masterVolumeAtStartup, 0.25)
        compare(row.valueText, "25%")
    }
}
