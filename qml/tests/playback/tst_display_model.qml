import QtQuick
import QtTest

PlaybackTestCase {
    name: "PlaybackDisplayModel"

    function test_preview_and_live_data() {
        return [
            { tag: "preview with partners",
              state: { selectedSingerPreviewTitle: "Song", selectedSingerPreviewSinger: "Ann",
                       selectedSingerQueueRows: [{ performers: "Ann & Bob", partners: ["Bob"] }] },
              performers: "Ann & Bob", count: 2, title: "Song" },
            { tag: "preview without rows",
              state: { selectedSingerPreviewTitle: "Song", selectedSingerPreviewSinger: "Ann" },
              performers: "Ann", count: 1, title: "Song" },
            { tag: "preview row without keys",
              state: { selectedSingerPreviewSinger: "Ann", selectedSingerQueueRows: [{}] },
              performers: "Ann", count: 1, title: "" },
            { tag: "playing",
              state: { playbackStatus: "playing", currentTitle: "Live", currentSinger: "Cy",
                       currentPerformanceSingers: ["Cy", "Di", "Ed"], selectedSingerPreviewTitle: "Other" },
              performers: "Cy & Di & Ed", count: 3, title: "Live" }
        ]
    }
    function test_preview_and_live(data) {
        Object.assign(operatorState, data.state)
        const surface = createSurface()
        compare(surface.displayPerformers, data.performers)
        compare(surface.displayPerformerCount, data.count)
        compare(surface.displayTitle, data.title)
    }

    function test_preview_position_follows_only_the_loaded_song() {
        Object.assign(operatorState, { selectedSingerPreviewTitle: "Song", selectedSingerPreviewSinger: "Ann",
                                       currentTitle: "Song", currentSinger: "Ann", currentPath: "/m/song.mp3",
                                       presentationPositionMilliseconds: 4000 })
        const surface = createSurface()
        verify(surface.previewTransportLoaded)
        compare(surface.displayPositionMilliseconds, 4000)
        operatorState.currentSinger = "Bob"
        verify(!surface.previewTransportLoaded)
        compare(surface.displayPositionMilliseconds, 0)
    }

    function test_remaining_label_data() {
        return [
            { tag: "unknown", duration: 0, position: 0, label: "--:--" },
            { tag: "at start", duration: 185000, position: 0, label: "-3:05" },
            { tag: "past the end", duration: 185000, position: 190000, label: "-0:00" }
        ]
    }
    function test_remaining_label(data) {
        Object.assign(operatorState, { playbackStatus: "playing", playbackDurationMilliseconds: data.duration,
                                       presentationPositionMilliseconds: data.position })
        compare(createSurface().displayRemainingLabel, data.label)
    }

    function test_transport_signal_data() {
        return [
            { tag: "stopped, nothing ready", status: "stopped", ready: false, hot: false, colour: "sunkenSurfaceColor" },
            { tag: "stopped, ready", status: "stopped", ready: true, hot: false, colour: "playbackGoColor" },
            { tag: "paused counts as hot", status: "paused", ready: true, hot: true, colour: "playbackHotColor" },
            { tag: "playing", status: "playing", ready: true, hot: true, colour: "playbackHotColor" }
        ]
    }
    function test_transport_signal(data) {
        Object.assign(operatorState, { playbackStatus: data.status, selectedSingerReadyForPlayback: data.ready,
                                       currentPath: data.ready ? "/m/a.mp3" : "" })
        const surface = createSurface()
        compare(surface.playbackHot, data.hot)
        compare(surface.playbackReady, data.ready)
        sameColor(surface.playbackSignalColor, operatorState[data.colour], data.colour)
    }

    function test_video_detection_data() {
        return [
            { tag: "upper-case mkv", path: "/m/SONG.MKV", cdg: "", tracks: [], video: true },
            { tag: "mp3 with video tracks", path: "/m/song.mp3", cdg: "", tracks: [1], video: true },
            { tag: "cdg companion never", path: "/m/song.mp4", cdg: "/m/song.cdg", tracks: [1], video: false },
            { tag: "audio", path: "/m/song.mp3", cdg: "", tracks: [], video: false }
        ]
    }
    function test_video_detection(data) {
        Object.assign(operatorState, { playbackStatus: "playing", currentPath: data.path, currentCdgPath: data.cdg })
        const player = { videoTracks: data.tracks, playbackRate: 1 }
        const surface = createSurface({ playbackPlayer: player })
        compare(surface.mp4VideoActive, data.video)
        operatorState.audienceVisible = true
        compare(surface.audienceOwnsMp4Video, data.video)
    }

    function test_layers_follow_the_shared_flags() {
        const surface = createSurface()
        const lyrics = named(surface, "karaokePrimaryPlaybackButton")
        const bands = named(surface, "equalizerBand_0")
        const meter = named(surface, "singerVolumeMeter")
        verify(lyrics.visible && !bands.visible && meter.visible)
        sameColor(surface.color, operatorState.surfaceColor, "now playing")
        operatorState.showEqualizer()
        verify(!lyrics.visible && bands.visible && meter.visible)
        sameColor(surface.color, operatorState.canvasColor, "equaliser")
        operatorState.showRemoteRequests()
        verify(!bands.visible && !meter.visible)
        verify(visibleNamed(surface, "remoteRequestList"))
        operatorState.showLyrics()
        verify(lyrics.visible && meter.visible)
        sameColor(surface.color, operatorState.surfaceColor, "back")
    }
}
