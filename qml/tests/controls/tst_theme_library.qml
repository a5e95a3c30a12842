import QtQuick
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "ThemeLibrary"

    // The typography overrides live in the settings store: every case starts
    // and ends without them.
    function clearTypography() {
        const appearance = KoloThemeLibrary.appearance
        appearance.bodyFamily = ""
        appearance.titleFamily = ""
        appearance.monospaceFamily = ""
        appearance.roleOffsets = ({})
    }

    function init() {
        operatorState.reset()
        updates.reset()
        testSupport.setUiSmokeMode(false)
        testSupport.takeWarnings()
        clearTypography()
    }

    function cleanup() {
        clearTypography()
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function test_roleSizes_data() {
        return [
            { tag: "default base", base: 15, sizes: [12, 12, 13, 13, 14, 18, 13] },
            { tag: "huge base", base: 70, sizes: [64, 64, 64, 64, 64, 64, 64] },
            { tag: "tiny base", base: 8, sizes: [10, 10, 10, 10, 10, 11, 10] }
        ]
    }

    function test_roleSizes(data) {
        operatorState.applicationFontSize = data.base
        const library = KoloThemeLibrary
        compare([library.captionPixelSize, library.smallPixelSize, library.labelPixelSize, library.bodyPixelSize,
                 library.sectionTitlePixelSize, library.titlePixelSize, library.buttonPixelSize], data.sizes)
    }

    // Stored sizes keep their distance from the base and are clamped again on read.
    function test_storedRoleSizes_data() {
        return [
            { tag: "huge title", role: "title", size: 100, stored: 49, read: 64, base: 12, after: 61 },
            { tag: "tiny caption", role: "caption", size: 4, stored: -5, read: 10, base: 20, after: 15 },
            { tag: "body within range", role: "body", size: 20, stored: 5, read: 20, base: 14, after: 19 }
        ]
    }

    function test_storedRoleSizes(data) {
        const before = KoloThemeLibrary.appearance.roleOffsets
        KoloThemeLibrary.setRoleSize(data.role, data.size)
        verify(KoloThemeLibrary.appearance.roleOffsets !== before, "a new object is assigned")
        compare(KoloThemeLibrary.appearance.roleOffsets[data.role], data.stored)
        compare(KoloThemeLibrary.roleSize(data.role, 0), data.read)
        operatorState.applicationFontSize = data.base
        operatorState.appearanceChanged()
        compare(KoloThemeLibrary.roleSize(data.role, 0), data.after)
    }

    function test_badStoredOffsetsFallBackToTheRoleDefault_data() {
        return [
            { tag: "text", offset: "abc", body: 13 },
            { tag: "NaN", offset: NaN, body: 13 },
            { tag: "infinite", offset: Infinity, body: 13 },
            { tag: "numeric text", offset: "4", body: 19 }
        ]
    }

    function test_badStoredOffsetsFallBackToTheRoleDefault(data) {
        KoloThemeLibrary.appearance.roleOffsets = { "body": data.offset }
        compare(KoloThemeLibrary.bodyPixelSize, data.body)
        compare(KoloThemeLibrary.labelPixelSize, 13, "other roles untouched")
    }

    function test_resetTypography() {
        KoloThemeLibrary.setRoleSize("title", 40)
        KoloThemeLibrary.appearance.bodyFamily = "DejaVu Serif"
        operatorState.applicationFontSize = 22
        operatorState.appearanceChanged()
        KoloThemeLibrary.resetTypography()
        compare(operatorState.applicationFontSize, 15)
        compare(KoloThemeLibrary.appearance.bodyFamily, "")
        compare(Object.keys(KoloThemeLibrary.appearance.roleOffsets).length, 0)
        operatorState.appearanceChanged()
        compare(KoloThemeLibrary.titlePixelSize, 18)
    }

    function test_scaledPixelSize() {
        compare(KoloThemeLibrary.scaledPixelSize(16, "caption"), KoloThemeLibrary.captionPixelSize)
        compare(KoloThemeLibrary.scaledPixelSize(22, "caption"), KoloThemeLibrary.captionPixelSize + 6)
        compare(KoloThemeLibrary.scaledPixelSize(12, "title"), KoloThemeLibrary.titlePixelSize)
        compare(KoloThemeLibrary.scaledPixelSize(24, "button"), KoloThemeLibrary.buttonPixelSize + 5)
    }

    function test_lunaFollowsThePreset() {
        verify(!KoloThemeLibrary.luna)
        operatorState.applyTheme("windowsXP")
        verify(KoloThemeLibrary.luna)
        compare(KoloThemeLibrary.lunaColors.frame, "#4977B4", "dark look")
        operatorState.appearanceMode = "light"
        compare(KoloThemeLibrary.lunaColors.frame, "#003CA5", "light look")
        compare(KoloThemeLibrary.activeJukeboxButton.radius, 5)
    }

    function test_fontFallsBackToTheApplicationFont() {
        compare(KoloThemeLibrary.resolveFont(["No Such Family"]), Qt.application.font.family)
        compare(KoloThemeLibrary.bodyFont, Qt.application.font.family)
    }

    function installed(family) {
        return KoloThemeLibrary.availableFonts.indexOf(family) >= 0
    }

    function test_resolveFontTakesTheFirstInstalledName() {
        verify(installed("DejaVu Serif"), "fixture font present")
        compare(KoloThemeLibrary.resolveFont(["No Such Family", "DejaVu Serif"]), "DejaVu Serif")
        compare(KoloThemeLibrary.resolveFont({ "family": ["No Such Family", "DejaVu Serif"] }), "DejaVu Serif")
        compare(KoloThemeLibrary.resolveFont(["dejavu serif"]), Qt.application.font.family, "exact match only")
        compare(KoloThemeLibrary.resolveFont([]), Qt.application.font.family)
    }

    function test_storedFamilies() {
        KoloThemeLibrary.appearance.bodyFamily = "DejaVu Serif"
        compare(KoloThemeLibrary.bodyFont, "DejaVu Serif")
        compare(KoloThemeLibrary.titleFont, "DejaVu Serif", "title follows the body")
        KoloThemeLibrary.appearance.titleFamily = "Not Installed Anywhere"
        compare(KoloThemeLibrary.titleFont, Qt.application.font.family, "not the body font")
        KoloThemeLibrary.appearance.monospaceFamily = "Not Installed Anywhere"
        compare(KoloThemeLibrary.monospaceFont, Qt.application.font.family, "not the platform list")
        KoloThemeLibrary.appearance.monospaceFamily = ""
        compare(KoloThemeLibrary.monospaceFont, KoloThemeLibrary.resolveFont(["DejaVu Sans Mono", "Liberation Mono", "Courier New"]))
    }

    function test_effect_data() {
        return [
            { tag: "preset value", overrides: {}, expected: 0.72 },
            { tag: "override wins", overrides: { "light": { "intensity": 0.4 } }, expected: 0.4 },
            { tag: "override of 0 counts", overrides: { "light": { "intensity": 0 } }, expected: 0 },
            { tag: "other key falls through", overrides: { "light": { "ambient": 1 } }, expected: 0.72 },
            { tag: "group not a map", overrides: { "light": "bright" }, expected: 0.72 },
            { tag: "text is not a number", overrides: { "light": { "intensity": "bright" } }, expected: NaN }
        ]
    }

    function test_effect(data) {
        operatorState.themeDefinitionOverride = { "effects": { "light": { "intensity": 0.72 } } }
        operatorState.themeEffects = data.overrides
        operatorState.appearanceChanged()
        const value = KoloThemeLibrary.effect("light", "intensity", 0.32)
        if (isNaN(data.expected))
            verify(isNaN(value))
        else
            compare(value, data.expected)
        compare(KoloThemeLibrary.effect("nothing", "there", 0.32), 0.32, "fallback")
    }

    function test_missingPresetMembersAreEmptyObjects() {
        operatorState.themeDefinitionOverride = { "name": "bare" }
        operatorState.appearanceChanged()
        const names = ["activeSkin", "activeChrome", "activeEffects", "activeComponents", "activeTextureOverlay",
                       "activeJukeboxButton", "activeThemeFrame", "typography", "lunaColors"]
        for (let i = 0; i < names.length; ++i)
            compare(JSON.stringify(KoloThemeLibrary[names[i]]), "{}", names[i])
        compare(JSON.stringify(KoloThemeLibrary.component("bare", "ThemeFrame")), "{}")
        compare(KoloThemeLibrary.skin("bare"), undefined)
    }

    function test_withoutOperatorState() {
        const seen = testSupport.loadInBareEngine(Qt.resolvedUrl("BareThemeLibraryProbe.qml"), {}, "")
        compare(seen.warnings, [])
        compare(JSON.parse(seen.stage), {
            "definition": {}, "activeSkin": {}, "basePixelSize": 15, "bodyPixelSize": 13, "luna": false,
            "dark": false, "fileItemColor": "#40c8e0", "preset": {}
        })
    }

    function test_motion_data() {
        return [
            { tag: "off", mode: "off", enabled: false, quick: 0, slow: 0, splash: 120, toast: 3600 },
            { tag: "quick", mode: "quick", enabled: true, quick: 90, slow: 180, splash: 420, toast: 4200 },
            { tag: "subtle", mode: "subtle", enabled: true, quick: 130, slow: 260, splash: 650, toast: 4600 },
            { tag: "standard", mode: "standard", enabled: true, quick: 180, slow: 360, splash: 900, toast: 5000 },
            { tag: "long", mode: "long", enabled: true, quick: 260, slow: 520, splash: 1250, toast: 5600 },
            { tag: "OFF is not off", mode: "OFF", enabled: true, quick: 130, slow: 260, splash: 650, toast: 4600 },
            { tag: "empty", mode: "", enabled: true, quick: 130, slow: 260, splash: 650, toast: 4600 },
            { tag: "fast", mode: "fast", enabled: true, quick: 130, slow: 260, splash: 650, toast: 4600 }
        ]
    }

    Component {
        id: motionComponent
        KoloMotion {}
    }

    function test_motion(data) {
        operatorState.animationMode = data.mode
        const motion = createTemporaryObject(motionComponent, stage)
        compare(motion.enabled, data.enabled)
        compare(motion.quickDuration, data.quick)
        compare(motion.slowDuration, data.slow)
        compare(motion.splashHoldMilliseconds, data.splash)
        compare(motion.toastDisplayMilliseconds, data.toast)
    }

    function test_themeTextHeadingTakesTheTitleFont() {
        KoloThemeLibrary.appearance.titleFamily = "DejaVu Serif"
        const text = createTemporaryQmlObject("import KoloQtQuick; ThemeText { text: 'x'; font.bold: true }", stage)
        text.font.pixelSize = 16
        tryCompare(text.font, "family", "DejaVu Serif")
        text.font.pixelSize = 15
        tryCompare(text.font, "family", KoloThemeLibrary.bodyFont)
    }

    Component {
        id: pathCanvas
        Canvas {
            property real radius: 0
            width: 40
            height: 20
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.fillStyle = "#FF0000"
                KoloCanvasPaths.roundedRectPath(ctx, 0, 0, width, height, radius)
                ctx.fill()
            }
        }
    }

    function test_roundedRectPath_data() {
        return [
            { tag: "stadium", radius: 100, corner: false, edgeMiddle: true },
            { tag: "negative radius is square", radius: -5, corner: true, edgeMiddle: true },
            { tag: "small radius", radius: 4, corner: false, edgeMiddle: true }
        ]
    }

    function test_roundedRectPath(data) {
        const canvas = createTemporaryObject(pathCanvas, stage, { "radius": data.radius })
        waitForRendering(canvas)
        const image = grabImage(canvas)
        // Red on the window's white: a filled pixel has lost its green.
        compare(image.pixel(0, 0).g < 0.5, data.corner, "corner filled")
        compare(image.pixel(20, 0).g < 0.5, data.edgeMiddle, "top edge filled")
        compare(image.pixel(20, 10).g < 0.5, true, "centre filled")
    }

    function test_themeTextDefaults() {
        const text = createTemporaryQmlObject("import KoloQtQuick; ThemeText { text: '<b>x</b>' }", stage)
        compare(text.textFormat, Text.PlainText)
        compare(text.elide, Text.ElideNone)
        verify(!text.heading)
        text.font.bold = true
        text.font.pixelSize = 16
        verify(text.heading)
        text.font.pixelSize = 15
        verify(!text.heading)
    }
}
