import QtQuick
import QtTest
import "qrc:/qt/qml/KoloQtQuick/qml/music/MusicRules.js" as MusicRules

TestCase {
    name: "MusicRules"

    function test_trackTime_data() {
        return [
            { tag: "zero", ms: 0, text: "0:00" },
            { tag: "one minute five", ms: 65000, text: "1:05" },
            { tag: "minutes are not limited", ms: 4530000, text: "75:30" },
            { tag: "negative", ms: -5000, text: "0:00" },
            { tag: "NaN", ms: NaN, text: "0:00" },
            { tag: "part of a second", ms: 59999, text: "0:59" },
        ]
    }
    function test_trackTime(data) { compare(MusicRules.formatTrackTime(data.ms), data.text) }

    function test_trackTitles_data() {
        return [
            { tag: "last extension only", path: "/m/Song.Live.mp3", title: "Song.Live" },
            { tag: "backslash", path: "a\\b.mp3", title: "b" },
            { tag: "no dot", path: "/m/Song", title: "Song" },
            { tag: "only an extension", path: "/m/.mp3", title: "" },
            { tag: "trailing dot kept", path: "/m/Song.", title: "Song." },
            { tag: "long title kept whole", path: "/m/" + "x".repeat(300) + ".mp3", title: "x".repeat(300) },
        ]
    }
    function test_trackTitles(data) { compare(MusicRules.trackTitle(data.path), data.title) }

    function test_modes_data() {
        return [
            { tag: "off", mode: "off", label: "Off", icon: "[]", next: "continuous", sheet: 0 },
            { tag: "continuous", mode: "continuous", label: "Continuous", icon: "\u221E", next: "between", sheet: 3 },
            { tag: "between", mode: "between", label: "Between", icon: "\u21E5", next: "after", sheet: 2 },
            { tag: "after", mode: "after", label: "After", icon: "\u21AA", next: "off", sheet: 0 },
            { tag: "manual shows as After", mode: "manual", label: "After", icon: "\u21AA", next: "off", sheet: 1 },
            { tag: "unknown", mode: "loud", label: "Loud", icon: "\u21AA", next: "off", sheet: 0 },
        ]
    }
    function test_modes(data) {
        compare(MusicRules.modeLabel(data.mode), data.label)
        compare(MusicRules.modeIcon(data.mode), data.icon)
        compare(MusicRules.nextFillerMode(data.mode), data.next)
        compare(MusicRules.settingsModeIndex(data.mode), data.sheet)
    }

    function test_deckViewMode_data() {
        return [
            { tag: "equaliser off", show: false, a: true, b: false, mode: "dual", label: "A+B" },
            { tag: "deck A", show: true, a: true, b: false, mode: "aEq", label: "A+EQ" },
            { tag: "deck B", show: true, a: false, b: true, mode: "bEq", label: "EQ+B" },
            { tag: "both visible", show: true, a: true, b: true, mode: "dual", label: "A+B" },
            { tag: "neither", show: true, a: false, b: false, mode: "dual", label: "A+B" },
        ]
    }
    function test_deckViewMode(data) {
        const mode = MusicRules.deckViewMode(data.show, data.a, data.b)
        compare(mode, data.mode)
        compare(MusicRules.deckViewModeLabel(mode), data.label)
    }

    function test_faders_data() {
        return [
            { tag: "linear centre", x: 0, curve: "linear", a: 0.5, b: 0.5 },
            { tag: "power centre", x: 0, curve: "equalPower", a: 0.7071, b: 0.7071 },
            { tag: "linear full A", x: -1, curve: "linear", a: 1, b: 0 },
            { tag: "power full A", x: -1, curve: "equalPower", a: 1, b: 0 },
            { tag: "clamped beyond B", x: 3, curve: "linear", a: 0, b: 1 },
            { tag: "NaN is the centre", x: NaN, curve: "linear", a: 0.5, b: 0.5 },
        ]
    }
    function test_faders(data) {
        const f = MusicRules.faders(MusicRules.crossfadePosition(data.x), data.curve)
        fuzzyCompare(f[0], data.a, 0.0001)
        fuzzyCompare(f[1], data.b, 0.0001)
    }

    function test_clickSelection_data() {
        return [
            { tag: "shift without anchor selects the row", rows: [], anchor: -1, index: 3, shift: true, ctrl: false,
              result: [3], newAnchor: 3 },
            { tag: "shift from 5 to 2", rows: [5], anchor: 5, index: 2, shift: true, ctrl: false,
              result: [2, 3, 4, 5], newAnchor: 5 },
            { tag: "shift wins over control", rows: [5], anchor: 5, index: 7, shift: true, ctrl: true,
              result: [5, 6, 7], newAnchor: 5 },
            { tag: "control deselects and moves the anchor", rows: [1, 4], anchor: 1, index: 4, shift: false,
              ctrl: true, result: [1], newAnchor: 4 },
            { tag: "control appends", rows: [1], anchor: 1, index: 6, shift: false, ctrl: true,
              result: [1, 6], newAnchor: 6 },
            { tag: "shift without anchor with control toggles", rows: [2], anchor: -1, index: 2, shift: true,
              ctrl: true, result: [], newAnchor: 2 },
            { tag: "plain click", rows: [1, 2], anchor: 1, index: 8, shift: false, ctrl: false,
              result: [8], newAnchor: 8 },
        ]
    }
    function test_clickSelection(data) {
        const choice = MusicRules.clickSelection(data.rows, data.anchor, data.index, data.shift, data.ctrl)
        compare(choice.rows, data.result)
        compare(choice.anchor, data.newAnchor)
    }

    function test_selectionSetSkipsBadRows() {
        compare(MusicRules.selectionSet([2, "3", -1, "x", null]), { 2: true, 3: true, 0: true })
    }

    function test_droppedRows_data() {
        return [
            { tag: "own upper half", s: 2, t: 2, editor: true, row: -1 },
            { tag: "next row's upper half in the editor", s: 2, t: 3, editor: true, row: -1 },
            { tag: "row 0 on the lower half of row 3", s: 0, t: 4, editor: true, row: 3 },
            { tag: "row 5 on the upper half of row 1", s: 5, t: 1, editor: true, row: 1 },
            { tag: "no source", s: -1, t: 1, editor: true, row: -1 },
            { tag: "mini: just above the next row", s: 2, t: 3, editor: false, row: -1 },
            { tag: "mini: down lands above the target", s: 0, t: 3, editor: false, row: 2 },
            { tag: "mini: up", s: 4, t: 1, editor: false, row: 1 },
        ]
    }
    function test_droppedRows(data) { compare(MusicRules.droppedTrackRow(data.s, data.t, data.editor), data.row) }

    function test_equaliserPointer_data() {
        return [
            { tag: "top dead band", y: 5, gain: 12 },
            { tag: "bottom dead band", y: 196, gain: -12 },
            { tag: "half-way", y: 100, gain: 0 },
            { tag: "half steps", y: 11 + 178 * 0.27, gain: 5.5 },
            { tag: "above the row", y: -40, gain: 12 },
            { tag: "below the row", y: 400, gain: -12 },
        ]
    }
    function test_equaliserPointer(data) { compare(MusicRules.gainAt(data.y, 200), data.gain) }

    function test_bandIndex_data() {
        return [
            { tag: "first", x: 0, band: 0 },
            { tag: "left of the row", x: -30, band: 0 },
            { tag: "second cell", x: 64, band: 1 },
            { tag: "right of the row", x: 900, band: 4 },
        ]
    }
    function test_bandIndex(data) { compare(MusicRules.bandIndexAt(data.x, 300, 5), data.band) }

    function test_frequencyLabels_data() {
        return [
            { tag: "1k", f: 1000, text: "1k" },
            { tag: "2.5k", f: 2500, text: "2.5k" },
            { tag: "16k", f: 16000, text: "16k" },
            { tag: "62.5", f: 62.5, text: "62.5" },
        ]
    }
    function test_frequencyLabels(data) { compare(MusicRules.frequencyLabel(data.f), data.text) }

    function test_gainEntries() {
        compare(MusicRules.entryOf([3, null, NaN, "x"], 0), 3)
        compare(MusicRules.entryOf([3, null, NaN, "x"], 1), 0)
        compare(MusicRules.entryOf([3, null, NaN, "x"], 2), 0)
        compare(MusicRules.entryOf([3, null, NaN, "x"], 3), 0)
        compare(MusicRules.entryOf([3], 7), 0)
        compare(MusicRules.entryOf(undefined, 0), 0)
    }

    function test_bandHues() {
        compare(MusicRules.bandHue(0, 15), 0.62)
        fuzzyCompare(MusicRules.bandHue(14, 15), -0.10, 1e-9)
        compare(MusicRules.bandHue(0, 1), 0.62)
    }
}
