import QtQuick
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "ThemeMaterial"
    width: 640
    height: 480

    Component {
        id: materialOnGrey
        Rectangle {
            property alias material: finish
            width: 200
            height: 60
            color: "#808080"
            ThemeMaterial {
                id: finish
                anchors.fill: parent
                motionResponse: "static"
            }
        }
    }

    function create(properties) {
        const holder = createTemporaryObject(materialOnGrey, stage)
        for (const name in properties)
            holder.material[name] = properties[name]
        return holder
    }

    function effects(values) {
        operatorState.themeEffects = values
    }

    function brightness(image, x, y) {
        const c = image.pixel(x, y)
        return (c.r + c.g + c.b) / 3
    }

    function test_layers_data() {
        return [
            { tag: "base", layer: "base", depth: 0, lifts: [0.86, 0.82, 0.76], contrast: 0.45 },
            { tag: "raised", layer: "raised", depth: 0.52, lifts: [1.0784, 1.0280, 1.0668], contrast: 0.525 },
            { tag: "active", layer: "active", depth: 1, lifts: [1.28, 1.22, 1.35], contrast: 0.59 },
            { tag: "unknown acts as base", layer: "floating", depth: 0, lifts: [0.86, 0.82, 0.76], contrast: 0.45 }
        ]
    }

    function test_layers(data) {
        operatorState.themeDefinitionOverride = {
            "chrome": { "texture": "enamel" }, "effects": { "textureOverlay": { "opacity": 0.5, "contrast": 0.5 } }
        }
        const m = create({ "materialLayer": data.layer }).material
        compare(m.layerDepth, data.depth)
        fuzzyCompare(m.layerLift, data.lifts[0], 1e-9)
        fuzzyCompare(m.layerTrimLift, data.lifts[1], 1e-9)
        fuzzyCompare(m.layerHighlightLift, data.lifts[2], 1e-9)
        fuzzyCompare(m.textureContrast, data.contrast, 1e-9)
        compare(m.resolvedTexture, "enamel")
    }

    function test_effectsAreClampedExceptBevelAndHighlightHeight() {
        effects({ "light": { "intensity": 3 }, "material": { "roughness": -1, "edgeWear": "x" },
                  "bevel": { "outer": -2 }, "highlight": { "height": 12 } })
        const m = create({}).material
        compare(m.light, 1)
        compare(m.roughness, 0)
        verify(isNaN(m.wear))
        compare(m.bevel, -2)
        compare(m.highlightHeight, 12)
    }

    function test_noShadingAndAutomaticTrimPaintNothing() {
        const holder = create({ "drawTrim": true })
        compare(holder.material.shine, 0)
        waitForRendering(holder)
        const image = grabImage(holder)
        fuzzyCompare(brightness(image, 1, 30), 0.5, 0.01)
        fuzzyCompare(brightness(image, 100, 2), 0.5, 0.01)
    }

    function test_explicitTrimShowsWithoutShading() {
        operatorState.chromeTrim = "cherry"
        operatorState.chromeTrimColor = "#FF0000"
        const holder = create({ "drawTrim": true })
        waitForRendering(holder)
        const c = grabImage(holder).pixel(1, 30)
        verify(c.r > 0.9 && c.g < 0.3, "trim at alpha 0.85: " + c)
    }

    function test_pressedFlipsTheShading_data() {
        return [
            { tag: "released", pressed: false, topLighter: true },
            { tag: "pressed", pressed: true, topLighter: false }
        ]
    }

    function test_pressedFlipsTheShading(data) {
        operatorState.chromeShading = 1
        effects({ "light": { "intensity": 1 } })
        const holder = create({ "pressed": data.pressed, "drawTrim": false, "rail": 8 })
        verify(holder.material.shine > 0)
        waitForRendering(holder)
        const image = grabImage(holder)
        compare(brightness(image, 100, 3) > brightness(image, 100, 56), data.topLighter)
    }

    function test_depthEasesUnlessStatic_data() {
        return [
            { tag: "static", response: "static", immediate: true },
            { tag: "responsive", response: "responsive", immediate: false }
        ]
    }

    function test_depthEasesUnlessStatic(data) {
        const m = create({ "motionResponse": data.response }).material
        m.materialLayer = "active"
        compare(m.layerDepth === 1, data.immediate)
        tryCompare(m, "layerDepth", 1, 1000)
    }

    function test_liveSweepRunsOnlyForAVisibleActiveLiveSurface() {
        const holder = create({ "motionResponse": "live", "materialLayer": "active" })
        const m = holder.material
        tryCompare(m, "liveAmplitude", 1, 1000)
        tryVerify(function() { return m.livePhase > 0 }, 1000)
        m.visible = false
        compare(m.livePhase, 0, "stopping resets the phase")
        wait(50)
        compare(m.livePhase, 0)
        m.visible = true
        tryVerify(function() { return m.livePhase > 0 }, 1000)
        m.materialLayer = "base"
        compare(m.livePhase, 0)
        verify(m.liveAmplitude > 0, "the sweep fades out")
        tryCompare(m, "liveAmplitude", 0, 1000)
    }

    function test_liveSweepNeedsASize() {
        const holder = createTemporaryObject(materialOnGrey, stage, { "width": 0 })
        const m = holder.material
        m.motionResponse = "live"
        m.materialLayer = "active"
        wait(60)
        compare(m.livePhase, 0)
    }

    function test_ringAndBand_data() {
        return [
            { tag: "no rail erases everything", rail: 0, header: 0, x: 100, y: 2, painted: false },
            { tag: "no rail, edge", rail: 0, header: 0, x: 1, y: 30, painted: false },
            { tag: "band below the rail", rail: 4, header: 20, x: 100, y: 15, painted: true },
            { tag: "sides keep the rail", rail: 4, header: 20, x: 6, y: 40, painted: false },
            { tag: "side ring", rail: 4, header: 20, x: 2, y: 40, painted: true }
        ]
    }

    function test_ringAndBand(data) {
        operatorState.chromeShading = 1
        effects({ "light": { "intensity": 1 } })
        const holder = create({ "rail": data.rail, "headerHeight": data.header, "drawTrim": false })
        waitForRendering(holder)
        const level = brightness(grabImage(holder), data.x, data.y)
        compare(Math.abs(level - 0.5) > 0.005, data.painted, "brightness " + level)
    }

    function test_edgeWearSpecks_data() {
        return [
            { tag: "x 7 light", x: 8, y: 3, shade: "lighter" },
            { tag: "x 26 light", x: 30, y: 2, shade: "lighter" },
            { tag: "x 45 dark", x: 46, y: 1, shade: "darker" },
            { tag: "x 64 light", x: 65, y: 5, shade: "lighter" },
            { tag: "x 83 light", x: 84, y: 4, shade: "lighter" },
            { tag: "between specks", x: 15, y: 3, shade: "same" }
        ]
    }

    function test_edgeWearSpecks(data) {
        effects({ "material": { "edgeWear": 1 } })
        const holder = create({ "drawTrim": false, "rail": 8 })
        holder.width = 100
        waitForRendering(holder)
        const level = brightness(grabImage(holder), data.x, data.y)
        const shade = level > 0.55 ? "lighter" : level < 0.45 ? "darker" : "same"
        compare(shade, data.shade)
    }
}
