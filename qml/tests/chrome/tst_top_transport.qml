import QtQuick
import KoloQtQuick

ChromeTestCase {
    id: testCase
    name: "TopTransport"

    property var bar: null

    // The row's items in order: logo, now playing, position, seek, length,
    // buttons, volume.
    function part(index) { return bar.children[0].children[index] }
    function titleLine() { return part(1).children[0].text }
    function singerLine() { return part(1).children[1].text }
    function positionLabel() { return part(2).text }
    function seek() { return part(3) }
    function lengthLabel() { return part(4).text }
    function button(index) { return part(5).children[index] }
    function buttons() { return [0, 1, 2, 3, 4, 5].map(button) }
    function volumeSlider() { return part(6).children[1] }
    function volumeLabel() { return part(6).children[2].text }

    function init() {
        resetState()
        bar = createChrome("components/TopTransport.qml", { width: 1600, height: 64 })
        waitForRendering(bar)
        operatorState.takeRecorded()
    }

    function test_nowPlayingLines_data() {
        return [
            { tag: "nothing loaded", title: "", singer: "", status: "stopped",
              lines: ["Ready for next singer", "No queued singer"] },
            { tag: "singer with status", title: "Dancing Queen", singer: "Ana", status: "playing",
              lines: ["Dancing Queen", "Ana  playing"] },
            { tag: "markup stays text", title: "<b>Loud</b>", singer: "<i>Bo</i>", status: "paused",
              lines: ["<b>Loud</b>", "<i>Bo</i>  paused"] }
        ]
    }

    function test_nowPlayingLines(data) {
        operatorState.currentTitle = data.title
        operatorState.currentSinger = data.singer
        operatorState.playbackStatus = data.status
        compare([titleLine(), singerLine()], data.lines)
        compare(part(1).children[0].textFormat, Text.PlainText)
    }

    function test_clockLabels_data() {
        return [
            { tag: "nothing known", position: 0, duration: 0, remaining: false, labels: ["0:00", "0:00"] },
            { tag: "remaining of nothing", position: 0, duration: 0, remaining: true, labels: ["0:00", "-0:00"] },
            { tag: "length", position: 61500, duration: 200000, remaining: false, labels: ["1:01", "3:20"] },
            { tag: "remaining", position: 61500, duration: 200000, remaining: true, labels: ["1:01", "-2:18"] },
            { tag: "past the end", position: 250000, duration: 200000, remaining: true, labels: ["4:10", "-0:00"] },
            { tag: "negative position", position: -3000, duration: 200000, remaining: false, labels: ["0:00", "3:20"] },
            { tag: "broken times", position: NaN, duration: Infinity, remaining: true, labels: ["0:00", "-0:00"] },
            { tag: "very long", position: 1e12, duration: 1e12, remaining: false,
              labels: ["16666666:40", "16666666:40"] }
        ]
    }

    function test_clockLabels(data) {
        operatorState.playbackPositionMilliseconds = data.position
        operatorState.playbackDurationMilliseconds = data.duration
        operatorState.showRemainingTime = data.remaining
        compare([positionLabel(), lengthLabel()], data.labels)
    }

    function test_seekRange() {
        verify(!seek().enabled, "no length: disabled")
        compare([seek().from, seek().to], [0, 1])
        operatorState.playbackDurationMilliseconds = 200000
        verify(seek().enabled)
        compare(seek().to, 200000)
    }

    function test_buttonWidthsFollowTheLabelMode_data() {
        return [
            { tag: "icon", mode: "icon", widths: [42, 36, 42, 42, 36, 42], labels: ["<<", "|<", ">", "||", ">|", ">>"] },
            { tag: "text", mode: "text", widths: [82, 82, 90, 82, 70, 104],
              labels: ["Back 5", "Previous", "Load next", "Pause", "Next", "Forward 5"] },
            { tag: "both", mode: "both", widths: [82, 82, 90, 82, 70, 104],
              labels: ["<<  Back 5", "|<  Previous", ">  Load next", "||  Pause", ">|  Next", ">>  Forward 5"] }
        ]
    }

    function test_buttonWidthsFollowTheLabelMode(data) {
        operatorState.toolbarCommandLabelMode = data.mode
        tryVerify(function() { return button(5).width === data.widths[5] }, 1000, "laid out again")
        compare(buttons().map(function(b) { return b.width }), data.widths)
        compare(buttons().map(function(b) { return b.displayedCommand }), data.labels)
    }

    function test_deckStates_data() {
        return [
            { tag: "stopped", status: "stopped", path: "", primary: ">", pause: ["Pause", "||"],
              enabled: [false, true, true, false, true, false] },
            { tag: "playing", status: "playing", path: "/s/a.cdg", primary: "[]", pause: ["Pause", "||"],
              enabled: [true, true, true, true, true, true] },
            { tag: "paused", status: "paused", path: "/s/a.cdg", primary: "[]", pause: ["Resume", ">"],
              enabled: [true, true, true, true, true, true] },
            { tag: "stopped with a song", status: "stopped", path: "/s/a.cdg", primary: ">", pause: ["Pause", "||"],
              enabled: [true, true, true, false, true, true] }
        ]
    }

    function test_deckStates(data) {
        operatorState.playbackStatus = data.status
        operatorState.currentPath = data.path
        compare(button(2).commandIcon, data.primary)
        compare([button(3).commandText, button(3).commandIcon], data.pause)
        compare(buttons().map(function(b) { return b.enabled }), data.enabled)
    }

    function test_buttonsCallTheirOperations() {
        operatorState.jogSeconds = 10
        operatorState.currentPath = "/s/a.cdg"
        operatorState.playbackStatus = "playing"
        compare([button(0).commandText, button(5).commandText], ["Back 10", "Forward 10"])
        buttons().forEach(function(b) { mouseClick(b) })
        compare(operatorState.takeRecorded(), ["jogPlayback(-10)", "previousPerformance", "activatePrimaryPlaybackControl",
                                               "playPause", "nextPerformance", "jogPlayback(10)"])
    }

    function test_musicVolume_data() {
        return [
            { tag: "rounds half up", volume: 0.555, label: "56%" },
            { tag: "silent", volume: 0, label: "0%" },
            { tag: "full", volume: 1, label: "100%" }
        ]
    }

    function test_musicVolume(data) {
        operatorState.musicVolume = data.volume
        compare(volumeLabel(), data.label)
        fuzzyCompare(volumeSlider().value, data.volume, 1e-9)
    }

    function test_volumeSliderWritesTheMusicVolume() {
        const slider = volumeSlider()
        mousePress(slider, 1, slider.height / 2)
        mouseMove(slider, slider.width - 1, slider.height / 2)
        mouseRelease(slider, slider.width - 1, slider.height / 2)
        compare(operatorState.musicVolume, 1)
        operatorState.musicVolume = 0.25
        compare(slider.value, 0.25, "still follows the state after a drag")
    }

    function test_seekDragSeeksOnEveryMoveAndHoldsTheKnob() {
        operatorState.playbackDurationMilliseconds = 100000
        operatorState.playbackPositionMilliseconds = 40000
        const slider = seek()
        compare(slider.value, 40000)
        const y = slider.height / 2
        mousePress(slider, slider.handle.x + slider.handle.width / 2, y)
        fuzzyCompare(slider.value, 40000, 500, "a press on the knob keeps it where it was")
        operatorState.playbackPositionMilliseconds = 41000
        compare(slider.value, 40000, "playback does not move a held knob")

        mouseMove(slider, slider.leftPadding + slider.availableWidth * 0.25, y)
        mouseMove(slider, slider.leftPadding + slider.availableWidth * 0.75, y)
        const seeks = operatorState.takeRecorded().filter(function(call) { return call.indexOf("seekPlayback(") === 0 })
        verify(seeks.length >= 2, "one seek per move")
        const dragged = slider.value
        verify(dragged > 60000 && dragged < 90000, dragged)
        compare(seeks[seeks.length - 1], "seekPlayback(" + dragged + ")")
        operatorState.playbackPositionMilliseconds = 42000
        compare(slider.value, dragged)

        mouseRelease(slider, slider.leftPadding + slider.availableWidth * 0.75, y)
        compare(slider.value, 42000, "released: follows playback again")
        operatorState.playbackPositionMilliseconds = 43000
        compare(slider.value, 43000)
    }
}
