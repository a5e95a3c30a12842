import QtQuick
import QtTest

PlaybackTestCase {
    name: "PerformanceMediaFrame"

    readonly property string pixel: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg=="

    function message(surface) { return named(surface, "performanceStatusMessage") }

    function test_what_the_frame_shows_data() {
        return [
            { tag: "next song ready", state: { selectedSingerReadyForPlayback: true, selectedSingerHasQueuedSong: true,
                                                selectedSingerPreviewTitle: "Song", selectedSingerPreviewSinger: "Ann" },
              message: true, badge: false, opacity: 1 },
            { tag: "waiting for turn", state: { selectedSingerHasQueuedSong: true, selectedSingerPreviewTitle: "Song" },
              message: true, badge: false, opacity: 0.78 },
            { tag: "nothing queued", state: {}, message: false, badge: true, opacity: 1 },
            { tag: "cdg frame not yet published", state: { playbackStatus: "playing", currentPath: "/m/a.mp3",
                                                            currentCdgPath: "/m/a.cdg" },
              message: true, badge: false, opacity: 1 },
            { tag: "cdg frame shown", state: { playbackStatus: "playing", currentPath: "/m/a.mp3",
                                                currentCdgPath: "/m/a.cdg", cdgFrameDataUrl: pixel },
              message: false, badge: false, opacity: 1 },
            { tag: "lyric cues hide the message", state: { playbackStatus: "playing", currentPath: "",
                                                            lyricCues: [{ text: "la", startMs: 0 }] },
              message: false, badge: false, opacity: 1 },
            { tag: "preparation error hides the message", state: { selectedSingerReadyForPlayback: true,
                selectedSingerHasQueuedSong: true, mediaPreparationError: "Broken file" },
              message: false, badge: false, opacity: 1 }
        ]
    }
    function test_what_the_frame_shows(data) {
        Object.assign(operatorState, data.state)
        const surface = createSurface({ playbackPlayer: { videoTracks: [], playbackRate: 1 } })
        compare(message(surface).visible, data.message, "message")
        compare(named(surface, "noSongQueuedBadge").visible, data.badge, "badge")
        compare(named(surface, "titleLine").opacity, data.opacity)
    }

    function test_cdg_preview_never_shows_the_frame_picture() {
        Object.assign(operatorState, { selectedSingerReadyForPlayback: true, selectedSingerHasQueuedSong: true,
                                       selectedSingerPreviewCdgPath: "/m/a.cdg",
                                       queuedPreviewCdgFrameDataUrl: pixel })
        const surface = createSurface({ playbackPlayer: { videoTracks: [], playbackRate: 1 } })
        verify(!findItem(surface, function(node) { return node.source !== undefined && node.cache === false
                                                          && node.visible }))
        verify(message(surface).visible)
    }

    function test_errors() {
        const surface = createSurface()
        const error = named(surface, "mediaPreparationErrorText")
        verify(!error.visible)
        operatorState.lyricLoadError = "Bad lyrics"
        verify(!error.visible, "a lyric error is not shown while previewing")
        operatorState.playbackStatus = "playing"
        verify(error.visible)
        compare(error.text, "Bad lyrics")
        operatorState.mediaPreparationError = "Broken file"
        compare(error.text, "Broken file")
    }

    function test_performer_font_sizes() {
        Object.assign(operatorState, { selectedSingerReadyForPlayback: true, selectedSingerHasQueuedSong: true,
                                       selectedSingerPreviewSinger: "Ann",
                                       selectedSingerQueueRows: [{ performers: "Ann & Bob", partners: ["Bob"] }] })
        const surface = createSurface({ expanded: true })
        const line = named(surface, "performersLine")
        compare(line.font.pixelSize, Math.trunc(surface.previewSongFontSize * 1.3))
        operatorState.selectedSingerQueueRows = []
        compare(line.font.pixelSize, surface.previewSongFontSize * 3)
    }

    function test_audience_owned_video_names_it() {
        Object.assign(operatorState, { playbackStatus: "playing", currentPath: "/m/a.mp4", audienceVisible: true })
        const surface = createSurface({ playbackPlayer: { videoTracks: [], playbackRate: 1 } })
        verify(!named(surface, "operatorPerformanceVideo").visible)
        const frame = named(surface, "operatorPerformanceVideo").parent
        let player = null
        for (let i = 0; i < frame.data.length; ++i) {
            if (frame.data[i].objectName === "frameVideoPlayer")
                player = frame.data[i]
        }
        compare(String(player.source), "", "unloaded")
        compare(named(surface, "performersLine").text, "Video playing on audience display")
    }

    function test_lyric_surface_inputs() {
        Object.assign(operatorState, { playbackStatus: "playing", currentPath: "/m/a.mp3",
                                       lyricCues: [{ text: "la", voice: "", startMs: 0, hasEnd: false, endMs: 0,
                                                     words: [] }],
                                       lyricProfile: "id3-uslt-untimed" })
        const surface = createSurface()
        const lyrics = named(surface, "sharedLyricSurface")
        verify(lyrics.visible)
        verify(!lyrics.synchronizedLyrics)
        operatorState.lyricProfile = "lrc"
        verify(lyrics.synchronizedLyrics)
        operatorState.currentCdgPath = "/m/a.cdg"
        verify(!lyrics.visible, "a CD+G song draws its own lyrics")
    }

    function test_click_cycles_the_layers() {
        const surface = createSurface()
        const frame = named(surface, "performanceStatusMessage").parent
        mouseClick(frame, 10, 10)
        compare(operatorState.takeRecorded(), ["toggleKaraokePanelMode"])
    }
}
