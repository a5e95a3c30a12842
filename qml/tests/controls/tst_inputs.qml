import QtQuick
import QtQuick.Controls
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "InputControls"

    Component { id: fieldComponent; OperatorTextField { width: 200 } }
    Component { id: areaComponent; OperatorTextArea { width: 200; height: 80 } }
    Component { id: spinComponent; OperatorSpinBox {} }
    Component { id: sliderComponent; OperatorSlider { width: 200; from: 0; to: 1 } }
    Component { id: verticalSliderComponent; OperatorSlider { height: 200; orientation: Qt.Vertical } }
    Component { id: checkComponent; OperatorCheckBox { text: "Loop"; hoverEnabled: true } }
    Component { id: comboComponent; OperatorComboBox { width: 200 } }

    function test_accessibleName_data() {
        return [
            { tag: "text field falls back to placeholder", component: fieldComponent,
              props: { placeholderText: "Search songs" }, name: "Search songs" },
            { tag: "text field help wins", component: fieldComponent,
              props: { placeholderText: "Search songs", helpText: "Song search" }, name: "Song search" },
            { tag: "text area falls back to placeholder", component: areaComponent,
              props: { placeholderText: "Notes" }, name: "Notes" },
            { tag: "spin box stays empty", component: spinComponent, props: {}, name: "" },
            { tag: "slider stays empty", component: sliderComponent, props: {}, name: "" },
            { tag: "check box uses its text", component: checkComponent, props: {}, name: "Loop" },
            { tag: "combo box uses the shown text", component: comboComponent,
              props: { model: ["Title", "Artist"] }, name: "Title" }
        ]
    }

    function test_accessibleName(data) {
        const control = createTemporaryObject(data.component, stage, data.props)
        compare(control.Accessible.name, data.name)
    }

    function test_focusBorder_data() {
        return [
            { tag: "text field", component: fieldComponent },
            { tag: "text area", component: areaComponent },
            { tag: "spin box", component: spinComponent }
        ]
    }

    function test_focusBorder(data) {
        const control = createTemporaryObject(data.component, stage)
        const frame = control.background
        compare(frame.border.width, 1)
        sameColor(frame.border.color, operatorState.contrastColor(operatorState.borderColor,
                                                                  control.inputSurfaceColor, 3.05), "resting")
        control.forceActiveFocus()
        compare(frame.border.width, 2)
        sameColor(frame.border.color, operatorState.contrastColor(operatorState.accentColor,
                                                                  control.inputSurfaceColor, 3.05), "focused")
        control.focus = false
        compare(frame.border.width, 1)
    }

    function test_lunaSurfaces_data() {
        return [
            { tag: "text field", component: fieldComponent, surface: "raisedColor", radius: 2 },
            { tag: "combo box", component: comboComponent, surface: "raisedColor", radius: 2 },
            { tag: "text area", component: areaComponent, surface: "sunkenSurfaceColor", radius: 5 },
            { tag: "spin box", component: spinComponent, surface: "sunkenSurfaceColor", radius: 5 }
        ]
    }

    function test_lunaSurfaces(data) {
        operatorState.applyTheme("windowsXP")
        const control = createTemporaryObject(data.component, stage)
        sameColor(control.inputSurfaceColor, operatorState[data.surface], "surface")
        compare(control.background.radius, data.radius)
    }

    function test_sliderFlushesOnRelease() {
        const slider = createTemporaryObject(sliderComponent, stage)
        mousePress(slider, 20, slider.height / 2)
        mouseMove(slider, 120, slider.height / 2)
        compare(operatorState.takeCalls(), [], "no flush while held")
        mouseRelease(slider, 120, slider.height / 2)
        compare(operatorState.takeCalls(), ["flushControlSettings"])
    }

    function test_sliderKnobs() {
        const horizontal = createTemporaryObject(sliderComponent, stage, { value: 0 })
        compare(horizontal.handle.border.width, 1)
        sameColor(horizontal.handle.color, horizontal.knobColor, "raised-based knob")
        compare(horizontal.background.children[0].width, 0, "no fill at position 0")
        horizontal.forceActiveFocus()
        compare(horizontal.handle.border.width, 2)

        const vertical = createTemporaryObject(verticalSliderComponent, stage, { value: 1 })
        compare(vertical.visualPosition, 0)
        compare(vertical.handle.border.width, 2)
        sameColor(vertical.handle.color, vertical.verticalKnobColor, "accent-based knob")
        const fill = vertical.background.children[0]
        compare(fill.y, 0)
        compare(fill.height, vertical.background.height, "the top is the maximum")
    }

    function test_checkMarks_data() {
        return [
            { tag: "unchecked", state: Qt.Unchecked, visible: false, tone: "sunken" },
            { tag: "partly checked", state: Qt.PartiallyChecked, visible: true, mark: "\u2212",
              tone: "sunken", on: "sunkenSurfaceColor" },
            { tag: "checked", state: Qt.Checked, visible: true, mark: "\u2713", tone: "selection",
              on: "selectionColor" }
        ]
    }

    function test_checkMarks(data) {
        const box = createTemporaryObject(checkComponent, stage, { tristate: true, checkState: data.state })
        const mark = box.indicator.children[3]
        compare(box.indicator.tone, data.tone)
        compare(mark.visible, data.visible)
        if (data.visible) {
            compare(mark.text, data.mark)
            sameColor(mark.color, operatorState.surfaceTextColor(operatorState[data.on]), "mark colour")
        }
    }

    function test_disabledCheckBoxDimsItsLabel() {
        const box = createTemporaryObject(checkComponent, stage, { enabled: false })
        compare(box.contentItem.opacity, 0.62)
        sameColor(box.contentItem.color, operatorState.textPrimaryColor, "label keeps its colour")
    }

    function test_comboDelegatesOnlyWhileOpen_data() {
        return [{ tag: "100 entries", count: 100 }, { tag: "10000 entries", count: 10000 }]
    }

    function test_comboDelegatesOnlyWhileOpen(data) {
        const entries = []
        for (let i = 0; i < data.count; ++i)
            entries.push("Entry " + i)
        const combo = createTemporaryObject(comboComponent, stage, { model: entries })
        const list = combo.popup.contentItem
        compare(list.model, null, "no model while closed")
        combo.popup.open()
        tryCompare(combo.popup, "opened", true)
        verify(list.model !== null)
        compare(list.implicitHeight, 320)
        compare(combo.popup.implicitHeight, 322)
        verify(list.ScrollIndicator.vertical !== null)
        verify(list.contentItem.children.length < 40, "only visible entries are built")
        combo.popup.close()
        tryCompare(combo.popup, "visible", false)
        compare(list.model, null)
        compare(list.count, 0)
    }

    function test_comboHeightAndHighlight() {
        operatorState.interfaceControlHeight = 72
        const combo = createTemporaryObject(comboComponent, stage, { model: ["One", "Two"] })
        verify(combo.implicitHeight >= 72)
        combo.popup.open()
        tryCompare(combo.popup, "opened", true)
        const list = combo.popup.contentItem
        tryVerify(function() { return list.itemAtIndex(0) !== null && list.itemAtIndex(1) !== null })
        const first = list.itemAtIndex(0)
        verify(first.implicitHeight >= 72)
        compare(combo.highlightedIndex, 0)
        sameColor(first.delegateSurfaceColor, operatorState.selectionColor, "highlighted entry")
        sameColor(list.itemAtIndex(1).delegateSurfaceColor, combo.inputSurfaceColor, "other entry")
    }
}
