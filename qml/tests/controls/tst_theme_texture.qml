import QtQuick
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "ThemeTexture"
    width: 640
    height: 480

    Component {
        id: textureOnGrey
        Rectangle {
            property alias texture: painter
            width: 300
            height: 100
            color: "#808080"
            ThemeTexture {
                id: painter
                anchors.fill: parent
            }
        }
    }

    function usePreset(texture, overlay) {
        operatorState.themeDefinitionOverride = {
            "chrome": { "texture": texture }, "effects": { "textureOverlay": overlay }
        }
    }

    function test_resolution_data() {
        const off = { "opacity": 0, "scale": 1, "contrast": 0 }
        const on = { "opacity": 0.5, "scale": 2, "contrast": 0.4 }
        return [
            { tag: "automatic takes the preset's", preset: "enamel", overlay: on, texture: "automatic",
              resolved: "enamel", strength: 0.5, contrast: 0.4, scale: 2, visible: true },
            { tag: "automatic preset texture is none", preset: "automatic", overlay: on, texture: "automatic",
              resolved: "none", strength: 0.5, contrast: 0.4, scale: 2, visible: false },
            { tag: "hand-picked on a switched-off overlay", preset: "none", overlay: off, texture: "pinstripe",
              resolved: "pinstripe", strength: 0.28, contrast: 0.55, scale: 1, visible: true },
            { tag: "the preset's own texture by name", preset: "enamel", overlay: off, texture: "enamel",
              resolved: "enamel", strength: 0, contrast: 0, scale: 1, visible: false },
            { tag: "operator overlay of 0 hides a hand-picked one", preset: "none", overlay: off,
              overrides: { "opacity": 0 }, texture: "pinstripe", resolved: "pinstripe", strength: 0,
              contrast: 0.55, scale: 1, visible: false },
            { tag: "operator values win", preset: "enamel", overlay: on,
              overrides: { "opacity": 0.9, "contrast": 2, "scale": 3 }, texture: "automatic",
              resolved: "enamel", strength: 0.9, contrast: 1, scale: 3, visible: true },
            { tag: "missing overlay", preset: "enamel", overlay: undefined, texture: "automatic",
              resolved: "enamel", strength: 0, contrast: 0, scale: 1, visible: false }
        ]
    }

    function test_resolution(data) {
        usePreset(data.preset, data.overlay)
        operatorState.themeEffects = data.overrides ? { "textureOverlay": data.overrides } : {}
        operatorState.chromeTexture = data.texture
        const item = createTemporaryObject(textureOnGrey, stage).texture
        compare(item.resolvedTexture, data.resolved)
        compare(item.strength, data.strength)
        compare(item.contrast, data.contrast)
        compare(item.patternScale, data.scale)
        compare(item.visible, data.visible)
    }

    function test_unreadableOverlayHidesTheCanvas() {
        usePreset("enamel", { "opacity": "thick", "contrast": 0.5 })
        const item = createTemporaryObject(textureOnGrey, stage).texture
        verify(isNaN(item.strength))
        verify(!item.visible)
    }

    function paintedImage(properties) {
        const holder = createTemporaryObject(textureOnGrey, stage)
        const item = holder.texture
        item.strength = 1
        item.contrast = 1
        item.patternScale = 1
        for (const name in properties) {
            if (name === "width" || name === "height")
                holder[name] = properties[name]
            else
                item[name] = properties[name]
        }
        waitForRendering(holder)
        return grabImage(holder)
    }

    function shade(image, x, y) {
        const c = image.pixel(x, y)
        return c.r > 0.9 ? "light" : c.r < 0.1 ? "dark" : c.r > 0.45 && c.r < 0.55 ? "grey" : "other"
    }

    function test_pinstripeRows() {
        const image = paintedImage({ "texture": "pinstripe", "height": 10 })
        const rows = []
        for (let y = 0; y < 10; ++y)
            rows.push(shade(image, 120, y))
        compare(rows, ["light", "dark", "grey", "grey", "light", "dark", "grey", "grey", "light", "dark"])
    }

    function test_brushedMetalStreak_data() {
        return [
            { tag: "row 3 streak from 111", y: 3, streak: [150, 210], dark: [50, 250] },
            { tag: "row 6 streak from 222", y: 6, streak: [230, 299], dark: [100, 221] },
            { tag: "row 0 streak from 0", y: 0, streak: [0, 99], dark: [101, 200] }
        ]
    }

    function test_brushedMetalStreak(data) {
        const image = paintedImage({ "texture": "brushedMetal" })
        for (let i = 0; i < data.streak.length; ++i)
            compare(shade(image, data.streak[i], data.y), "light", "streak at " + data.streak[i])
        for (let i = 0; i < data.dark.length; ++i)
            compare(shade(image, data.dark[i], data.y), "dark", "dark line at " + data.dark[i])
        compare(shade(image, 50, data.y + 1), "light", "light line below")
    }

    function test_patternScaleIsClamped_data() {
        return [
            { tag: "10 acts as 6", scale: 10, same: 6 },
            { tag: "0.1 acts as 0.25", scale: 0.1, same: 0.25 }
        ]
    }

    function test_patternScaleIsClamped(data) {
        const clamped = paintedImage({ "texture": "neonGrain", "patternScale": data.scale })
        const limit = paintedImage({ "texture": "neonGrain", "patternScale": data.same })
        verify(clamped.equals(limit))
    }

    function test_railKeepsOnlyTheRingAndBand_data() {
        return [
            { tag: "top band", x: 150, y: 8, shade: "light" },
            { tag: "inside", x: 150, y: 24, shade: "grey" },
            { tag: "left ring", x: 3, y: 24, shade: "light" },
            { tag: "right ring", x: 296, y: 24, shade: "light" },
            { tag: "bottom ring", x: 150, y: 96, shade: "light" },
            { tag: "just inside the ring", x: 6, y: 24, shade: "grey" }
        ]
    }

    function test_railKeepsOnlyTheRingAndBand(data) {
        const image = paintedImage({ "texture": "pinstripe", "rail": 6, "headerHeight": 20 })
        compare(shade(image, data.x, data.y), data.shade)
    }

    // Skipping the marks inside the hole must leave the ring as painted.
    function test_ringPaintsTheSameWithAndWithoutTheHole_data() {
        return [
            { tag: "graphiteDust", texture: "graphiteDust", scale: 1 },
            { tag: "graphiteDust small", texture: "graphiteDust", scale: 0.25 },
            { tag: "midnightMist", texture: "midnightMist", scale: 1 },
            { tag: "midnightMist large", texture: "midnightMist", scale: 2.5 },
            { tag: "micaNoise", texture: "micaNoise", scale: 1 },
            { tag: "distressed", texture: "distressed", scale: 0.5 }
        ]
    }

    Component {
        id: ringCanvas
        Canvas {
            property string pattern
            property real step: 1
            property bool skip: true
            width: 300
            height: 100
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.globalAlpha = 1
                const hole = { "x": 6, "y": 20, "width": 288, "height": 74 }
                ThemeTexturePatterns.paint(ctx, pattern, width, height, 1, step,
                                           skip ? hole : { "x": 0, "y": 0, "width": 0, "height": 0 })
                ctx.globalCompositeOperation = "destination-out"
                ctx.globalAlpha = 1
                ctx.fillRect(hole.x, hole.y, hole.width, hole.height)
            }
        }
    }

    function test_ringPaintsTheSameWithAndWithoutTheHole(data) {
        const skipping = createTemporaryObject(ringCanvas, stage, { "pattern": data.texture, "step": data.scale })
        const full = createTemporaryObject(ringCanvas, stage, { "pattern": data.texture, "step": data.scale,
                                                                "skip": false, "y": 120 })
        waitForRendering(skipping)
        waitForRendering(full)
        const a = grabImage(skipping)
        const b = grabImage(full)
        // The dust strokes are drawn as their two ends; their antialiased
        // edges may round a few steps apart, a skipped mark would not.
        let worst = 0
        for (let y = 0; y < 100; ++y) {
            for (let x = 0; x < 300; ++x) {
                const p = a.pixel(x, y)
                const q = b.pixel(x, y)
                worst = Math.max(worst, Math.abs(p.r - q.r), Math.abs(p.g - q.g), Math.abs(p.b - q.b), Math.abs(p.a - q.a))
            }
        }
        verify(worst <= 8 / 255, "largest difference " + Math.round(worst * 255))
    }

    function test_unknownIdPaintsNothing() {
        const image = paintedImage({ "texture": "velvet" })
        compare(shade(image, 150, 50), "grey")
        compare(shade(image, 0, 0), "grey")
    }

    function test_emptySizes_data() {
        return [
            { tag: "zero width", width: 0, height: 50 },
            { tag: "zero height", width: 50, height: 0 },
            { tag: "negative", width: -5, height: -5 }
        ]
    }

    Component {
        id: bareTexture
        ThemeTexture { texture: "graphiteDust"; strength: 1; contrast: 1 }
    }

    function test_emptySizes(data) {
        const item = createTemporaryObject(bareTexture, stage, { "width": data.width, "height": data.height })
        item.requestPaint()
        wait(20)
        verify(item.visible)
    }
}
