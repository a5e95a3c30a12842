import QtQuick
import QtTest
import KoloQtQuick

TestCase {
    name: "AudienceMessageRules"

    function test_snapping_data() {
        return [
            { tag: "near the start edge", value: 16, size: 100, extent: 1000, snapped: 0 },
            { tag: "near the far edge", value: 885, size: 100, extent: 1000, snapped: 900 },
            { tag: "onto the half guide", value: 440, size: 100, extent: 1000, snapped: 450 },
            { tag: "too far from any guide", value: 300, size: 100, extent: 1000, snapped: 300 },
            { tag: "edge before a guide", value: 10, size: 40, extent: 100, snapped: 0 },
            { tag: "tie goes to the earlier guide", value: 32.5, size: 10, extent: 100, snapped: 20 },
            { tag: "card wider than the area", value: 50, size: 300, extent: 200, snapped: 0 },
        ]
    }
    function test_snapping(data) {
        compare(AudienceMessageRules.snappedTopLeft(data.value, data.size, data.extent), data.snapped)
    }

    function test_card_width() {
        compare(AudienceMessageRules.cardWidth("Hi", 40, 1920), 260)
        compare(AudienceMessageRules.cardWidth("x".repeat(50), 40, 1920), 50 * 40 * 0.58 + 52)
        compare(AudienceMessageRules.cardWidth("x".repeat(10000), 40, 1920), 1896)
        compare(AudienceMessageRules.cardWidth("x".repeat(100), 40, 100), 120)
    }

    function test_keypad_nudges_data() {
        return [
            { tag: "keypad 4", key: Qt.Key_4, modifiers: Qt.KeypadModifier, delta: { x: -10, y: 0 } },
            { tag: "keypad shift down", key: Qt.Key_Down, modifiers: Qt.KeypadModifier | Qt.ShiftModifier,
              delta: { x: 0, y: 10 } },
            { tag: "main row 4", key: Qt.Key_4, modifiers: Qt.NoModifier, delta: null },
            { tag: "keypad control 8", key: Qt.Key_8, modifiers: Qt.KeypadModifier | Qt.ControlModifier, delta: null },
            { tag: "keypad 5", key: Qt.Key_5, modifiers: Qt.KeypadModifier, delta: null },
        ]
    }
    function test_keypad_nudges(data) {
        compare(AudienceMessageRules.keypadNudge(data.key, data.modifiers), data.delta)
    }
}
