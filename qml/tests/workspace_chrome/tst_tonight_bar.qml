import QtQuick
import QtTest
import KoloQtQuick

WorkspaceChromeCase {
    id: testCase
    name: "TonightBar"

    property var bar: null

    SignalSpy { id: searchSpy; signalName: "searchRequested" }
    SignalSpy { id: targetSpy; signalName: "targetRequested" }
    SignalSpy { id: confirmSpy; signalName: "confirmRequested" }
    SignalSpy { id: cycleSpy; signalName: "cycleRequested" }

    function row(id, extra) {
        return Object.assign({ id: id, label: id, value: "ready", state: "ok", target: "", fixTarget: "",
                               fixLabel: "Fix", fixVisible: false }, extra || {})
    }

    function targets() {
        const sent = []
        for (let i = 0; i < targetSpy.count; ++i)
            sent.push(targetSpy.signalArguments[i][0])
        return sent
    }

    // Dot, label, value and fix button of a chip.
    function body(chip) {
        return findItem(chip, function(node) { return node.spacing === 7 && node.layoutDirection !== undefined })
    }

    function init() {
        resetState()
        bar = createChrome("TonightBar.qml", { width: 1100 })
        bar.height = Qt.binding(function() { return bar.implicitHeight })
        for (const spy of [searchSpy, targetSpy, confirmSpy, cycleSpy]) {
            spy.target = bar
            spy.clear()
        }
        operatorState.takeRecorded()
    }

    function test_entranceAndDismissal() {
        compare(bar.entranceReady, false, "the first frame starts hidden")
        tryCompare(bar, "entranceReady", true, 1000)
        tryCompare(bar, "opacity", 1, 1000)
        tryCompare(bar, "slideOffset", 0, 1000)
        bar.displayActive = false
        tryCompare(bar, "opacity", 0, 1000)
        tryCompare(bar, "slideOffset", -bar.height - 6, 1000)
        verify(bar.implicitHeight >= 42, "at least 42 high with no chips")
    }

    function test_chipTargets_data() {
        return [
            { tag: "fix target wins", row: { target: "library", fixTarget: "media-preflight-run", fixVisible: true },
              chip: ["media-preflight-run"], fix: ["media-preflight-run"] },
            { tag: "no fix target", row: { target: "audio-settings", fixVisible: true },
              chip: ["audio-settings"], fix: ["audio-settings"] },
            { tag: "nothing to open", row: { target: undefined, fixTarget: undefined, fixVisible: true },
              chip: [""], fix: [""] },
            { tag: "search", row: { target: "queue", fixTarget: "search", fixVisible: true },
              chip: [], fix: [], search: 2 }
        ]
    }

    function test_chipTargets(data) {
        operatorState.tonightBarRows = [row("next", data.row)]
        const chip = byName(bar, "tonightBarChip_next")
        const fix = byName(bar, "tonightBarTarget_next")
        waitForRendering(bar)
        mouseClick(chip, 4, chip.height / 2)
        compare(targets(), data.chip, "chip click")
        targetSpy.clear()
        mouseClick(fix)
        compare(targets(), data.fix, "one fix click, handled once")
        compare(searchSpy.count, data.search || 0)
    }

    function test_chipLayout() {
        operatorState.tonightBarRows = [row("audio", { value: "Speakers" }),
                                        row("media", { fixVisible: true, fixLabel: "Check" })]
        const plain = byName(bar, "tonightBarChip_audio")
        const parts = body(plain)
        compare(byName(bar, "tonightBarTarget_audio").visible, false)
        compare(plain.width, parts.implicitWidth + 22)
        fuzzyCompare(parts.implicitWidth, parts.children[0].width + parts.children[1].implicitWidth
                + parts.children[2].implicitWidth + 2 * 7, 2, "dot, label and value; no gap for a hidden fix")
        verify(byName(bar, "tonightBarTarget_media").width >= 42)
        compare(plain.Accessible.name, "audio: Speakers. Fix")
    }

    function test_longValueWraps() {
        operatorState.tonightBarRows = [row("identity", { value: "A very long profile name ".repeat(12) })]
        const chip = byName(bar, "tonightBarChip_identity")
        waitForRendering(bar)
        verify(body(chip).children[2].width <= 230)
        verify(chip.height > 34, "the chip grows with the wrapped value")
    }

    function test_stateColours_data() {
        return [
            { tag: "ok", state: "ok", wanted: "#63d471" },
            { tag: "warn", state: "warn", wanted: "#ffb86b" },
            { tag: "busy", state: "busy", wanted: "#72a7ff" },
            { tag: "neutral", state: "neutral", wanted: null },
            { tag: "unknown", state: "melting", wanted: null },
            { tag: "missing", state: undefined, wanted: null }
        ]
    }

    function test_stateColours(data) {
        operatorState.tonightBarRows = [row("audio", { state: data.state })]
        const dot = body(byName(bar, "tonightBarChip_audio")).children[0]
        sameColor(dot.color, data.wanted === null ? operatorState.textSecondaryColor
                                                  : operatorState.themeTextColor(data.wanted), data.tag)
    }

    function test_rowsWithMissingKeys() {
        operatorState.tonightBarRows = [{}, { id: "remote" }, { id: "x", label: 7, fixVisible: "yes" }]
        compare(byName(bar, "tonightBarChip_").Accessible.name, ": . ")
        verify(byName(bar, "tonightBarChip_remote") !== null)
        verify(!byName(bar, "tonightBarTarget_x").visible, "only true shows the fix button")
    }

    function test_confirmationRemovesChipsAtOnce() {
        operatorState.tonightBarRows = [row("identity"), row("library")]
        const confirm = byName(bar, "tonightBarConfirm")
        compare(confirm.Accessible.name, "I confirm this session is ready")
        mouseClick(confirm)
        compare(operatorState.takeRecorded(), ["confirmSessionReady"])
        compare(confirmSpy.count, 1)
        verify(!confirm.visible)
        compare(byName(bar, "tonightBarChip_identity"), null)
        verify(byName(bar, "tonightBarCycle").visible)
        mouseClick(byName(bar, "tonightBarCycle"))
        compare(cycleSpy.count, 1)
        verify(findText(byName(bar, "tonightBarCycle"), "` Hotkeys") !== null)
    }

    function test_nextAd() {
        const nextAd = byName(bar, "tonightBarNextAd")
        verify(!nextAd.visible)
        operatorState.tonightBarRows = [row("identity")]
        const chip = byName(bar, "tonightBarChip_identity")
        compare(chip.x, 0, "a hidden next-ad button takes no room")
        operatorState.upcomingAudienceAdSlots = [{ time: "21:30" }, { time: "21:32" }]
        verify(nextAd.visible)
        compare(nextAd.text, "Next Ad · 21:30")
        compare(nextAd.Accessible.name, "Next Ad · 21:30, local time. Open Ad Cards")
        waitForRendering(bar)
        mouseClick(nextAd)
        compare(targets(), ["audience-ads"])
        operatorState.upcomingAudienceAdSlots = [{}]
        compare(nextAd.text, "Next Ad · ")
    }

    function test_manyChipsScrollWithoutOvershoot() {
        const rows = []
        for (let i = 0; i < 12; ++i)
            rows.push(row("row" + i, { value: "value " + i + " with words" }))
        operatorState.tonightBarRows = rows
        const scroller = byName(bar, "tonightBarChips")
        waitForRendering(bar)
        verify(scroller.contentWidth > scroller.width)
        const confirmX = byName(bar, "tonightBarConfirm").x
        scroller.contentX = scroller.contentWidth - scroller.width
        compare(byName(bar, "tonightBarConfirm").x, confirmX, "the buttons stay at the right")
        mouseDrag(scroller, scroller.width / 2, 10, -400, 0)
        tryVerify(function() { return !scroller.moving }, 2000)
        compare(scroller.contentX, scroller.contentWidth - scroller.width, "stops at the end")
    }
}
