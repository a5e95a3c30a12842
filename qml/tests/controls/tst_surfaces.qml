import QtQuick
import QtQuick.Controls
import QtTest
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "Surfaces"

    Component {
        id: surfaceComponent
        OperatorSurface { width: 120; height: 40 }
    }
    Component {
        id: pillComponent
        OperatorPillButton { text: "Screen 2" }
    }
    Component {
        id: lunaComponent
        LunaPanel { width: 200; height: 120 }
    }
    Component {
        id: headerComponent
        OperatorSectionHeader { width: 200 }
    }

    function role(name) {
        return operatorState[name]
    }

    function test_surfaceState_data() {
        return [
            { tag: "selected wins over active", tone: "raised", selected: true, active: true,
              fill: "selectionColor", borderWidth: 2, border: "accentColor", layer: "active" },
            { tag: "hovered sunken is lightened", tone: "sunken", active: true,
              fill: "sunkenSurfaceColor", lighter: true, borderWidth: 1, border: "accentColor", layer: "active" },
            { tag: "focus ring on sunken", tone: "sunken", focusRing: true,
              fill: "sunkenSurfaceColor", borderWidth: 2, border: "accentColor", layer: "raised" },
            { tag: "resting canvas", tone: "canvas",
              fill: "canvasColor", borderWidth: 1, border: "borderColor", layer: "base" },
            { tag: "unknown tone counts as raised", tone: "glass",
              fill: "raisedColor", borderWidth: 1, border: "borderColor", layer: "raised" },
            { tag: "indicator on selection tone", tone: "selection", bottomIndicator: true,
              fill: "selectionColor", borderWidth: 1, border: "borderColor", layer: "raised" }
        ]
    }

    function test_surfaceState(data) {
        const surface = createTemporaryObject(surfaceComponent, stage, {
            tone: data.tone, selected: !!data.selected, active: !!data.active,
            focusRing: !!data.focusRing, bottomIndicator: !!data.bottomIndicator
        })
        const fill = data.lighter ? Qt.lighter(role(data.fill), 1.08) : role(data.fill)
        sameColor(surface.color, fill, "fill")
        compare(surface.border.width, data.borderWidth)
        sameColor(surface.border.color, role(data.border), "border")
        compare(surface.materialLayer, data.layer)
        const ring = surface.children[2]
        compare(ring.visible, !!data.focusRing)
    }

    function test_indicatorBar() {
        const surface = createTemporaryObject(surfaceComponent, stage)
        const bar = surface.children[1]
        compare(bar.height, 0)
        verify(!bar.visible)
        surface.bottomIndicator = true
        compare(bar.height, 3)
        verify(bar.visible)
        compare(bar.x, 10)
        compare(bar.width, surface.width - 20)
        compare(bar.y + bar.height, surface.height - 3)
    }

    function test_materialTrimNeedsDrawMaterial() {
        const surface = createTemporaryObject(surfaceComponent, stage, { selected: true })
        const material = surface.children[0]
        verify(material.drawTrim)
        surface.drawMaterial = false
        verify(!material.drawTrim)
        operatorState.chromeThickness = 1
        compare(material.rail, 3)
    }

    function test_pillHold_data() {
        return [
            { tag: "unchecked press ends at once", checked: false, preview: true, holdMs: 600,
              started: 0, endedOnPress: 1, endedTotal: 2 },
            { tag: "preview off ends at once", checked: true, preview: false, holdMs: 600,
              started: 0, endedOnPress: 1, endedTotal: 2 },
            { tag: "checked held long enough", checked: true, preview: true, holdMs: 600,
              started: 1, endedOnPress: 0, endedTotal: 1 },
            { tag: "checked released early", checked: true, preview: true, holdMs: 100,
              started: 0, endedOnPress: 0, endedTotal: 1 }
        ]
    }

    function test_pillHold(data) {
        const pill = createTemporaryObject(pillComponent, stage, {
            checked: data.checked, holdPreviewEnabled: data.preview
        })
        const started = createTemporaryObject(signalSpy, stage, { target: pill, signalName: "holdStarted" })
        const ended = createTemporaryObject(signalSpy, stage, { target: pill, signalName: "holdEnded" })
        mousePress(pill)
        compare(ended.count, data.endedOnPress)
        wait(data.holdMs)
        compare(started.count, data.started)
        mouseRelease(pill)
        compare(ended.count, data.endedTotal)
        compare(started.count, data.started)
        // The hold does not swallow the click: the pill still toggles.
        compare(pill.checked, !data.checked)
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }

    function test_pillNameAndHeight() {
        const pill = createTemporaryObject(pillComponent, stage)
        compare(pill.Accessible.name, "Screen 2")
        pill.checked = true
        compare(pill.Accessible.name, "Screen 2, selected")
        pill.helpText = "Open dialogs on screen 2"
        compare(pill.Accessible.name, "Open dialogs on screen 2, selected")
        operatorState.interfaceControlHeight = 72
        verify(pill.implicitHeight >= 72)
        compare(pill.background.cornerRadius, pill.height / 2)
        sameColor(pill.contentItem.color, operatorState.surfaceTextColor(operatorState.selectionColor), "label")
    }

    function test_lunaPanel() {
        const panel = createTemporaryObject(lunaComponent, stage)
        verify(!panel.visible, "hidden outside the luna look")
        operatorState.applyTheme("windowsXP")
        verify(panel.visible)
        const frame = panel.children[0]
        const band = panel.children[1]
        compare(frame.border.width, 3)
        sameColor(frame.border.color, KoloThemeLibrary.lunaColors.frame, "frame")
        compare(band.height, operatorState.interfaceControlHeight + 16)
        panel.headerHeight = 0
        verify(!band.visible, "only the frame with no header")
    }

    function test_lunaPanelWithMissingEntries() {
        operatorState.themeDefinitionOverride = { "darkLuna": { "titleTop": "#102030" } }
        operatorState.applyTheme("windowsXP")
        const panel = createTemporaryObject(lunaComponent, stage)
        verify(panel.visible)
        sameColor(panel.children[0].border.color, "transparent", "missing frame")
        sameColor(panel.children[1].gradient.stops[0].color, "#102030", "title top")
    }

    function test_sectionHeader() {
        const header = createTemporaryObject(headerComponent, stage)
        verify(header.height >= 24, "an empty title still takes at least 24 px")
        header.text = "Defaults"
        const bar = header.children[0]
        compare(bar.width, 3)
        compare(bar.color.a.toFixed(2), "0.72")
        const rule = header.children[1]
        compare(rule.x, 12)
        compare(rule.color.a.toFixed(2), "0.42")
        compare(header.children[2].elide, Text.ElideNone)
    }
}
