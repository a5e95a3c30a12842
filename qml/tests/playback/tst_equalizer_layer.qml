import QtQuick
import QtTest

PlaybackTestCase {
    name: "EqualizerLayer"

    function eqSurface(properties) {
        operatorState.equalizerVisible = true
        return createSurface(properties)
    }

    function cellOf(surface, band) {
        const column = named(surface, "equalizerBand_" + band)
        return findItem(column, function(node) { return node.radius === 4 && node.clip === true })
    }

    function gainCalls() {
        return operatorState.takeRecorded().filter(function(c) { return c.indexOf("setEqualizerBandGain") === 0 })
    }

    function flushes() {
        return operatorState.takeCalls().filter(function(c) { return c === "flushControlSettings" }).length
    }

    function test_band_labels() {
        const surface = eqSurface()
        const labels = []
        for (let i = 0; i < 15; ++i)
            labels.push(named(named(surface, "equalizerBand_" + i), "bandFrequencyLabel").text)
        compare(labels, ["31.5", "50", "80", "125", "200", "315", "500", "800", "1.25k", "2k", "3.15k", "5k", "8k",
                         "12.5k", "16k"])
        compare(named(surface, "equalizerBand_15"), null)
        compare(named(named(surface, "equalizerBand_0"), "bandGainLabel").text, "0.0")
        compare(named(surface, "equalizerAverage").text, "+0.0 dB AVG")
    }

    function test_bad_gain_entries_read_zero() {
        operatorState.equalizerGains = [null, NaN, "x", undefined, 3]
        const surface = eqSurface()
        for (let i = 0; i < 4; ++i)
            compare(named(named(surface, "equalizerBand_" + i), "bandGainLabel").text, "0.0", "band " + i)
        compare(named(named(surface, "equalizerBand_4"), "bandGainLabel").text, "+3.0")
        compare(named(named(surface, "equalizerBand_9"), "bandGainLabel").text, "0.0", "missing entry")
    }

    function test_press_sets_the_gain_under_the_pointer_data() {
        return [
            { tag: "top", at: 0, gain: 12 },
            { tag: "middle", at: 0.5, gain: 0 },
            { tag: "bottom", at: 1, gain: -12 }
        ]
    }
    function test_press_sets_the_gain_under_the_pointer(data) {
        const surface = eqSurface()
        const cell = cellOf(surface, 3)
        const y = Math.min(cell.height - 1, Math.round(data.at * cell.height))
        mouseClick(cell, cell.width / 2, y)
        const calls = gainCalls()
        compare(calls.length, 1)
        const args = JSON.parse(calls[0].slice("setEqualizerBandGain(".length, -1))
        compare(args[0], 3)
        fuzzyCompare(args[1], data.gain, 0.5)
        compare(flushes(), 1, "release writes the settings")
    }

    function test_drag_across_the_row_sets_every_band() {
        const surface = eqSurface()
        const row = named(surface, "equalizerBandRow")
        const first = cellOf(surface, 0)
        const y = first.height / 4
        mousePress(first, 1, y)
        const start = first.mapToItem(row, 1, y)
        for (let x = start.x; x <= row.width + 30; x += 10)
            mouseMove(first, first.mapFromItem(row, x, start.y).x, y)
        mouseMove(first, first.mapFromItem(row, -40, start.y).x, -500)
        mouseRelease(first, first.mapFromItem(row, -40, start.y).x, -500)
        const bands = {}
        const calls = gainCalls()
        calls.forEach(function(call) {
            const args = JSON.parse(call.slice("setEqualizerBandGain(".length, -1))
            verify(args[0] >= 0 && args[0] <= 14, call)
            verify(args[1] >= -12 && args[1] <= 12, call)
            bands[args[0]] = true
        })
        compare(Object.keys(bands).length, 15, calls)
        compare(calls[calls.length - 1], "setEqualizerBandGain([0,12])", "beyond the row's start, above the top")
        compare(flushes(), 1)
    }

    function test_double_click_flattens_the_band() {
        operatorState.equalizerGains = [0, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
        const surface = eqSurface()
        const cell = cellOf(surface, 2)
        mouseDoubleClickSequence(cell, cell.width / 2, 5)
        const calls = gainCalls()
        compare(calls[calls.length - 1], "setEqualizerBandGain([2,0])")
    }

    function test_live_colours_data() {
        return [
            { tag: "own hue", level: 0.62, expected: "hue" },
            { tag: "warm", level: 0.63, expected: "#ffd84d" },
            { tag: "hot", level: 0.83, expected: "#ff5f4a" }
        ]
    }
    function test_live_colours(data) {
        const surface = eqSurface()
        const colour = surface.eqLiveColor(4, data.level)
        if (data.expected === "hue")
            sameColor(colour, Qt.hsla(surface.eqBandHue(4), 0.96, 0.662, 1))
        else
            sameColor(colour, data.expected)
    }

    function test_level_bars() {
        operatorState.equalizerMeterLevels = [0, 2, 0.5]
        const surface = eqSurface()
        const bar = function(band) { return named(named(surface, "equalizerBand_" + band), "bandLevelBar") }
        compare(bar(0).height, 1, "silence keeps a hairline")
        compare(bar(1).height, cellOf(surface, 1).height, "above 1 fills the cell and no more")
        fuzzyCompare(bar(2).height, cellOf(surface, 2).height / 2, 0.01)
    }

    function test_compare_markers_only_when_expanded() {
        const surface = eqSurface({ expanded: true })
        const marker = named(named(surface, "equalizerBand_0"), "bandCompareMarker")
        verify(!marker.visible)
        compare(named(surface, "compareStatus").text, "A empty")
        surface.storeCompareGains()
        verify(marker.visible)
        compare(named(surface, "compareStatus").text, "A stored")
        surface.expanded = false
        verify(!marker.visible)
        surface.expanded = true
        verify(marker.visible)
    }

    function test_tools_and_presets_panel_only_when_expanded() {
        const surface = eqSurface()
        verify(!named(surface, "eqPresetRail").visible)
        verify(!named(surface, "equalizerToolsPanel").visible)
        surface.expanded = true
        verify(named(surface, "eqPresetRail").visible)
        verify(named(surface, "equalizerToolsPanel").visible)
    }

    function test_lock_box_writes_the_state() {
        const surface = eqSurface()
        const lock = named(surface, "equalizerLockBox")
        clickCentre(lock)
        verify(operatorState.equalizerBandsLocked)
        operatorState.equalizerBandsLocked = false
        verify(!lock.checked)
    }
}
