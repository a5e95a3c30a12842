import QtQuick
import QtTest

PlaybackTestCase {
    name: "KaraokeControlPane"

    function readySurface(extra) {
        Object.assign(operatorState, { selectedSingerReadyForPlayback: true, selectedSingerHasQueuedSong: true,
                                       selectedSingerPreviewTitle: "Song" }, extra || {})
        return createSurface()
    }

    function button(surface, name) { return named(surface, name) }

    function test_primary_button_data() {
        return [
            { tag: "stopped with a title", status: "stopped", title: "Song", text: "START: Song" },
            { tag: "paused", status: "paused", title: "Song", text: "STOP: Song" },
            { tag: "playing", status: "playing", title: "Song", text: "STOP: Song" },
            { tag: "no title", status: "stopped", title: "", text: "LOAD NEXT SONG" }
        ]
    }
    function test_primary_button(data) {
        Object.assign(operatorState, { playbackStatus: data.status, currentPath: "/m/a.mp3",
                                       selectedSingerReadyForPlayback: true,
                                       selectedSingerPreviewTitle: data.title, currentTitle: data.title })
        const primary = named(createSurface(), "karaokePrimaryPlaybackButton")
        compare(primary.commandText, data.text)
        clickCentre(primary)
        compare(operatorState.takeRecorded(), ["activatePrimaryPlaybackControl"])
    }

    function test_nothing_ready_disables_every_control() {
        const surface = createSurface()
        const primary = named(surface, "karaokePrimaryPlaybackButton")
        verify(!primary.enabled)
        sameColor(primary.customTextColor, operatorState.textSecondaryColor, "secondary text")
        sameColor(primary.customFaceColor, operatorState.sunkenSurfaceColor, "sunken face")
        const steppers = findAll(surface, function(node) {
            return node.objectName !== undefined && (node.text === "-" || node.text === "+") && node.tabStyle === true
        })
        compare(steppers.length, 6)
        steppers.forEach(function(stepper) { verify(!stepper.enabled) })
    }

    function stepper(surface, valueName, text) {
        const row = named(surface, valueName).parent
        return findItem(row, function(node) { return node.text === text && node.tabStyle === true })
    }

    function test_tempo_steps_data() {
        return [
            { tag: "down from 0.95", tempo: 0.95, sign: "-", expected: 0.9 },
            { tag: "up from 1.45", tempo: 1.45, sign: "+", expected: 1.5 },
            { tag: "up from 1.0", tempo: 1.0, sign: "+", expected: 1.05 }
        ]
    }
    function test_tempo_steps(data) {
        const surface = readySurface({ playbackTempo: data.tempo })
        clickCentre(stepper(surface, "tempoResetValue", data.sign))
        compare(operatorState.playbackTempo, data.expected)
    }

    function test_bounds_disable_the_steppers_data() {
        return [
            { tag: "slowest", state: { playbackTempo: 0.5 }, value: "tempoResetValue", minus: false, plus: true, text: "0.50x" },
            { tag: "fastest", state: { playbackTempo: 1.5 }, value: "tempoResetValue", minus: true, plus: false, text: "1.50x" },
            { tag: "key top", state: { playbackKeySemitones: 6 }, value: "keyResetValue", minus: true, plus: false, text: "+6" },
            { tag: "key below", state: { playbackKeySemitones: -3 }, value: "keyResetValue", minus: true, plus: true, text: "-3" },
            { tag: "key zero", state: { playbackKeySemitones: 0 }, value: "keyResetValue", minus: true, plus: true, text: "0" },
            { tag: "sync later", state: { lyricsSyncMilliseconds: 250, selectedSingerPreviewCdgPath: "/m/a.cdg" },
              value: "syncResetValue", minus: true, plus: true, text: "+0.25s" },
            { tag: "sync earlier", state: { lyricsSyncMilliseconds: -1500, selectedSingerPreviewCdgPath: "/m/a.cdg" },
              value: "syncResetValue", minus: true, plus: true, text: "-1.50s" },
            { tag: "sync at limit", state: { lyricsSyncMilliseconds: -5000, selectedSingerPreviewCdgPath: "/m/a.cdg" },
              value: "syncResetValue", minus: false, plus: true, text: "-5.00s" },
            { tag: "sync without cdg", state: { lyricsSyncMilliseconds: 250 },
              value: "syncResetValue", minus: false, plus: false, text: "+0.25s" }
        ]
    }
    function test_bounds_disable_the_steppers(data) {
        const surface = readySurface(data.state)
        compare(named(surface, data.value).text, data.text)
        compare(stepper(surface, data.value, "-").enabled, data.minus, "minus")
        compare(stepper(surface, data.value, "+").enabled, data.plus, "plus")
    }

    function test_sync_minus_shows_lyrics_later() {
        const surface = readySurface({ selectedSingerPreviewCdgPath: "/m/a.cdg" })
        const minus = named(surface, "lyricsSyncMinus")
        compare(minus.helpText, "Show CDG lyrics later by 50 ms.")
        clickCentre(minus)
        compare(operatorState.lyricsSyncMilliseconds, -50)
        clickCentre(named(surface, "lyricsSyncPlus"))
        clickCentre(named(surface, "lyricsSyncPlus"))
        compare(operatorState.lyricsSyncMilliseconds, 50)
    }

    function test_double_click_resets() {
        const surface = readySurface({ playbackTempo: 1.25, playbackKeySemitones: 3, lyricsSyncMilliseconds: 300,
                                       selectedSingerPreviewCdgPath: "/m/a.cdg" })
        for (const name of ["tempoResetValue", "keyResetValue", "syncResetValue"]) {
            const value = named(surface, name)
            mouseDoubleClickSequence(value, value.width / 2, value.height / 2)
        }
        compare(operatorState.playbackTempo, 1)
        compare(named(surface, "tempoResetValue").text, "1.00x")
        compare(operatorState.playbackKeySemitones, 0)
        compare(operatorState.lyricsSyncMilliseconds, 0)
    }

    function test_sync_reset_needs_a_cdg_song() {
        const surface = readySurface({ lyricsSyncMilliseconds: 300 })
        const value = named(surface, "syncResetValue")
        mouseDoubleClickSequence(value, value.width / 2, value.height / 2)
        compare(operatorState.lyricsSyncMilliseconds, 300)
    }

    function test_embedded_lyric_chooser() {
        const surface = readySurface()
        const chooser = named(surface, "embeddedLyricSelector")
        verify(!chooser.visible, "no embedded lyrics, no chooser")
        operatorState.embeddedLyricChoices = [{ label: "English" }, { label: "Deutsch" }]
        verify(chooser.visible)
        chooser.activated(1)
        compare(chooser.currentIndex, 1)
        operatorState.refuseLyricChoice = true
        chooser.currentIndex = 0
        chooser.activated(0)
        compare(operatorState.takeRecorded(), ["selectEmbeddedLyricChoice(1)", "selectEmbeddedLyricChoice(0)"])
        compare(chooser.currentIndex, 1, "a refused choice shows the state's choice again")
        operatorState.embeddedLyricChoice = 0
        compare(chooser.currentIndex, 0, "bound again after the activation")
    }

    function test_time_left_readout() {
        const surface = readySurface({ selectedSingerPreviewDurationMilliseconds: 185000 })
        const readout = named(surface, "timeLeftReadout")
        compare(readout.text, "-3:05")
        compare(readout.parent.Accessible.name, "Time left -3:05")
        operatorState.selectedSingerPreviewDurationMilliseconds = 0
        compare(readout.parent.Accessible.name, "Time left unknown")
    }
}
