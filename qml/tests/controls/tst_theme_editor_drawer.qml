import QtQuick
import QtQuick.Controls
import QtTest
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "ThemeEditorDrawer"
    width: 800
    height: 900

    Component {
        id: drawerComponent
        ThemeEditorDrawer { width: 420; height: 880 }
    }

    function drawer() {
        const created = createTemporaryObject(drawerComponent, stage)
        waitForRendering(created)
        return created
    }

    function named(root, name) {
        return findAll(root, function(i) { return i.objectName === name })
    }

    function visibleTexts(root) {
        return findAll(root, function(i) { return i.text !== undefined && i.visible && typeof i.text === "string" })
            .map(function(i) { return i.text })
    }

    function sliderByLabel(root, label) {
        return findAll(root, function(i) { return i.hasOwnProperty("commit") && i.label === label })
    }

    function valueText(slider) {
        return named(slider, "sliderValueText")[0].text
    }

    function test_nestedValue_data() {
        return [
            { tag: "value", map: { "g": { "k": 0.4 } }, expected: 0.4 },
            { tag: "missing key", map: { "g": { "o": 1 } }, expected: 9 },
            { tag: "falsy group", map: { "g": 0 }, expected: 9 },
            { tag: "empty text group", map: { "g": "" }, expected: 9 },
            { tag: "no map", map: undefined, expected: 9 },
            { tag: "null value is 0", map: { "g": { "k": null } }, expected: 0 },
            { tag: "numeric text", map: { "g": { "k": "2.5" } }, expected: 2.5 },
            { tag: "text is NaN", map: { "g": { "k": "wide" } }, expected: NaN }
        ]
    }

    function test_nestedValue(data) {
        const value = drawer().nestedValue(data.map, "g", "k", 9)
        if (isNaN(data.expected))
            verify(isNaN(value))
        else
            compare(value, data.expected)
    }

    function test_smallHelpers() {
        const d = drawer()
        compare([d.titleCase(""), d.titleCase(undefined), d.titleCase("lcars")], ["", "", "Lcars"])
        compare(d.optionIndex(operatorState.chromeTrimOptions, "no such trim"), 0)
        compare(d.optionIndex([{ "id": "a" }, { "id": "b" }], "b"), 1)
    }

    function test_skinUrls_data() {
        return [
            { tag: "archive", url: "file:///home/jo/skins/Base.wsz", accepted: true },
            { tag: "capitals", url: "file:///x.WSZ", accepted: true },
            { tag: "zip", url: "file:///tmp/skin.Zip", accepted: true },
            { tag: "folder", url: "file:///home/jo/skins/Base", accepted: true },
            { tag: "folder with a slash", url: "file:///home/jo/skins/Base/", accepted: true },
            { tag: "folder below a dotted parent", url: "file:///home/jo.smith/.local/skins/Base", accepted: true },
            { tag: "archive below a dotted parent", url: "file:///home/jo.smith/Base.wsz", accepted: true },
            { tag: "picture", url: "file:///home/jo/cover.png", accepted: false },
            { tag: "dotted folder name", url: "file:///home/jo/skins/v1.2", accepted: false }
        ]
    }

    function test_skinUrls(data) {
        compare(drawer().isClassicWinampSkinUrl(data.url), data.accepted)
    }

    function fakeDrop(urls) {
        return {
            "hasUrls": urls !== undefined, "urls": urls, "accepted": false,
            "accept": function() { this.accepted = true }
        }
    }

    function test_drops_data() {
        return [
            { tag: "first acceptable of several", urls: ["file:///a.png", "file:///b.wsz", "file:///c.zip"],
              imported: ["importClassicWinampSkin(file:///b.wsz)"], accepted: true },
            { tag: "none acceptable", urls: ["file:///a.png", "file:///b.txt"], imported: [], accepted: false },
            { tag: "empty list", urls: [], imported: [], accepted: false },
            { tag: "text only", urls: undefined, imported: [], accepted: false }
        ]
    }

    function test_drops(data) {
        const d = drawer()
        operatorState.takeCalls()
        const drop = fakeDrop(data.urls)
        d.importDroppedSkin(drop)
        compare(operatorState.takeCalls(), data.imported)
        compare(drop.accepted, data.accepted)
    }

    function test_tokenColor_data() {
        return [
            { tag: "custom value in custom preset", preset: "custom", custom: { "accent": "#123456" },
              token: "accent", expected: "#123456" },
            { tag: "custom ignored outside custom", preset: "default", custom: { "accent": "#123456" },
              token: "accent", expected: "#4F9BFF" },
            { tag: "base value otherwise", preset: "custom", custom: { "accent": "#123456" },
              token: "canvas", expected: "#15171B" },
            { tag: "pin falls back to text", preset: "default", skin: { "textPrimary": "#ABCDEF" },
              token: "geometryPin", expected: "#ABCDEF" },
            { tag: "curve falls back to fixed", preset: "default", skin: {}, token: "geometryCurve", expected: "#4F9BFF" },
            { tag: "fill falls back to fixed", preset: "default", skin: {}, token: "geometryFill", expected: "#252D3A" },
            { tag: "unknown role", preset: "default", skin: {}, token: "success", expected: "#000000" }
        ]
    }

    function test_tokenColor(data) {
        if (data.skin !== undefined)
            operatorState.themeDefinitionOverride = { "skin": data.skin }
        operatorState.customSkinColors = data.custom || {}
        operatorState.themePreset = data.preset
        compare(drawer().tokenColor(data.token), data.expected)
    }

    function test_frameRowsFollowTheBasePreset_data() {
        return [
            { tag: "default", preset: "default", rows: [], title: false, motion: false },
            { tag: "lcars", preset: "lcars", rows: ["Rail width", "Elbow curve", "Band height"], title: true,
              motion: true },
            { tag: "fifties", preset: "fifties", rows: ["Cabinet trim", "Corner curve"], title: true, motion: false },
            { tag: "knightRider", preset: "knightRider",
              rows: ["Scanner rail", "Nose curve", "LED rail height", "Scanner LEDs", "Motion speed"], title: true,
              motion: false }
        ]
    }

    function test_frameRowsFollowTheBasePreset(data) {
        operatorState.applyTheme(data.preset)
        const d = drawer()
        compare(named(d, "frameGeometrySlider").map(function(s) { return s.label }), data.rows)
        compare(visibleTexts(d).indexOf("Frame geometry") >= 0, data.title)
        const motion = named(d, "motionSpeedSlider")[0]
        compare(motion.visible, data.motion)
        if (data.preset === "lcars")
            compare(valueText(motion), "0.1")
        if (data.preset === "knightRider")
            compare(valueText(named(d, "frameGeometrySlider")[4]), "0.2")
    }

    function test_valueTexts_data() {
        return [
            { tag: "percent", label: "Light", text: "32%" },
            { tag: "one decimal", label: "Texture scale", text: "1.0" },
            { tag: "whole radius", label: "Panel Radius", text: "8" },
            { tag: "whole size", label: "UI Size", text: "15" },
            { tag: "drawer fallback", label: "Reflect", text: "0%" },
            { tag: "quarter steps", label: "Thickness", text: "2.0" }
        ]
    }

    function test_valueTexts(data) {
        compare(valueText(sliderByLabel(drawer(), data.label)[0]), data.text)
    }

    function test_sliderMovesCommit() {
        const d = drawer()
        operatorState.takeCalls()
        sliderByLabel(d, "Edge Wear")[0].commit(0.5)
        sliderByLabel(d, "Deck Radius")[0].commit(12)
        compare(operatorState.takeCalls(), ["setThemeEffectValue(material,edgeWear,0.5)",
                                            "setThemeComponentMetric(JukeboxDeckFrame,radius,12)"])
    }

    function test_subtitleWithoutAPresetName() {
        operatorState.themeDefinitionOverride = { "skin": {} }
        operatorState.themePreset = "midnight"
        compare(named(drawer(), "themeEditorSubtitle")[0].text, "Midnight  Ctrl+Shift+T")
    }

    function test_accentSwatches() {
        operatorState.accentColor = "#123456"
        const d = drawer()
        const swatches = named(d, "accentSwatch")
        compare(swatches.length, 16)
        compare(swatches.filter(function(s) { return s.border.width === 2 }).length, 0)
        mouseClick(swatches[3])
        compare(operatorState.accentColor, "#30D158")
        compare(swatches.filter(function(s) { return s.border.width === 2 }).map(function(s) { return s.modelData.title }),
                ["Green"])
    }

    function test_semanticFieldWritesAndShowsTheStateAgain() {
        const d = drawer()
        const row = named(d, "tokenRow")[0]
        const field = findAll(row, function(i) { return i.hasOwnProperty("selectByMouse") })[0]
        operatorState.takeCalls()
        field.text = "#zzz"
        field.editingFinished()
        compare(operatorState.takeCalls(), ["setCustomSkinColor(canvas,#zzz)"])
        compare(field.text, "#15171B")
    }

    function buttonNamed(root, text) {
        return findAll(root, function(i) { return i.text === text && i.hasOwnProperty("prominent") })[0]
    }

    function test_footer_data() {
        return [
            { tag: "Reset", calls: ["resetThemeMaterialOverrides"] },
            { tag: "Default", calls: ["resetCustomSkin", "resetThemeMaterialOverrides"] },
            { tag: "Save", calls: ["saveThemeEditorSettings"] },
            { tag: "Done", calls: [], closes: true }
        ]
    }

    SignalSpy { id: closeSpy; signalName: "closeRequested" }

    function test_footer(data) {
        const d = drawer()
        closeSpy.target = d
        closeSpy.clear()
        operatorState.takeCalls()
        mouseClick(buttonNamed(d, data.tag))
        compare(operatorState.takeCalls(), data.calls)
        compare(closeSpy.count, data.closes ? 1 : 0)
    }

    function test_headerButtons() {
        const d = drawer()
        closeSpy.target = d
        closeSpy.clear()
        const fullscreenSpy = createTemporaryQmlObject("import QtTest; SignalSpy { signalName: 'fullscreenRequested' }",
                                                       testCase)
        fullscreenSpy.target = d
        mouseClick(named(d, "themeEditorFullscreenButton")[0])
        mouseClick(named(d, "themeEditorCloseButton")[0])
        compare([fullscreenSpy.count, closeSpy.count], [1, 1])
    }

    function test_listsShowTheStateValue() {
        operatorState.chromeTrim = "no such trim"
        operatorState.commandLabelMode = "icon"
        const d = drawer()
        compare(named(d, "trimList")[0].currentIndex, 0)
        compare(named(d, "commandLabelList")[0].currentText, "icon")
        operatorState.commandLabelMode = "sideways"
        compare(named(d, "commandLabelList")[0].currentIndex, 0)
    }
}
