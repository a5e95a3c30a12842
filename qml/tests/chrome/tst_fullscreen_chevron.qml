import QtQuick
import QtTest
import KoloQtQuick

ChromeTestCase {
    id: testCase
    name: "FullscreenChevron"

    function round(points) {
        return points.map(function(stroke) {
            return stroke.map(function(p) { return [Math.round(p.x * 100) / 100, Math.round(p.y * 100) / 100] })
        })
    }

    function test_strokes_data() {
        return [
            { tag: "enter at 18", w: 18, h: 18, exit: false,
              strokes: [[[9, 2.88], [2.88, 2.88], [2.88, 9]], [[9, 15.12], [15.12, 15.12], [15.12, 9]]] },
            { tag: "exit at 18 reaches past the edges", w: 18, h: 18, exit: true,
              strokes: [[[-0.72, 5.4], [5.4, 5.4], [5.4, -0.72]], [[18.72, 12.6], [12.6, 12.6], [12.6, 18.72]]] },
            { tag: "enter on a wide box keeps the corners inset", w: 50, h: 25, exit: false,
              strokes: [[[12.5, 4], [4, 4], [4, 12.5]], [[37.5, 21], [46, 21], [46, 12.5]]] },
            { tag: "exit on a wide box keeps the gap from the centre", w: 50, h: 25, exit: true,
              strokes: [[[11.5, 7.5], [20, 7.5], [20, -1]], [[38.5, 17.5], [30, 17.5], [30, 26]]] },
            { tag: "small box keeps the minimum inset", w: 10, h: 10, exit: false,
              strokes: [[[5.4, 2], [2, 2], [2, 5.4]], [[4.6, 8], [8, 8], [8, 4.6]]] }
        ]
    }

    function test_strokes(data) {
        const chevron = createChrome("components/FullscreenChevron.qml")
        compare(round(chevron.strokes(data.w, data.h, data.exit)), data.strokes)
    }

    function test_strokeWidth_data() {
        return [
            { tag: "default size", size: 18, width: 1.44 },
            { tag: "below the minimum", size: 10, width: 1.35 },
            { tag: "large", size: 50, width: 4 }
        ]
    }

    function test_strokeWidth(data) {
        const chevron = createChrome("components/FullscreenChevron.qml", { width: data.size, height: data.size * 2 })
        fuzzyCompare(chevron.strokeWidth, data.width, 1e-9)
        compare([chevron.implicitWidth, chevron.implicitHeight], [18, 18])
    }

    // The top arm of the enter form crosses (14, 5) at this size; the exit
    // form leaves it empty.
    function pixel(chevron) {
        return grabImage(chevron).pixel(14, 5)
    }

    function test_everyChangeRepaints() {
        const chevron = createChrome("components/FullscreenChevron.qml", { width: 36, height: 36, color: "#ff0000" })
        const canvas = chevron.children[0]
        tryVerify(function() { return Qt.colorEqual(pixel(chevron), "#ff0000") }, 2000, "enter form drawn")

        chevron.exitFullscreen = true
        tryVerify(function() { return !Qt.colorEqual(pixel(chevron), "#ff0000") }, 2000, "exit form drawn")
        chevron.exitFullscreen = false
        chevron.color = "#00ff00"
        tryVerify(function() { return Qt.colorEqual(pixel(chevron), "#00ff00") }, 2000, "new colour drawn")

        const paints = createTemporaryObject(spyComponent, testCase, { target: canvas })
        chevron.width = 40
        paints.wait(2000)
        chevron.height = 40
        paints.wait(2000)
        compare(chevron.strokeWidth, 3.2)
    }

    Component { id: spyComponent; SignalSpy { signalName: "paint" } }
}
