import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "OperatorButton"

    Component {
        id: buttonComponent
        OperatorButton {
            width: 140
            text: "Play"
            hoverEnabled: true
            property bool tipShown: ToolTip.visible
            property real layoutMinimum: Layout.minimumHeight
        }
    }

    function button(properties) {
        return createTemporaryObject(buttonComponent, stage, properties || {})
    }

    function expectedFace(row) {
        const s = operatorState
        switch (row.face) {
        case "raised": return s.raisedColor
        case "accent": return s.accentColor
        case "selection": return s.selectionColor
        case "hoveredRaised": return Qt.lighter(s.raisedColor, 1.08)
        case "downRaised": return Qt.darker(s.raisedColor, 1.18)
        case "downAccentMenu": return Qt.darker(s.accentColor, 1.12)
        case "fiftiesCurve": return KoloThemeLibrary.activeSkin.geometryCurve
        default: return row.face
        }
    }

    // Rules run in order: custom > context menu > prominent > fifties > aqua > lcars > default.
    function test_faceColor_data() {
        return [
            { tag: "default resting", theme: "default", face: "raised" },
            { tag: "default selected", theme: "default", props: { selected: true }, face: "selection" },
            { tag: "default hovered", theme: "default", hover: true, face: "hoveredRaised" },
            { tag: "default down", theme: "default", press: true, face: "downRaised" },
            { tag: "prominent even disabled", theme: "lcars", props: { prominent: true, enabled: false }, face: "accent" },
            { tag: "custom face beats prominent and disabled", theme: "default",
              props: { prominent: true, enabled: false, customFaceColor: "#123456" }, face: "#123456" },
            { tag: "transparent custom face ignored", theme: "default",
              props: { customFaceColor: "#00123456" }, face: "raised" },
            { tag: "context menu disabled", theme: "default",
              props: { contextMenuItem: true, prominent: true, enabled: false }, face: "raised" },
            { tag: "context menu hovered", theme: "default", props: { contextMenuItem: true }, hover: true, face: "accent" },
            { tag: "context menu down", theme: "default", props: { contextMenuItem: true }, press: true, face: "downAccentMenu" },
            { tag: "fifties resting", theme: "fifties", face: "accent" },
            { tag: "fifties selected", theme: "fifties", props: { selected: true }, face: "fiftiesCurve" },
            { tag: "fifties disabled", theme: "fifties", props: { enabled: false }, face: "raised" },
            { tag: "aqua hovered", theme: "macAqua", hover: true, face: "#FFFFFF" },
            { tag: "aqua selected", theme: "macAqua", props: { selected: true }, face: "accent" },
            { tag: "lcars resting", theme: "lcars", face: "#CC99CC" },
            { tag: "lcars disabled even selected", theme: "lcars", props: { selected: true, enabled: false }, face: "#776677" },
            { tag: "lcars down beats selected", theme: "lcars", props: { selected: true }, press: true, face: "#DD9955" },
            { tag: "luna resting", theme: "windowsXP", face: "raised" }
        ]
    }

    function test_faceColor(data) {
        operatorState.applyTheme(data.theme)
        const control = button(data.props)
        if (data.hover)
            mouseMove(control, 10, 10)
        if (data.press)
            mousePress(control, 10, 10)
        sameColor(control.faceColor, expectedFace(data), data.tag)
        if (data.press)
            mouseRelease(control, 10, 10)
    }

    function test_customSkinSelectsFiftiesCurve() {
        operatorState.applyTheme("fifties")
        operatorState.themePreset = "custom"
        operatorState.customSkinColors = { "geometryCurve": "#AA3344" }
        const control = button({ selected: true })
        sameColor(control.faceColor, "#AA3344", "custom curve")
    }

    function test_label_data() {
        return [
            { tag: "text only", text: "Play", label: "Play", padding: 6 },
            { tag: "both", commandIcon: "+", commandText: "Add", label: "+  Add", padding: 6 },
            { tag: "both without icon", commandText: "Add", label: "Add", padding: 6 },
            { tag: "icon with empty icon", mode: "icon", commandText: "Add", label: "", padding: 4 },
            { tag: "text mode", mode: "text", commandIcon: "+", commandText: "Add", label: "Add", padding: 6 },
            { tag: "smoke forces text", smoke: true, mode: "icon", commandIcon: "+", commandText: "Add",
              label: "Add", padding: 6 },
            { tag: "smoke without command text", smoke: true, mode: "icon", commandIcon: "+", text: "Go",
              label: "+", padding: 4 }
        ]
    }

    function test_label(data) {
        testSupport.setUiSmokeMode(!!data.smoke)
        const control = button({
            text: data.text || "Play", commandText: data.commandText || "", commandIcon: data.commandIcon || "",
            commandLabelMode: data.mode || "both"
        })
        compare(control.contentItem.text, data.tag === "smoke without command text" ? "Go" : data.label)
        compare(control.leftPadding, data.padding)
        compare(control.rightPadding, data.padding)
    }

    function test_helpTextFeedsNameAndTooltip() {
        const control = button({ commandText: "Add" })
        compare(control.Accessible.name, "Add")
        control.helpText = "Add the selected song"
        compare(control.Accessible.name, "Add the selected song")
        mouseMove(control, 10, 10)
        tryVerify(function() { return control.tipShown }, 3000, "tooltip after its delay")
        const menuEntry = button({ contextMenuItem: true, helpText: "Remove" })
        mouseMove(menuEntry, 10, 10)
        wait(900)
        verify(!menuEntry.tipShown, "a context-menu entry never shows a tooltip")
    }

    function test_borderQuietUntilActive() {
        const control = button()
        compare(control.background.border.width, 1)
        compare(control.quietBorderColor.a, 0)
        mouseMove(control, 10, 10)
        verify(control.quietBorderColor.a > 0)
        operatorState.applyTheme("fifties")
        sameColor(control.baseBorderColor, operatorState.contrastColor(operatorState.borderColor, "#DCE7E8", 3.05),
                  "fifties border against its chrome")
    }

    function test_looks() {
        const tab = button({ tabStyle: true })
        verify(tab.borderless)
        compare(tab.background.radius, 4)
        compare(tab.background.border.width, 0)
        const bordered = button({ tabStyle: true, borderless: false })
        compare(bordered.background.border.width, 1)
        const flat = button({ bottomRuleOnly: true, selected: true })
        compare(flat.background.radius, 0)
        const rule = flat.background.children[5].item
        verify(rule && rule.visible)
        compare(rule.height, 3)
    }

    function test_focusRings_data() {
        return [
            { tag: "default", theme: "default", halo: "accentColor" },
            { tag: "luna", theme: "windowsXP", halo: "hover" },
            { tag: "flat look has only the inner ring", theme: "default", props: { bottomRuleOnly: true } }
        ]
    }

    function test_focusRings(data) {
        operatorState.applyTheme(data.theme)
        const control = button(data.props)
        const halo = control.background.children[0]
        const inner = control.background.children[4]
        verify(!halo.item && !inner.item, "no rings without focus")
        control.forceActiveFocus()
        verify(inner.item)
        sameColor(inner.item.border.color, control.faceTextColor, "inner ring")
        compare(!!halo.item, !!data.halo)
        if (data.halo) {
            compare([halo.x, halo.width], [-3, control.background.width + 6])
            sameColor(halo.item.border.color, data.halo === "hover" ? KoloThemeLibrary.lunaColors.hover
                                                                    : operatorState.accentColor, "halo")
        }
    }

    function test_lunaDestructiveLabelIsWhite() {
        operatorState.applyTheme("windowsXP")
        const control = button({ destructive: true })
        sameColor(control.contentItem.color, "#FFFFFF", "label")
        const custom = button({ destructive: true, customTextColor: "#102030" })
        sameColor(custom.contentItem.color, "#102030", "custom label")
    }

    function test_heightFollowsControlHeight_data() {
        return [{ tag: "24", height: 24 }, { tag: "72", height: 72 }]
    }

    function test_heightFollowsControlHeight(data) {
        operatorState.interfaceControlHeight = data.height
        const control = button()
        verify(control.implicitHeight >= data.height)
        compare(control.layoutMinimum, control.implicitHeight)
    }

    function test_longLabelWrapsNeverElides() {
        const control = button({ text: "word ".repeat(400), allowTextElide: true })
        compare(control.contentItem.elide, Text.ElideNone)
        verify(control.contentItem.lineCount > 10)
        verify(control.implicitHeight > operatorState.interfaceControlHeight)
    }

    function test_badThemeInput_data() {
        return [
            { tag: "radius not a number", metrics: { "JukeboxButton": { "radius": "round" } }, radius: 0 },
            { tag: "metrics missing", metrics: {}, radius: 5 },
            { tag: "metrics radius wins", metrics: { "JukeboxButton": { "radius": 11 } }, radius: 11 }
        ]
    }

    function test_badThemeInput(data) {
        operatorState.applyTheme("windowsXP")
        operatorState.themeComponentMetrics = data.metrics
        const control = button()
        compare(control.buttonRadius, data.radius)
    }

    function test_blackAndEqualRolesStayReadable() {
        for (const name of ["raisedColor", "accentColor", "selectionColor", "borderColor", "surfaceColor",
                            "sunkenSurfaceColor", "textPrimaryColor", "textSecondaryColor"])
            operatorState[name] = "#000000"
        const control = button()
        sameColor(control.contentItem.color, "#FFFFFF", "label on black")
        mouseMove(control, 10, 10)
        verify(control.quietBorderColor.a > 0)
    }

    function test_missingLunaEntriesFallBackToFace() {
        operatorState.themeDefinitionOverride = { "darkLuna": {} }
        operatorState.applyTheme("windowsXP")
        const control = button()
        verify(control.luna)
        sameColor(control.baseBorderColor, control.faceColor, "border")
        sameColor(control.background.gradient.stops[2].color, control.faceColor, "bottom stop")
    }

    function test_flatFacePixel() {
        const control = button({ prominent: true })
        waitForRendering(control)
        const image = grabImage(control)
        verify(Qt.colorEqual(image.pixel(6, control.height - 8), operatorState.accentColor),
               "face pixel " + image.pixel(6, control.height - 8))
    }
}
