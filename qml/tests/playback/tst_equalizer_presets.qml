import QtQuick
import QtTest

PlaybackTestCase {
    name: "EqualizerPresets"

    readonly property string flatDefault: '[{"name":"Default profile","gains":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}]'

    function names(surface) {
        return surface.customEqPresets.map(function(row) { return row.name })
    }

    function flat() { return [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0] }

    // The surface loads on creation; a case writes the stored text and
    // loads again.
    function loaded(text) {
        const surface = createSurface()
        surface.selectedCustomEqPreset = ""
        surface.eqPresetSettings.customPresetsJson = text
        surface.loadCustomEqPresets()
        return surface
    }

    function test_load_data() {
        const ten = []
        for (let i = 0; i < 10; ++i)
            ten.push({ name: "P" + i, gains: flat() })
        return [
            { tag: "empty list", text: "[]", names: ["Default profile"], selected: "Default profile" },
            { tag: "json null", text: "null", names: ["Default profile"], selected: "Default profile" },
            { tag: "broken json", text: "{", names: ["Default profile"], selected: "Default profile" },
            { tag: "ten items", text: JSON.stringify(ten), selected: "Default profile",
              names: ["Default profile", "P1", "P2", "P3", "P4", "P5", "P6", "P7"] }
        ]
    }
    function test_load(data) {
        const surface = loaded(data.text)
        compare(names(surface), data.names)
        compare(surface.selectedCustomEqPreset, data.selected)
        compare(surface.eqPresetSettings.customPresetsJson,
                JSON.stringify(surface.customEqPresets), "rewritten in the cleaned form")
        if (data.names.length === 1)
            compare(surface.eqPresetSettings.customPresetsJson, flatDefault)
    }

    function test_broken_text_resets_the_selection() {
        const surface = createSurface()
        surface.selectedCustomEqPreset = "Mine"
        surface.eqPresetSettings.customPresetsJson = "{"
        surface.loadCustomEqPresets()
        compare(surface.selectedCustomEqPreset, "Default profile")
    }

    function test_loading_leaves_the_equaliser_alone() {
        loaded(JSON.stringify([{ name: "Loud", gains: [20, -30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0] }]))
        compare(operatorState.takeRecorded(), [])
    }

    function test_apply_writes_every_band_and_flushes_once() {
        const surface = createSurface()
        operatorState.takeCalls()
        surface.applyPresetGains(surface.eqPresetRows[1].gains)
        const calls = operatorState.takeRecorded()
        compare(calls.length, 15)
        compare(calls[0], "setEqualizerBandGain([0,-2])")
        compare(calls[14], "setEqualizerBandGain([14,-2])")
        compare(operatorState.takeCalls().filter(function(c) { return c === "flushControlSettings" }).length, 1)
    }

    function test_swap_alternates_two_curves() {
        const surface = createSurface()
        surface.swapCompareGains()
        compare(surface.eqCompareGains, flat(), "the first press only stores A")
        compare(operatorState.takeRecorded(), [])
        surface.applyPresetGains(surface.eqPresetRows[4].gains)
        const b = surface.currentEqualizerGains()
        surface.swapCompareGains()
        compare(surface.currentEqualizerGains(), flat())
        compare(surface.eqCompareGains, b)
        surface.swapCompareGains()
        compare(surface.currentEqualizerGains(), b)
    }

    function test_save_rename_delete() {
        const surface = loaded("[]")
        surface.applyPresetGains(surface.eqPresetRows[3].gains)
        surface.saveCustomEqPreset("  Room  ")
        compare(names(surface), ["Default profile", "Room"])
        compare(surface.selectedCustomEqPreset, "Room")
        compare(JSON.parse(surface.eqPresetSettings.customPresetsJson)[1].gains[0], 2)

        surface.saveCustomEqPreset("   ")
        compare(names(surface), ["Default profile", "Room"], "a blank name saves nothing")

        surface.renameCustomEqPreset("Room", " Room ")
        compare(names(surface), ["Default profile", "Room"], "its own name with spaces changes nothing")
        surface.renameCustomEqPreset("Room", "Default profile")
        compare(names(surface), ["Default profile"], "the other row of that name gives way")
        compare(surface.customEqPresets[0].gains[0], 2, "the renamed preset keeps its gains")

        surface.deleteCustomEqPreset("Default profile")
        compare(names(surface), [])
        compare(surface.selectedCustomEqPreset, "")
        compare(surface.eqPresetSettings.customPresetsJson, "[]")
    }

    function test_ninth_save_drops_the_first_row() {
        const surface = loaded("[]")
        for (let i = 1; i <= 8; ++i)
            surface.saveCustomEqPreset("P" + i)
        compare(surface.customEqPresets.length, 8)
        compare(names(surface)[0], "P1", "the default profile standing first went")
        surface.eqPresetSettings.customPresetsJson = JSON.stringify(surface.customEqPresets)
        surface.loadCustomEqPresets()
        compare(surface.customEqPresets.length, 8, "still eight after the default comes back")
        compare(names(surface)[0], "Default profile")
        compare(names(surface)[7], "P8", "the newest save stays")
    }

    function test_rail_load_button_applies_and_names() {
        const surface = loaded(JSON.stringify([{ name: "Bright", gains: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4] }]))
        surface.expanded = true
        operatorState.equalizerVisible = true
        const list = named(surface, "customEqPresetList")
        tryVerify(function() { return list.count === 2 })
        const loadButton = findAll(list, function(node) { return node.text === "Load" && node.commandText === "Load" })[1]
        clickCentre(loadButton)
        compare(surface.selectedCustomEqPreset, "Bright")
        compare(named(surface, "customPresetName").text, "Bright")
        compare(operatorState.equalizerGains[14], 4)
        compare(named(surface, "customPresetCount").text, "2/8")
    }
}
