import QtQuick
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "ThemeFrame"
    width: 900
    height: 700

    Component {
        id: frameOnGrey
        Rectangle {
            property alias frame: themeFrame
            width: 600
            height: 400
            color: "#808080"
            ThemeFrame {
                id: themeFrame
                anchors.fill: parent
            }
        }
    }

    function frameMotion(frame) {
        for (let i = 0; i < frame.data.length; ++i) {
            if (frame.data[i].hasOwnProperty("loops"))
                return frame.data[i]
        }
        return null
    }

    function test_presetInsets_data() {
        return [
            { tag: "fifties", preset: "fifties", rail: 24, right: 24, vertical: 24, speed: 0, visible: true,
              running: false },
            { tag: "knightRider", preset: "knightRider", rail: 34, right: 34, vertical: 19.72, speed: 0.22,
              visible: true, running: true, cycle: 32727.27 },
            { tag: "knightRiderSteel", preset: "knightRiderSteel", rail: 30, right: 30, vertical: 17.4, speed: 0.22,
              visible: true, running: true, cycle: 32727.27 },
            { tag: "lcars", preset: "lcars", rail: 30, right: 0, vertical: 14, speed: 0.12, visible: true,
              running: true, cycle: 60000 },
            { tag: "other preset", preset: "default", rail: 0, right: 0, vertical: 0, speed: 0, visible: false,
              running: false }
        ]
    }

    function test_presetInsets(data) {
        operatorState.applyTheme(data.preset)
        const frame = createTemporaryObject(frameOnGrey, stage).frame
        compare(frame.railWidth, data.rail)
        compare(frame.rightInset, data.right)
        fuzzyCompare(frame.verticalInset, data.vertical, 1e-9)
        fuzzyCompare(frame.animationSpeed, data.speed, 1e-9)
        compare(frame.visible, data.visible)
        compare(frameMotion(frame).running, data.running)
        if (data.cycle)
            fuzzyCompare(frameMotion(frame).duration, data.cycle, 1)
    }

    function test_metrics_data() {
        return [
            { tag: "speed clamped to the shortest cycle", preset: "knightRider", metrics: { "animationSpeed": 5 },
              speed: 1.5, cycle: 9000, sweep: -1 },
            { tag: "speed 0 stops the sweep", preset: "lcars", metrics: { "animationSpeed": 0 }, speed: 0,
              sweep: 0.5, running: false },
            { tag: "rail clamped", preset: "lcars", metrics: { "railWidth": 100 }, rail: 48 },
            { tag: "operator metric over the preset's", preset: "fifties", metrics: { "railWidth": 13 }, rail: 13 },
            { tag: "unreadable metric", preset: "fifties", metrics: { "railWidth": "wide" }, rail: NaN }
        ]
    }

    function test_metrics(data) {
        operatorState.applyTheme(data.preset)
        operatorState.themeComponentMetrics = { "ThemeFrame": data.metrics }
        const frame = createTemporaryObject(frameOnGrey, stage).frame
        if (data.speed !== undefined)
            compare(frame.animationSpeed, data.speed)
        if (data.cycle !== undefined)
            compare(frameMotion(frame).duration, data.cycle)
        if (data.sweep >= 0)
            compare(frame.scannerSweepPosition, data.sweep)
        if (data.running !== undefined)
            compare(frameMotion(frame).running, data.running)
        if (data.rail !== undefined) {
            if (isNaN(data.rail))
                verify(isNaN(frame.railWidth))
            else
                compare(frame.railWidth, data.rail)
        }
    }

    function test_sweepIsATriangleWave_data() {
        return [
            { tag: "start", phase: 0, position: 0 },
            { tag: "quarter", phase: 0.25, position: 0.5 },
            { tag: "half", phase: 0.5, position: 1 },
            { tag: "three quarters", phase: 0.75, position: 0.5 }
        ]
    }

    function test_sweepIsATriangleWave(data) {
        operatorState.applyTheme("knightRider")
        const frame = createTemporaryObject(frameOnGrey, stage).frame
        frame.visible = false
        frame.animationPhase = data.phase
        compare(frame.scannerSweepPosition, data.position)
    }

    function test_scannerDots_data() {
        return [
            { tag: "rounded then raised", dots: 2.6, expected: 5 },
            { tag: "capped", dots: 20, expected: 15 },
            { tag: "rounded", dots: 9.5, expected: 10 }
        ]
    }

    function test_scannerDots(data) {
        const look = {
            "rail": 34, "metric": function(key, fallback) { return key === "scannerDots" ? data.dots : fallback },
            "clamp": function(v, a, b) { return Math.max(a, Math.min(b, v)) }
        }
        compare(ThemeFramePainters.scannerGeometry(800, 600, look).dots, data.expected)
    }

    function shade(image, x, y) {
        const c = image.pixel(x, y)
        return Math.abs(c.r - 0.5) < 0.02 && Math.abs(c.g - 0.5) < 0.02 && Math.abs(c.b - 0.5) < 0.02 ? "grey" : "painted"
    }

    function test_paintingNeedsAHundredPixels_data() {
        return [
            { tag: "99 wide", width: 99, height: 300, painted: false },
            { tag: "99 high", width: 300, height: 99, painted: false },
            { tag: "100 square", width: 100, height: 100, painted: true },
            { tag: "0 wide", width: 0, height: 300, painted: false }
        ]
    }

    function test_paintingNeedsAHundredPixels(data) {
        operatorState.applyTheme("lcars")
        const holder = createTemporaryObject(frameOnGrey, stage, { "width": 300, "height": 300 })
        holder.frame.anchors.fill = undefined
        holder.frame.width = data.width
        holder.frame.height = data.height
        waitForRendering(holder)
        // The upper elbow fills the left rail just below the band.
        compare(shade(grabImage(holder), 10, 30), data.painted ? "painted" : "grey")
    }

    // The brightest lamp follows the sweep: left at the start of a cycle,
    // right at its middle.
    function test_scannerLampFollowsTheSweep_data() {
        return [
            { tag: "start", phase: 0, brightFirst: true },
            { tag: "middle", phase: 0.5, brightFirst: false }
        ]
    }

    function test_scannerLampFollowsTheSweep(data) {
        operatorState.applyTheme("knightRider")
        const holder = createTemporaryObject(frameOnGrey, stage)
        const frame = holder.frame
        // Held still at the phase under test.
        frameMotion(frame).running = false
        frame.animationPhase = data.phase
        waitForRendering(holder)
        const g = ThemeFramePainters.scannerGeometry(frame.width, frame.height, frame.look())
        const image = grabImage(holder)
        const first = image.pixel(Math.round(g.scannerStart), Math.round(g.scannerY))
        const last = image.pixel(Math.round(g.scannerEnd), Math.round(g.scannerY))
        compare(first.g > last.g, data.brightFirst, "first " + first + ", last " + last)
    }

    function test_jukeboxRimKeepsTheMiddleClear() {
        operatorState.applyTheme("fifties")
        const holder = createTemporaryObject(frameOnGrey, stage)
        waitForRendering(holder)
        const image = grabImage(holder)
        compare(shade(image, 300, 200), "grey", "hollow")
        compare(shade(image, 4, 200), "painted", "rim")
    }
}
