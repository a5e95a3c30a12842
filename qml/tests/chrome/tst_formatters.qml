import QtQuick
import KoloQtQuick

ChromeTestCase {
    name: "Formatters"

    function test_timeLabel_data() {
        return [
            { tag: "zero", ms: 0, text: "0:00" },
            { tag: "under a second", ms: 999, text: "0:00" },
            { tag: "seven seconds", ms: 7000, text: "0:07" },
            { tag: "just under a minute", ms: 59999, text: "0:59" },
            { tag: "one minute", ms: 60000, text: "1:00" },
            { tag: "fraction dropped", ms: 61500, text: "1:01" },
            { tag: "ten minutes", ms: 600000, text: "10:00" },
            { tag: "no hour field", ms: 3600000, text: "60:00" },
            { tag: "very long", ms: 1e12, text: "16666666:40" },
            { tag: "negative", ms: -5000, text: "0:00" },
            { tag: "numeric text", ms: "61000", text: "1:01" },
            { tag: "NaN", ms: NaN, text: "0:00" },
            { tag: "missing", ms: undefined, text: "0:00" },
            { tag: "null", ms: null, text: "0:00" },
            { tag: "infinity", ms: Infinity, text: "0:00" },
            { tag: "minus infinity", ms: -Infinity, text: "0:00" },
            { tag: "not a number", ms: "soon", text: "0:00" }
        ]
    }

    function test_timeLabel(data) {
        compare(KoloFormatters.timeLabel(data.ms), data.text)
    }

    function test_mediaPathLooksVideo_data() {
        return [
            { tag: "upper-case extension", path: "C:/Shows/Intro.MP4", video: true },
            { tag: "webm", path: "clip.webm", video: true },
            { tag: "every video extension", path: ["a.mp4", "b.m4v", "c.mov", "d.mkv", "e.webm", "f.avi"], video: true },
            { tag: "audio", path: "song.mp3", video: false },
            { tag: "graphics", path: "song.cdg", video: false },
            { tag: "query after the extension", path: "clip.mp4?x=1", video: false },
            { tag: "extension alone", path: ".mkv", video: true },
            { tag: "empty", path: "", video: false },
            { tag: "missing", path: undefined, video: false },
            { tag: "null", path: null, video: false },
            { tag: "folder named like a video", path: "/media/clip.mp4/song.cdg", video: false }
        ]
    }

    function test_mediaPathLooksVideo(data) {
        const paths = Array.isArray(data.path) ? data.path : [data.path]
        for (let i = 0; i < paths.length; ++i)
            compare(KoloFormatters.mediaPathLooksVideo(paths[i]), data.video, String(paths[i]))
    }
}
