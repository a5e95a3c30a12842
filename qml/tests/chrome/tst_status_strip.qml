import QtQuick
import QtQuick.Controls
import KoloQtQuick

ChromeTestCase {
    id: testCase
    name: "StatusStrip"

    property var strip: null

    function summary() { return strip.children[0] }
    function bar() { return strip.children[1] }
    function levelBar() { return bar().children[0] }
    function handle() { return bar().children[2] }
    function percentLabel() { return bar().children[3].children[1] }
    function pointer() { return bar().children[4] }

    function init() {
        resetState()
        strip = createChrome("StatusStrip.qml", { width: 1000, height: 37 })
        waitForRendering(strip)
        operatorState.takeRecorded()
        operatorState.takeCalls()
    }

    function test_rotationSummary() {
        compare(summary().text, "0 singers  0 songs  00:00:00")
        operatorState.singers = ["Ana", "Bo", "Cy", "Di"]
        operatorState.queue = [1, 2, 3, 4, 5, 6, 7, 8, 9]
        operatorState.rotationQueueDurationText = "00:41:30"
        compare(summary().text, "4 singers  9 songs  00:41:30")
        compare(summary().width, 200, "a fifth of the strip")
        operatorState.applicationFontSize = 9
        compare(summary().font.pixelSize, 12)
    }

    function test_level_data() {
        return [
            { tag: "silence", peak: 0, level: 0 },
            { tag: "at the floor", peak: 0.001, level: 0 },
            { tag: "negative", peak: -0.5, level: 0 },
            { tag: "not a number", peak: NaN, level: 0 },
            { tag: "minus infinity", peak: -Infinity, level: 0 },
            { tag: "infinity", peak: Infinity, level: 1 },
            { tag: "full scale", peak: 1, level: 1 },
            { tag: "over full scale", peak: 2, level: 1 },
            { tag: "minus 20 dB", peak: 0.1, level: 2 / 3 },
            { tag: "minus 40 dB", peak: 0.01, level: 1 / 3 }
        ]
    }

    function test_level(data) {
        operatorState.mainAudioPipeline.peakAmplitude = data.peak
        fuzzyCompare(strip.displayedAppLevel, data.level, 1e-9)
        fuzzyCompare(levelBar().width, bar().width * data.level, 1e-6)
    }

    function test_levelColours_data() {
        return [
            { tag: "red above -6 dB", peak: 0.6, colour: "#e5484d" },
            { tag: "amber above -16.8 dB", peak: 0.3, colour: "#e8b339" },
            { tag: "accent below", peak: 0.1, colour: "accent" }
        ]
    }

    function test_levelColours(data) {
        operatorState.mainAudioPipeline.peakAmplitude = data.peak
        sameColor(levelBar().color, data.colour === "accent" ? operatorState.accentColor : data.colour, data.tag)
    }

    function test_thresholdsAreStrict() {
        operatorState.mainAudioPipeline.peakAmplitude = 0.5011872336272722
        compare(strip.displayedAppLevel, 0.9)
        sameColor(levelBar().color, "#e8b339", "0.9 is amber")
        operatorState.mainAudioPipeline.peakAmplitude = 0.14454397707459266
        compare(strip.displayedAppLevel, 0.72)
        sameColor(levelBar().color, operatorState.accentColor, "0.72 is the accent")
    }

    function test_peaksOfTheThreeRoutes_data() {
        return [
            { tag: "karaoke through the effective volume", main: 1, effective: 0.1, a: 0, b: 0, peak: 0.1 },
            { tag: "deck A through app, music and deck volumes", main: 0, effective: 1, a: 1, b: 0, app: 0.5,
              music: 0.5, gainA: 0.4, peak: 0.1 },
            { tag: "the loudest route wins", main: 0.2, effective: 1, a: 0.1, b: 0.9, peak: 0.9 },
            { tag: "a broken deck blanks the meter", main: 0.9, effective: 1, a: NaN, b: 0, peak: NaN }
        ]
    }

    function test_peaksOfTheThreeRoutes(data) {
        operatorState.mainAudioPipeline.peakAmplitude = data.main
        operatorState.effectiveMusicVolume = data.effective
        operatorState.fillerAudioPipelineA.peakAmplitude = data.a
        operatorState.fillerAudioPipelineB.peakAmplitude = data.b
        operatorState.appVolume = data.app === undefined ? 1 : data.app
        operatorState.fillerVolume = data.music === undefined ? 1 : data.music
        operatorState.fillerDeckAGain = data.gainA === undefined ? 1 : data.gainA
        if (isNaN(data.peak)) {
            verify(isNaN(strip.appPeak))
            compare(strip.displayedAppLevel, 0)
        } else {
            fuzzyCompare(strip.appPeak, data.peak, 1e-9)
        }
    }

    function test_pointerSetsTheVolume() {
        const area = pointer()
        const y = area.height / 2
        mousePress(area, 0, y)
        compare(operatorState.appVolume, 0, "press at the left edge")
        mouseMove(area, area.width / 4, y)
        compare(operatorState.appVolume, 0.25)
        mouseMove(area, area.width + 80, y)
        compare(operatorState.appVolume, 1, "dragged past the right edge")
        mouseMove(area, -40, y)
        compare(operatorState.appVolume, 0, "dragged past the left edge")
        compare(operatorState.takeCalls(), [], "nothing saved during the drag")
        mouseRelease(area, -40, y)
        compare(operatorState.takeCalls(), ["flushControlSettings"])

        mouseMove(area, area.width / 2, y)
        compare(operatorState.appVolume, 0, "moves without a press do nothing")
    }

    function test_everyEndOfAPressSaves() {
        const area = pointer()
        operatorState.appVolume = 0.5
        mouseClick(area, area.width / 2, area.height / 2)
        compare(operatorState.takeCalls(), ["flushControlSettings"], "also when the volume did not change")
        area.canceled()
        compare(operatorState.takeCalls(), ["flushControlSettings"], "a cancelled press")
    }

    function test_handleStaysInTheBar_data() {
        return [
            { tag: "silent", volume: 0, x: 0 },
            { tag: "near silent", volume: 0.005, x: 0 },
            { tag: "half", volume: 0.5, x: "half" },
            { tag: "full", volume: 1, x: "end" }
        ]
    }

    function test_handleStaysInTheBar(data) {
        operatorState.appVolume = data.volume
        const width = bar().width
        const expected = data.x === "half" ? width / 2 - 9 : data.x === "end" ? width - 18 : data.x
        fuzzyCompare(handle().x, expected, 1e-6)
        compare(handle().height, bar().height - 6)
    }

    function test_percentRoundsHalfUp() {
        operatorState.appVolume = 0.505
        compare(percentLabel().text, "51%")
        compare(bar().Accessible.name, "App master volume 51 percent")
        operatorState.appVolume = 0
        compare(percentLabel().text, "0%")
    }

    function test_toolTipsComeFromTheHelpLibrary() {
        mouseMove(bar(), bar().width / 2, bar().height / 2)
        tryVerify(function() { return ToolTip.toolTip.visible }, 2000)
        compare(ToolTip.toolTip.text, KoloHelpLibrary.tip("appMasterVolume"))
        mouseMove(summary(), 10, summary().height / 2)
        tryCompare(ToolTip.toolTip, "text", KoloHelpLibrary.tip("rotationStatus"), 2000)
        tryVerify(function() { return ToolTip.toolTip.visible }, 2000)
    }
}
