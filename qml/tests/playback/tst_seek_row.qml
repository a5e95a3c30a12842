import QtQuick
import QtTest

PlaybackTestCase {
    name: "PlaybackSeekRow"

    function playingSurface(extra) {
        Object.assign(operatorState, { playbackStatus: "playing", currentPath: "/m/a.mp3", currentTitle: "A",
                                       playbackDurationMilliseconds: 200000,
                                       presentationPositionMilliseconds: 60000 }, extra || {})
        return createSurface()
    }

    function seeks() {
        return operatorState.takeRecorded().filter(function(call) { return call.indexOf("requestPlaybackSeek") === 0 })
    }

    function test_labels_data() {
        return [
            { tag: "total", remaining: false, position: 185000, elapsed: "3:05", total: "3:20" },
            { tag: "remaining", remaining: true, position: 185000, elapsed: "3:05", total: "-0:15" }
        ]
    }
    function test_labels(data) {
        const surface = playingSurface({ showRemainingTime: data.remaining, presentationPositionMilliseconds: data.position })
        compare(named(surface, "seekElapsedLabel").text, data.elapsed)
        compare(named(surface, "seekTotalLabel").text, data.total)
    }

    function test_unknown_duration_disables_the_slider() {
        const surface = playingSurface({ playbackDurationMilliseconds: 0 })
        const slider = named(surface, "playbackSeekControl")
        compare(named(surface, "seekElapsedLabel").text, "--:--")
        compare(named(surface, "seekTotalLabel").text, "--:--")
        compare(slider.to, 1)
        verify(!slider.enabled)
    }

    function test_preview_of_another_song_is_not_seekable() {
        Object.assign(operatorState, { selectedSingerReadyForPlayback: true, selectedSingerPreviewTitle: "Next",
                                       selectedSingerPreviewDurationMilliseconds: 100000,
                                       presentationPositionMilliseconds: 5000 })
        const slider = named(createSurface(), "playbackSeekControl")
        verify(!slider.enabled)
        compare(slider.value, 0)
    }

    function test_drag_seeks_and_ends_with_one_final_seek() {
        const surface = playingSurface()
        const slider = named(surface, "playbackSeekControl")
        const y = slider.height / 2
        const startX = slider.visualPosition * slider.width
        mousePress(slider, startX, y)
        for (let step = 1; step <= 4; ++step)
            mouseMove(slider, startX + step * slider.width / 10, y)
        mouseRelease(slider, startX + 4 * slider.width / 10, y)
        const calls = seeks()
        const finals = calls.filter(function(call) { return call.indexOf(",true]") > 0 })
        compare(finals.length, 1, calls)
        verify(calls.length >= 2)
        compare(calls[calls.length - 1], finals[0], "the final seek comes last")
        const last = JSON.parse(calls[calls.length - 2].slice("requestPlaybackSeek(".length, -1))
        compare(JSON.parse(finals[0].slice("requestPlaybackSeek(".length, -1))[0], last[0], "at the last dragged position")
    }

    function test_press_without_move_sends_nothing() {
        const slider = named(playingSurface(), "playbackSeekControl")
        // Put the handle on a whole pixel: test presses land on whole pixels.
        const travel = slider.width - slider.handle.width
        operatorState.presentationPositionMilliseconds = Math.round(0.3 * travel) / travel * 200000
        mouseClick(slider, slider.handle.x + slider.handle.width / 2, slider.height / 2)
        compare(seeks(), [])
    }

    function test_song_change_while_held_cancels_the_final_seek_data() {
        return [{ tag: "new path", path: true }, { tag: "media source signal", path: false }]
    }
    function test_song_change_while_held_cancels_the_final_seek(data) {
        const slider = named(playingSurface(), "playbackSeekControl")
        const y = slider.height / 2
        const startX = slider.visualPosition * slider.width
        mousePress(slider, startX, y)
        mouseMove(slider, startX + 40, y)
        if (data.path)
            operatorState.currentPath = "/m/b.mp3"
        else
            operatorState.currentMediaSourceChanged()
        mouseRelease(slider, startX + 40, y)
        verify(seeks().every(function(call) { return call.indexOf(",true]") < 0 }))
    }
}
