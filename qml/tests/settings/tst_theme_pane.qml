import QtQuick
import QtTest

SettingsCase {
    name: "SettingsThemePane"

    function openTheme(members) {
        const window = openSettings(Object.assign({ settingsPaneIndex: 1 }, members || {}))
        operatorState.takeCalls()
        return window
    }

    function swatchBorders(window) {
        return ["#3F8CFF", "#00A36C", "#D94F70", "#F59E0B", "#8B5CF6", "#C7CCD6"]
            .map(c => named(window, "accentSwatch_" + c).border.width)
    }

    function test_accentFieldStoresUpperCaseAndMarksItsSwatch() {
        const window = openTheme({ accentColor: "#123456" })
        compare(swatchBorders(window), [0, 0, 0, 0, 0, 0])
        const field = named(window, "accentColorField")
        field.forceActiveFocus()
        field.text = "#3f8cff"
        keyClick(Qt.Key_Return)
        compare(operatorState.accentColor, "#3F8CFF")
        compare(swatchBorders(window), [2, 0, 0, 0, 0, 0])
        compare(field.text, "#3F8CFF")
    }

    function test_refusedAccentSnapsBack() {
        const window = openTheme({ accentColor: "#00A36C" })
        const field = named(window, "accentColorField")
        field.forceActiveFocus()
        field.text = "teal"
        keyClick(Qt.Key_Return)
        compare(operatorState.status, "Accent color must be #RRGGBB")
        compare(operatorState.accentColor, "#00A36C")
        compare(field.text, "#00A36C")
    }

    function test_customizeShowsSharedRowsAndPalette() {
        const window = openTheme({ themePreset: "studio", customSkinColors: { surface: "#202020" } })
        const shared = named(window, "sharedColorGrid")
        const palette = named(window, "customPaletteGrid")
        verify(!shared.visible && !palette.visible)
        named(window, "customizeThemeButton").clicked()
        compare(operatorState.themePreset, "custom")
        verify(shared.visible && palette.visible)
        compare(named(window, "paletteField_canvas").text, "#000000")
        compare(String(named(window, "paletteSwatch_canvas").color), "#000000")
        compare(named(window, "paletteField_surface").text, "#202020")
        compare(named(window, "settings_anchor_panel_background_field").text, "#202020")
        compare(named(window, "settings_anchor_border_field").text, String(operatorState.borderColor))
        const field = named(window, "paletteField_geometryPin")
        field.forceActiveFocus()
        field.text = "#ABCDEF"
        keyClick(Qt.Key_Return)
        compare(operatorState.takeCalls(), ["setCustomSkinColor(geometryPin,#ABCDEF)"])
    }

    function test_motionSpeed_data() {
        return [
            { tag: "lcars", preset: "lcars", metrics: {}, visible: true, text: "0.12x" },
            { tag: "knight rider", preset: "knightRider", metrics: {}, visible: true, text: "0.22x" },
            { tag: "stored", preset: "knightRiderSteel", metrics: { ThemeFrame: { animationSpeed: 0.5 } },
              visible: true, text: "0.50x" },
            { tag: "stopped", preset: "lcars", metrics: { ThemeFrame: { animationSpeed: 0 } }, visible: true,
              text: "Off" },
            { tag: "other preset", preset: "studio", metrics: {}, visible: false },
        ]
    }

    function test_motionSpeed(data) {
        const window = openTheme({ themeBasePreset: data.preset, themeComponentMetrics: data.metrics })
        const row = named(window, "settings_anchor_motion_speed")
        compare(row.visible, data.visible)
        if (data.visible)
            compare(row.valueText, data.text)
    }

    function test_unknownTrimShowsTheFirstOption() {
        const window = openTheme({ chromeTrim: "velvet" })
        compare(named(window, "chromeTrimCombo").currentIndex, 0)
        operatorState.chromeTrim = operatorState.chromeTrimOptions[2].id
        compare(named(window, "chromeTrimCombo").currentIndex, 2)
    }

    function test_fadeLength() {
        const window = openTheme({ animationMode: "sparkle" })
        const combo = named(window, "fadeLengthCombo")
        compare(combo.currentIndex, 0)
        combo.activated(4)
        compare(operatorState.animationMode, "long")
        compare(combo.currentIndex, 4)
    }

    function test_profileNameCommitsOnFinish() {
        const window = openTheme()
        const field = named(window, "settings_anchor_profile_name_field")
        compare(field.text, "Host")
        field.forceActiveFocus()
        field.text = "Friday crew"
        keyClick(Qt.Key_Return)
        compare(operatorState.profileName, "Friday crew")
    }
}
