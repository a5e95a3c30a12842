import QtQuick
import QtTest
import "../../playback/EqualizerCurves.js" as Curves

TestCase {
    name: "EqualizerCurves"

    function flat() { return [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0] }

    function setAt(gains, index, value) {
        const copy = gains.slice()
        copy[index] = value
        return copy
    }

    function test_snapping_data() {
        return [
            { tag: "tie down toward +inf", value: -1.25, expected: -1 },
            { tag: "tie up", value: 1.25, expected: 1.5 },
            { tag: "near quarter", value: 0.24, expected: 0 },
            { tag: "whole", value: -3, expected: -3 }
        ]
    }
    function test_snapping(data) {
        compare(Curves.snap(data.value), data.expected)
    }

    function test_numbers_read_bad_entries_as_zero() {
        compare(Curves.numbers([1.5, null, undefined, NaN, "x", "2", false], 8), [1.5, 0, 0, 0, 0, 2, 0, 0])
        compare(Curves.average([2, null, "4"]), 2)
        compare(Curves.average([]), 0)
    }

    function test_curve_tools_data() {
        return [
            { tag: "smooth flat", result: Curves.smooth(flat()), expected: flat() },
            { tag: "smooth single raised band",
              result: Curves.smooth(setAt(flat(), 7, 4)).slice(6, 9), expected: [1, 2, 1] },
            { tag: "smooth end band repeats itself",
              result: Curves.smooth(setAt(flat(), 0, 4)).slice(0, 2), expected: [3, 1] },
            { tag: "normalize", result: Curves.normalize([2, 4, 6], 4), expected: [-2, 0, 2] },
            { tag: "normalize clamps", result: Curves.normalize([12, -12], -6), expected: [12, -6] },
            { tag: "tilt brighter on flat",
              result: [0, 7, 14].map(function(i) { return Curves.tilt(flat(), 3)[i] }), expected: [-1.5, 0, 1.5] },
            { tag: "tilt clamps the top band", result: Curves.tilt(setAt(flat(), 14, 11.5), 3)[14], expected: 12 },
            { tag: "adjust range only inside",
              result: Curves.adjustRange([0, 11.5, 0, -12], 1, 3, 1), expected: [0, 12, 1, -11] },
            { tag: "reset range", result: Curves.resetRange([3, 3, 3, 3], 1, 2), expected: [3, 0, 0, 3] }
        ]
    }
    function test_curve_tools(data) {
        compare(data.result, data.expected)
    }

    function test_tame_data() {
        const loudTop = setAt(flat(), 14, 1)
        return [
            { tag: "flat and silent cuts band 5", levels: flat(), gains: flat(),
              expected: [0, 0, 0, 0, -1, -2.5, -1, 0, 0, 0, 0, 0, 0, 0, 0] },
            { tag: "loudest last band takes both cuts", levels: loudTop, gains: flat(),
              expected: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -3.5] },
            { tag: "low bands never chosen", levels: setAt(flat(), 2, 1), gains: flat(),
              expected: [0, 0, 0, 0, -1, -2.5, -1, 0, 0, 0, 0, 0, 0, 0, 0] },
            { tag: "positive gain breaks a tie", levels: flat(), gains: setAt(flat(), 8, 2),
              expected: [0, 0, 0, 0, 0, 0, 0, -1, -0.5, -1, 0, 0, 0, 0, 0] },
            { tag: "floor at -12", levels: flat(), gains: setAt(flat(), 5, -11),
              expected: [0, 0, 0, 0, -1, -12, -1, 0, 0, 0, 0, 0, 0, 0, 0] }
        ]
    }
    function test_tame(data) {
        compare(Curves.tameHotspot(data.gains, data.levels), data.expected)
    }

    function presetItems(count) {
        const items = []
        for (let i = 0; i < count; ++i)
            items.push({ name: "P" + i, gains: flat() })
        return items
    }

    function test_parse_custom_presets_data() {
        const longName = "abcdefghijklmnopqrstuvwxyz0123"
        return [
            { tag: "empty list", text: "[]", names: ["Default profile"] },
            { tag: "empty text", text: "", names: ["Default profile"] },
            { tag: "ten items keep the first eight with the default in front",
              text: JSON.stringify(presetItems(10)),
              names: ["Default profile", "P1", "P2", "P3", "P4", "P5", "P6", "P7"] },
            { tag: "long name cut", text: JSON.stringify([{ name: longName, gains: flat() }]),
              names: ["Default profile", longName.slice(0, 24)] },
            { tag: "unusable items dropped",
              text: JSON.stringify([null, { name: "  " , gains: flat() }, { name: "Short", gains: [1, 2] },
                                    { gains: flat() }, { name: " Kept ", gains: flat() }]),
              names: ["Default profile", "Kept"] },
            { tag: "duplicates kept", text: JSON.stringify([{ name: "A", gains: flat() }, { name: "A", gains: flat() }]),
              names: ["Default profile", "A", "A"] },
            { tag: "default profile kept in place",
              text: JSON.stringify([{ name: "A", gains: flat() }, { name: "Default profile", gains: flat() }]),
              names: ["A", "Default profile"] }
        ]
    }
    function test_parse_custom_presets(data) {
        const rows = Curves.parseCustomPresets(data.text, 15)
        compare(rows.map(function(row) { return row.name }), data.names)
        verify(rows.length <= 8)
    }

    function test_parse_clamps_and_snaps_gains() {
        const gains = setAt(setAt(setAt(flat(), 0, 20), 1, -30), 2, -1.25)
        const rows = Curves.parseCustomPresets(JSON.stringify([{ name: "Loud", gains: gains.concat([5, 5]) }]), 15)
        compare(rows[1].gains.slice(0, 3), [12, -12, -1])
        compare(rows[1].gains.length, 15)
    }

    function test_parse_refuses_what_is_not_a_list() {
        for (const text of ["null", "{"]) {
            let failed = false
            try {
                Curves.parseCustomPresets(text, 15)
            } catch (error) {
                failed = true
            }
            verify(failed, text)
        }
    }

    function test_surrogate_pair_is_not_split() {
        const name = "a".repeat(23) + "\uD83C\uDFA4"
        compare(Curves.presetName(name), "a".repeat(23))
    }

    function test_serialized_default_list() {
        compare(Curves.serializeCustomPresets([Curves.defaultProfile()]),
                '[{"name":"Default profile","gains":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}]')
    }

    function test_save_rename_delete() {
        const rows = [{ name: "Default profile", gains: flat() }, { name: "A", gains: flat() }]
        const saved = Curves.savePreset(rows, "A", setAt(flat(), 0, 3))
        compare(saved.map(function(row) { return row.name }), ["Default profile", "A"])
        compare(saved[1].gains[0], 3)

        let full = rows
        for (let i = 0; i < 7; ++i)
            full = Curves.savePreset(full, "N" + i, flat())
        compare(full.length, 8)
        compare(full[0].name, "A", "a ninth save drops the first row")

        const renamed = Curves.renamePreset(saved, "A", "Default profile")
        compare(renamed.length, 1, "the other row of that name gives way")
        compare(renamed[0].gains[0], 3)
        compare(Curves.renamePreset(saved, "A", "A"), null)
        compare(Curves.renamePreset(saved, "Gone", "B"), null)
        compare(Curves.deletePreset(saved, "A").length, 1)
    }

    function test_band_row_geometry() {
        // 15 cells of 20 with gaps of 2: stride 22.
        const width = 15 * 20 + 14 * 2
        compare(Curves.bandIndexAt(0, width, 2, 15), 0)
        compare(Curves.bandIndexAt(21, width, 2, 15), 0, "a gap belongs to the band on its left")
        compare(Curves.bandIndexAt(22, width, 2, 15), 1)
        compare(Curves.bandIndexAt(-50, width, 2, 15), 0)
        compare(Curves.bandIndexAt(width + 50, width, 2, 15), 14)
        // Cell from 15 to 15 + 100 in a row of 130.
        compare(Curves.gainAt(15, 130), 12)
        compare(Curves.gainAt(65, 130), 0)
        compare(Curves.gainAt(115, 130), -12)
        compare(Curves.gainAt(-40, 130), 12)
        compare(Curves.gainAt(400, 130), -12)
        compare(Curves.handleY(12, 3, 100), 0)
        compare(Curves.handleY(-12, 3, 100), 97)
        compare(Curves.handleY(0, 2, 100), 49)
    }

    function test_labels() {
        compare([31.5, 50, 1250, 2000, 3150, 12500, 16000].map(Curves.frequencyLabel),
                ["31.5", "50", "1.25k", "2k", "3.15k", "12.5k", "16k"])
        compare([3.5, 0, -2].map(Curves.gainLabel), ["+3.5", "0.0", "-2.0"])
    }
}
