import QtQuick
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "ThemeLibrary"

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

    function test_motion_data() {
        return [
            { tag: "off", mode: "off", enabled: false, quick: 0, slow: 0 },
            { tag: "quick", mode: "quick", enabled: true, quick: 90, slow: 180 },
            { tag: "subtle", mode: "subtle", enabled: true, quick: 130, slow: 260 },
            { tag: "standard", mode: "standard", enabled: true, quick: 180, slow: 360 },
            { tag: "long", mode: "long", enabled: true, quick: 260, slow: 520 },
            { tag: "OFF is not off", mode: "OFF", enabled: true, quick: 130, slow: 260 },
            { tag: "empty", mode: "", enabled: true, quick: 130, slow: 260 },
            { tag: "fast", mode: "fast", enabled: true, quick: 130, slow: 260 }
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
