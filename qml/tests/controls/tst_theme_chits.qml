import QtQuick
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "ThemeChits"
    width: 800
    height: 600

    Component { id: pillsComponent; ThemeModePills {} }
    Component { id: textureChitsComponent; ThemeTextureChits {} }
    Component { id: presetChitsComponent; ThemePresetChits {} }

    function buttons(root) {
        return findAll(root, function(item) { return item.hasOwnProperty("chosen") && item.hasOwnProperty("checkable") })
    }

    function chosenNames(root) {
        return buttons(root).filter(function(b) { return b.chosen }).map(function(b) { return b.text })
    }

    function test_pillsShowTheStateAndWriteTheirMode_data() {
        return [
            { tag: "dark", mode: "dark", chosen: ["Dark"], click: 0, written: "system" },
            { tag: "unknown mode highlights none", mode: "auto", chosen: [], click: 1, written: "light" },
            { tag: "system", mode: "system", chosen: ["System"], click: 2, written: "dark" }
        ]
    }

    function test_pillsShowTheStateAndWriteTheirMode(data) {
        operatorState.appearanceMode = data.mode
        const pills = createTemporaryObject(pillsComponent, stage)
        waitForRendering(pills)
        const segments = buttons(pills)
        compare(segments.map(function(s) { return s.text }), ["System", "Light", "Dark"])
        compare(chosenNames(pills), data.chosen)
        compare(segments[0].Accessible.name, "System appearance")
        mouseClick(segments[data.click])
        compare(operatorState.appearanceMode, data.written)
    }

    function test_pillGeometry() {
        const pills = createTemporaryObject(pillsComponent, stage)
        compare([pills.width, pills.height, pills.radius], [300, 38, 19])
        const segment = buttons(pills)[1]
        compare([segment.width, segment.height, segment.background.radius], [98, 32, 16])
    }

    function test_gridColumns_data() {
        return [
            { tag: "247 wide", width: 247, columns: 1, chit: 247 },
            { tag: "248 wide", width: 248, columns: 2, chit: 120 },
            { tag: "376 wide", width: 376, columns: 3, chit: 120 },
            { tag: "empty", width: 0, columns: 1, chit: 0 }
        ]
    }

    function test_gridColumns(data) {
        const grids = [createTemporaryObject(textureChitsComponent, stage, { "width": data.width }),
                       createTemporaryObject(presetChitsComponent, stage, { "width": data.width, "y": 200 })]
        for (let g = 0; g < grids.length; ++g) {
            compare(grids[g].columns, data.columns)
            const chits = buttons(grids[g])
            verify(chits.length > 3)
            compare(chits[0].width, data.chit)
            if (data.width > 0)
                compare(chits[data.columns].y > chits[0].y, true, "wraps after " + data.columns)
        }
    }

    function test_presetChitFollowsTheStateWithoutAClick() {
        operatorState.applyTheme("fifties")
        const grid = createTemporaryObject(presetChitsComponent, stage, { "width": 600 })
        const chits = buttons(grid)
        const fifties = chits.filter(function(c) { return c.modelData === "fifties" })[0]
        const lcars = chits.filter(function(c) { return c.modelData === "lcars" })[0]
        compare(chosenNames(grid).length, 1)
        verify(fifties.Accessible.name.endsWith(", selected"))
        verify(fifties.contentItem.font.bold)
        verify(fifties.contentItem.text.startsWith("\u2713 "))
        operatorState.themePreset = "lcars"
        verify(!fifties.Accessible.name.endsWith(", selected"))
        compare(lcars.Accessible.name, lcars.themeName + ", selected")
        compare(findAll(lcars, function(i) { return i.objectName === "secondRule" })[0].visible, true)
        mouseClick(fifties)
        compare(operatorState.themePreset, "fifties")
    }

    function test_customChit() {
        operatorState.customSkinColors = { "canvas": "#112233", "accent": "#FF0000" }
        operatorState.accentColor = "#00FF00"
        const grid = createTemporaryObject(presetChitsComponent, stage, { "width": 600 })
        const custom = buttons(grid).filter(function(c) { return c.modelData === "custom" })[0]
        compare(custom.themeName, "Custom")
        sameColor(custom.chipCanvas, "#112233", "custom canvas")
        sameColor(custom.chipSurface, operatorState.surfaceColor, "operator's surface elsewhere")
        sameColor(custom.chipAccent, "#00FF00", "always the operator's accent")
        const fifties = buttons(grid).filter(function(c) { return c.modelData === "fifties" })[0]
        sameColor(fifties.chipAccent, KoloThemeLibrary.skin("fifties").accent, "a preset's own accent")
    }

    function test_textureChits() {
        operatorState.themeEffects = { "textureOverlay": { "opacity": 0.1, "contrast": 0.2 } }
        operatorState.chromeTexture = "pinstripe"
        const grid = createTemporaryObject(textureChitsComponent, stage, { "width": 600 })
        const chits = buttons(grid)
        compare(chosenNames(grid), ["Pinstripe"])
        const samples = findAll(grid, function(i) { return i.objectName === "textureSwatch" })
            .map(function(swatch) { return swatch.children[0] })
        compare(samples.length, chits.length)
        for (let i = 0; i < samples.length; ++i) {
            compare(samples[i].strength, 0.8)
            compare(samples[i].contrast, 0.75)
        }
        const automatic = samples[chits.findIndex(function(c) { return c.modelData.id === "automatic" })]
        operatorState.applyTheme("default")
        compare(automatic.resolvedTexture, KoloThemeLibrary.activeChrome.texture === "automatic" ? "none"
                                                                                          : KoloThemeLibrary.activeChrome.texture)
        operatorState.themeDefinitionOverride = { "chrome": { "texture": "enamel" } }
        compare(automatic.resolvedTexture, "enamel", "follows the active preset")
        const none = samples[chits.findIndex(function(c) { return c.modelData.id === "none" })]
        verify(!none.visible, "the bare trim colour")
        mouseClick(chits[chits.length - 1])
        compare(operatorState.chromeTexture, chits[chits.length - 1].modelData.id)
    }
}
