import QtQuick
import QtTest
import KoloListenerSupport

AudienceTestCase {
    id: performanceCase
    name: "AudiencePerformance"

    readonly property string pixel: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg=="
    readonly property var cues: [{ text: "la", startMs: 0 }]
    readonly property var videoPlayer: ({ videoTracks: [{}], playbackRate: 1 })
    readonly property var audioPlayer: ({ videoTracks: [], playbackRate: 1 })

    LocalListener { id: listener }

    function layers(window) {
        const item = window.contentItem
        const lyric = named(item, "sharedLyricSurface")
        return {
            video: named(item, "audiencePerformanceVideo").visible,
            cdg: named(item, "audienceCdgFrame").visible,
            lyrics: lyric.visible,
            column: named(item, "audienceNowPlayingColumn").visible,
            nowPlaying: named(item, "audienceTitleLine").visible,
            progress: named(item, "audienceProgressTrack").visible
        }
    }

    function test_which_layer_shows_data() {
        const none = { video: false, cdg: false, lyrics: false, column: false, nowPlaying: false, progress: false }
        function expect(shown) { return Object.assign({}, none, shown) }
        return [
            { tag: "no performance", state: { audiencePerformanceActive: false, currentTitle: "" },
              expect: expect({ column: true }) },
            { tag: "video by suffix", state: { currentPath: "/m/a.MKV" }, player: audioPlayer,
              expect: expect({ video: true, progress: true }) },
            { tag: "video by track", state: { currentPath: "/m/a.kar" }, player: videoPlayer,
              expect: expect({ video: true, progress: true }) },
            { tag: "cdg beats video", state: { currentPath: "/m/a.mkv", currentCdgPath: "/m/a.cdg",
                                               cdgFrameDataUrl: pixel }, player: videoPlayer,
              expect: expect({ cdg: true, progress: true }) },
            { tag: "cdg without a frame yet", state: { currentCdgPath: "/m/a.cdg" },
              expect: expect({ column: true, nowPlaying: true, progress: true }) },
            { tag: "cdg with cues and no frame", state: { currentCdgPath: "/m/a.cdg", lyricCues: cues },
              expect: expect({ progress: true }) },
            { tag: "lyrics", state: { lyricCues: cues }, expect: expect({ lyrics: true, progress: true }) },
            { tag: "plain track", state: {}, expect: expect({ column: true, nowPlaying: true, progress: true }) },
            { tag: "no player set", state: { currentPath: "/m/a.mp4" }, player: undefined,
              expect: expect({ column: true, nowPlaying: true, progress: true }) },
            { tag: "no duration", state: { playbackDurationMilliseconds: 0 },
              expect: expect({ column: true, nowPlaying: true }) },
        ]
    }

    function test_which_layer_shows(data) {
        perform(Object.assign({ playbackDurationMilliseconds: 200000 }, data.state))
        const window = createWindow({ playbackPlayer: data.player })
        showWindow(window)
        compare(layers(window), data.expect)
        testSupport.takeWarnings()
    }

    function test_progress_bar() {
        perform({ playbackDurationMilliseconds: 200000, presentationPositionMilliseconds: 50000 })
        const window = createWindow()
        showWindow(window)
        const track = named(window.contentItem, "audienceProgressTrack")
        const fill = named(window.contentItem, "audienceProgressFill")
        compare(track.width, window.width)
        compare(fill.width, window.width / 4)
        compare(track.y, window.height - 6)
        operatorState.presentationPositionMilliseconds = 250000
        compare(fill.width, window.width)
        operatorState.audienceProgressBarPosition = "middle"
        compare(track.y, 0)
        operatorState.playbackDurationMilliseconds = 0
        compare(track.height, 0)
        compare(fill.width, 0)
    }

    function test_scale_and_column_width() {
        perform({ lyricDisplayScale: 1.5, currentArtist: "" })
        const window = createWindow()
        showWindow(window)
        compare(named(window.contentItem, "sharedLyricSurface").textSize, 81)
        compare(named(window.contentItem, "audienceCdgFrame").scale, 1.5)
        compare(named(window.contentItem, "audienceArtistLine").text, "Karaoke")
        const column = named(window.contentItem, "audienceNowPlayingColumn")
        window.width = 1400
        tryCompare(column, "width", 1100)
        window.width = 900
        tryCompare(column, "width", 772)
    }

    // Tag titles and remote singer names are shown as typed, never rendered.
    function test_names_show_literally() {
        const hostile = "<img src=\"http://127.0.0.1:" + listener.port + "/x.png\"><font size=7>X"
        const longLine = "W".repeat(10000)
        perform({ audienceNowPlayingLine: hostile, currentArtist: hostile, audienceUpNextLine: hostile })
        const window = createWindow()
        showWindow(window)
        const lines = ["audienceTitleLine", "audienceArtistLine", "audienceUpNextText"]
        lines.forEach(function(name) {
            const line = named(window.contentItem, name)
            compare(line.textFormat, Text.PlainText, name)
            compare(line.text, hostile, name)
        })
        wait(500)
        compare(listener.connections, 0)

        operatorState.audienceUpNextLine = longLine
        const card = named(window.contentItem, "audienceUpNextCard")
        tryVerify(function() { return card.height > 72 }, 2000, "a long line grows the card")
        operatorState.audienceUpNextLine = ""
        tryCompare(card, "height", 72)
    }
}
