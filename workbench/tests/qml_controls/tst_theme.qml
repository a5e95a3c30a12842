import QtQuick
import QtTest
import KoloSonmill

TestCase {
    name: "Theme"

    function cleanup() {
        Theme.fontAdjustment = 4
        Theme.highContrast = false
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function test_scaling_data() {
        return [
            { tag: "default", adjustment: 4, base: 14, font: 18, control: 40 },
            { tag: "smallest", adjustment: -4, base: 11, font: 7, control: 36 },
            { tag: "largest", adjustment: 12, base: 14, font: 26, control: 48 },
            { tag: "never below one", adjustment: -4, base: 1, font: 1, control: 36 },
        ]
    }

    function test_scaling(data) {
        Theme.fontAdjustment = data.adjustment
        compare(Theme.fontSize(data.base), data.font)
        compare(Theme.controlHeight(36), data.control)
    }

    function test_high_contrast_changes_only_card_border_and_edge_light() {
        const names = ["window", "card", "raised", "display", "entry", "selection", "border", "edgeLight",
                       "shadow", "text", "secondary", "accent", "accentText", "warning", "error"]
        const before = {}
        names.forEach(n => before[n] = String(Theme[n]))
        Theme.highContrast = true
        const changed = names.filter(n => String(Theme[n]) !== before[n])
        compare(changed, ["card", "border", "edgeLight"])
        verify(Qt.colorEqual(Theme.border, "#A1ADB5"))
    }
}
