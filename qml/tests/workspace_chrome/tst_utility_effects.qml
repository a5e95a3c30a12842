import QtQuick
import QtTest
import KoloQtQuick

WorkspaceChromeCase {
    id: testCase
    name: "UtilityEffectsPage"

    property var panel: null
    property var page: null

    function button(text) {
        return findItem(page, function(node) { return node.text === text && node.clicked !== undefined })
    }
    function slider(label) {
        const row = findItem(page, function(node) { return node.label === label && node.commit !== undefined && node.visible })
        return row
    }
    function handle(row) { return findItem(row, function(node) { return node.stepSize !== undefined && node.moved !== undefined }) }
    function valueLabel(row) { return row.children[2] }
    function track() { return findItem(page, function(node) { return node.clip === true && node.radius === 5 }) }
    function kids(item) { return Array.prototype.slice.call(item.children) }
    function litSegments() {
        return kids(track()).filter(function(node) { return node.x === 8 && node.opacity > 0.9 }).length
    }
    function flash() { return track().children[track().children.length - 1] }

    function init() {
        resetState()
        panel = createChrome("CompactUtilityPanel.qml", { width: 900, height: 340 })
        page = findItem(panel, function(node) { return node.selectedEffectKey !== undefined })
        panel.selectedPanel = "effects"
        waitForRendering(panel)
        operatorState.takeRecorded()
    }

    function test_beatStatus_data() {
        return [
            { tag: "tap, no tempo", tap: true, bpm: 0, confidence: 0.35, source: "Tap", text: "Tap listening" },
            { tag: "no tempo", tap: false, bpm: 0, confidence: 1, source: "", text: "Beat --" },
            { tag: "unsure", tap: false, bpm: 120, confidence: 0.24, source: "Deck A", text: "Beat --" },
            { tag: "just sure enough", tap: false, bpm: 120.4, confidence: 0.25, source: "Deck A", text: "Beat 120 BPM · Deck A" },
            { tag: "no source", tap: false, bpm: 99.6, confidence: 1, source: "", text: "Beat 100 BPM" }
        ]
    }

    function test_beatStatus(data) {
        operatorState.effectsTapOverrideActive = data.tap
        operatorState.effectsBeatBpm = data.bpm
        operatorState.effectsBeatConfidence = data.confidence
        operatorState.effectsBeatSource = data.source
        compare(page.beatStatusText(), data.text)
        verify(findText(page, data.text) !== null)
    }

    function test_meter_data() {
        return [
            { tag: "silent", level: 0, confidence: 0, lit: 0, fillOpacity: 0.16, confident: false },
            { tag: "just listening", level: 0, confidence: 0.35, lit: 3, fillOpacity: 0.38, confident: false },
            { tag: "confident", level: 0.2, confidence: 0.55, lit: 5, fillOpacity: 0.38, confident: true },
            { tag: "over the top", level: 1.7, confidence: 1, lit: 10, fillOpacity: 0.38, confident: true },
            { tag: "below zero", level: -2, confidence: -1, lit: 0, fillOpacity: 0.16, confident: false }
        ]
    }

    function test_meter(data) {
        operatorState.effectsBeatLevel = data.level
        operatorState.effectsBeatConfidence = data.confidence
        const fill = track().children[0]
        compare(litSegments(), data.lit)
        compare(fill.opacity, data.fillOpacity)
        verify(fill.height >= 4 && fill.height <= track().height - 6)
        compare(page.confidentBeat, data.confident)
        sameColor(fill.color, data.confident ? operatorState.accentColor : operatorState.selectionColor)
    }

    function test_flashOnlyOnANewPulse() {
        operatorState.effectsBeatLevel = 0.8
        operatorState.effectsBeatChanged()
        compare(flash().opacity, 0, "a level change alone does not flash")
        operatorState.effectsBeatPulse = 1
        operatorState.effectsBeatChanged()
        verify(flash().opacity > 0.5)
        tryCompare(flash(), "opacity", 0, 1000)
        operatorState.effectsBeatChanged()
        compare(flash().opacity, 0, "the same pulse again does not flash")
    }

    function test_tapButtons() {
        verify(!button("Auto").enabled)
        mouseClick(button("Listen"))
        operatorState.effectsTapOverrideActive = true
        mouseClick(button("Tap"))
        verify(button("Auto").enabled)
        mouseClick(button("Auto"))
        compare(operatorState.takeRecorded(), ["startEffectsTapOverride", "tapEffectsTempo", "resetEffectsTapTempo"])
        operatorState.effectsTapOverrideActive = false
        operatorState.effectsTapCount = 2
        verify(button("Auto").enabled, "held taps enable Auto")
    }

    function test_effectChooserShowsItsSliders() {
        const cases = [
            { key: "Reverb", name: "Reverb", labels: ["Mix", "Room"] },
            { key: "Chorus", name: "Chorus", labels: ["Mix", "Rate", "Depth"] },
            { key: "Echo", name: "Echo", labels: ["Mix", "Delay", "Feedback"] }
        ]
        for (const c of cases) {
            mouseClick(button(c.key))
            compare(page.selectedEffectName(), c.name)
            const shown = kids(findItem(page, function(node) { return node.spacing === 10 && node.children.length === 9 }))
                .filter(function(node) { return node.visible && node.label !== undefined })
                .map(function(node) { return node.label })
            compare(shown, c.labels, c.key)
        }
        compare(operatorState.effectWrites, [], "choosing an effect writes nothing")
    }

    function test_valueLabels_data() {
        return [
            { tag: "echo mix at the top", effect: "Echo", label: "Mix", property: "echoMix", value: 0.28, text: "28%" },
            { tag: "reverb room at the top", effect: "Reverb", label: "Room", property: "reverbRoomSize", value: 0.75, text: "75%" },
            { tag: "delay default", effect: "Echo", label: "Delay", property: "echoDelayMilliseconds", value: 320, text: "320 ms" },
            { tag: "rate default", effect: "Chorus", label: "Rate", property: "chorusRateHz", value: 0.8, text: "1 Hz" },
            { tag: "rate low", effect: "Chorus", label: "Rate", property: "chorusRateHz", value: 0.45, text: "0 Hz" }
        ]
    }

    function test_valueLabels(data) {
        mouseClick(button(data.effect))
        operatorState[data.property] = data.value
        compare(valueLabel(slider(data.label)).text, data.text)
    }

    // Dragging writes nothing; the release commits; the state's value follows.
    function test_sliderCommitsOnRelease() {
        const row = slider("Delay")
        const control = handle(row)
        operatorState.effectWrites = []
        mousePress(control, control.width * 0.1, control.height / 2)
        mouseMove(control, control.width * 0.5, control.height / 2)
        verify(control.pressed)
        verify(row.draftValue > 900)
        compare(operatorState.effectWrites, [], "no write while pressed")
        operatorState.echoDelayMilliseconds = 500
        verify(row.draftValue > 900, "a state change does not move a held handle")
        mouseRelease(control, control.width * 0.5, control.height / 2)
        compare(operatorState.effectWrites, ["echoDelayMilliseconds", "echoDelayMilliseconds"])
        compare(operatorState.echoDelayMilliseconds, control.value)
        operatorState.echoDelayMilliseconds = 320
        compare(row.draftValue, 320, "released, it follows the state again")
    }

    function test_keyboardStepCommits() {
        const row = slider("Delay")
        handle(row).forceActiveFocus()
        operatorState.effectWrites = []
        keyClick(Qt.Key_Right)
        compare(operatorState.effectWrites, ["echoDelayMilliseconds"])
        compare(operatorState.echoDelayMilliseconds, 330)
    }

    function test_resetWhileHeld() {
        operatorState.echoFeedback = 0.5
        const held = slider("Delay")
        const control = handle(held)
        mousePress(control, control.width * 0.9, control.height / 2)
        const dragged = held.draftValue
        // Reset by its key while the pointer holds the slider.
        operatorState.resetEffects()
        compare(valueLabel(slider("Feedback")).text, "22%")
        compare(held.draftValue, dragged, "the held slider keeps its position")
        mouseRelease(control, control.width * 0.9, control.height / 2)
        compare(operatorState.echoDelayMilliseconds, control.value, "and commits it on release")
    }
}
