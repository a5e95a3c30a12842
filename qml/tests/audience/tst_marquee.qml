import QtQuick
import QtTest

AudienceTestCase {
    name: "AudienceMarquee"

    function parts(window) {
        const item = window.contentItem
        return { strip: named(item, "audienceMarqueeStrip"), text: named(item, "marqueeText"),
                 content: named(item, "audienceContentArea") }
    }

    function test_what_the_strip_runs_data() {
        return [
            { tag: "off and no card: still at the left", state: { audienceMarqueeEnabled: false },
              running: false, text: "Up next: Ann" },
            { tag: "off with a marquee card: the card scrolls", state: { audienceMarqueeEnabled: false,
                activeScheduledAudienceAd: true, activeScheduledAudienceAdPlacement: "marquee",
                activeScheduledAudienceAdText: "Tacos" }, running: true, text: "Tacos" },
            { tag: "marquee card without text", state: { activeScheduledAudienceAd: true,
                activeScheduledAudienceAdPlacement: "marquee" }, running: true, text: "Up next: Ann" },
            { tag: "empty line still runs", state: { audienceMarqueeText: "" }, running: true, text: "" },
        ]
    }

    function test_what_the_strip_runs(data) {
        Object.assign(operatorState, data.state)
        const window = createWindow()
        showWindow(window)
        const p = parts(window)
        compare(p.strip.marqueeRunning, data.running)
        compare(p.text.text, data.text)
        wait(50)
        if (data.running) {
            compare(p.strip.activeMarqueeDistance, Math.max(1, p.strip.width + p.text.width + 80))
            verify(p.text.x < p.strip.width, "moving in from the right edge")
        } else {
            compare(p.text.x, 16)
        }
    }

    function test_pass_geometry_data() {
        return [
            { tag: "right to left", direction: "rightToLeft", speed: 60 },
            { tag: "unknown direction scrolls right to left", direction: "up", speed: 60 },
            { tag: "left to right", direction: "leftToRight", speed: 120 },
            { tag: "speed 0 counts as 1", direction: "rightToLeft", speed: 0 },
        ]
    }

    function test_pass_geometry(data) {
        Object.assign(operatorState, { audienceMarqueeDirection: data.direction, audienceMarqueeSpeed: data.speed })
        const window = createWindow()
        showWindow(window)
        const p = parts(window)
        wait(0)
        const w = p.strip.width, t = p.text.width
        if (data.direction === "leftToRight") {
            compare(p.strip.marqueeStartX, -t)
            compare(p.strip.marqueeEndX, w + 80)
        } else {
            compare(p.strip.marqueeStartX, w)
            compare(p.strip.marqueeEndX, -t - 80)
        }
        compare(p.strip.marqueeDurationMs, Math.round((w + t + 80) / Math.max(1, data.speed) * 1000))
    }

    function test_changes_start_one_fresh_pass() {
        const window = createWindow()
        showWindow(window)
        const p = parts(window)
        wait(300)
        verify(p.text.x < p.strip.width - 5, "the pass is under way")
        operatorState.audienceMarqueeText = "A new line"
        operatorState.audienceMarqueeSpeed = 30
        wait(0)
        verify(p.text.x > p.strip.width - 5, "restarted from the start edge")
        compare(p.strip.configuringMarqueeCycle, false)

        operatorState.hideAudience()
        wait(0)
        compare(p.text.x, p.strip.width, "parked at the start edge")
        wait(100)
        compare(p.text.x, p.strip.width)
    }

    function test_strip_band_and_height() {
        const window = createWindow()
        showWindow(window)
        const p = parts(window)
        compare(p.strip.height, 52)
        compare(p.content.height, window.height - 52)
        compare(p.strip.y, window.height - 52)
        operatorState.audienceMarqueeAtTop = true
        compare(p.content.y, 52)
        compare(p.strip.y, 0)
        operatorState.audienceMarqueeText = "one\ntwo"
        verify(p.strip.height > 52)
        compare(p.text.textFormat, Text.PlainText)
    }
}
