import QtQuick
import QtTest
import "../../library_window/LibraryRules.js" as LibraryRules

TestCase {
    name: "LibraryRules"

    function test_pathToFolderUrl_data() {
        return [
            { tag: "drive path", path: "C:\\Karaoke Songs", url: "file:///C:/Karaoke%20Songs" },
            { tag: "absolute", path: "/srv/karaoke", url: "file:///srv/karaoke" },
            { tag: "already a url", path: "file:///x y", url: "file:///x y" },
            { tag: "blanks", path: "   ", url: "file:///" },
            { tag: "missing", path: undefined, url: "file:///" },
            { tag: "relative", path: "relative/dir", url: "relative/dir" },
            { tag: "root", path: "/", url: "file:///" },
            { tag: "hash", path: "/media/Karaoke #1", url: "file:///media/Karaoke%20%231" },
            { tag: "question mark", path: "/media/Why?", url: "file:///media/Why%3F" },
            { tag: "percent", path: "/media/100% Hits", url: "file:///media/100%25%20Hits" },
            { tag: "non-ASCII", path: "/media/Café", url: "file:///media/Caf%C3%A9" },
            { tag: "lone surrogate", path: "/media/a\uD800b", url: "file:///media/a%EF%BF%BDb" },
        ]
    }

    function test_pathToFolderUrl(data) {
        compare(LibraryRules.pathToFolderUrl(data.path), data.url)
    }

    function test_displayPathReadsBackWhatTheUrlSays_data() {
        return [
            { tag: "unix", url: "file:///home/x", shown: "/home/x" },
            { tag: "drive", url: "file:///C:/Media", shown: "/C:/Media" },
            { tag: "empty", url: "", shown: "/" },
            { tag: "encoded hash", url: "file:///media/Karaoke%20%231", shown: "/media/Karaoke #1" },
            { tag: "stray percent", url: "file:///media/100%", shown: "/media/100%" },
            { tag: "non-UTF-8 byte", url: "file:///media/%FF", shown: "/media/%FF" },
        ]
    }

    function test_displayPathReadsBackWhatTheUrlSays(data) {
        compare(LibraryRules.mediaBrowserDisplayPath(data.url), data.shown)
    }

    function test_folderEntryIsMedia_data() {
        return [
            { tag: "upper-case video", name: "Song.MP4", media: true },
            { tag: "zip", name: "pack.zip", media: true },
            { tag: "two dots", name: "a.b.webm", media: true },
            { tag: "cdg", name: "song.cdg", media: false },
            { tag: "no dot", name: "readme", media: false },
            { tag: "no dot, compared whole", name: "mp3", media: true },
            { tag: "empty", name: "", media: false },
        ]
    }

    function test_folderEntryIsMedia(data) {
        compare(LibraryRules.folderEntryIsMedia(data.name), data.media)
    }

    function test_resultCells_data() {
        return [
            { tag: "video", format: "m4v", badge: "#6f4fd6" },
            { tag: "mp3", format: "MP3", badge: "#255ea8" },
            { tag: "zip", format: "ZIP", badge: "other" },
            { tag: "empty", format: undefined, badge: "other" },
        ]
    }

    function test_resultCells(data) {
        compare(LibraryRules.formatBadgeColor(data.format, "other"), data.badge)
    }

    function test_preflightTexts_data() {
        return [
            { tag: "ready", text: "Ready", result: true, good: true, bad: false },
            { tag: "audio ok", text: "Audio OK", result: true, good: true, bad: false },
            { tag: "not exactly ready", text: "Ready ", result: true, good: false, bad: false },
            { tag: "missing", text: "Missing CDG", result: true, good: false, bad: true },
            { tag: "unreadable", text: "Audio Unreadable", result: true, good: false, bad: true },
            { tag: "not checked", text: " Not checked ", result: false, good: false, bad: false },
            { tag: "empty", text: "", result: false, good: false, bad: false },
            { tag: "missing key", text: undefined, result: false, good: false, bad: false },
        ]
    }

    function test_preflightTexts(data) {
        compare(LibraryRules.preflightHasResult(data.text), data.result)
        compare(LibraryRules.preflightGood(data.text), data.good)
        compare(LibraryRules.preflightBad(data.text), data.bad)
    }

    function test_selectionFollowsTheSongsNotThePositions() {
        const before = [{ id: 1 }, { id: 2 }, { id: 3 }, { path: "/x" }]
        const selected = [2, 0, 3]
        const keys = LibraryRules.selectionKeys(selected, before)
        compare(LibraryRules.prunedSelection(selected, keys, before), [2, 0, 3], "same page keeps all, in order")
        const reordered = [{ id: 1 }, { id: 9 }, { id: 2 }, { path: "/x" }]
        compare(LibraryRules.prunedSelection(selected, keys, reordered), [0, 3], "row 2 now holds another song")
        compare(LibraryRules.prunedSelection(selected, keys, [{ id: 1 }]), [0], "rows beyond the end go")
        compare(LibraryRules.prunedSelection(selected, keys, []), [])
    }

    function test_titleColumnWidth() {
        compare(LibraryRules.titleColumnWidth(600, 10, 12, 28 + 82 + 60, false, false), 600 - 20 - 170 - 36)
        compare(LibraryRules.titleColumnWidth(800, 10, 12, 28 + 76 + 82 + 136 + 60, true, true), 800 - 20 - 382 - 60)
        compare(LibraryRules.titleColumnWidth(200, 10, 12, 170, false, false), 140)
    }

    function test_folderAddressesForThePlatformModel_data() {
        return [
            { tag: "hash", url: "file:///m/Karaoke %231", model: "file:///m/Karaoke %25231", parent: "file:///m" },
            { tag: "question mark and percent", url: "file:///m/Why%3F 100%25", model: "file:///m/Why%253F 100%2525",
              parent: "file:///m" },
            { tag: "plain", url: "file:///m/a/b", model: "file:///m/a/b", parent: "file:///m/a" },
            { tag: "trailing slash", url: "file:///m/a/", model: "file:///m/a/", parent: "file:///m" },
            { tag: "below the root", url: "file:///m", model: "file:///m", parent: "file:///" },
            { tag: "root", url: "file:///", model: "file:///", parent: "" },
            { tag: "not local", url: "relative/dir", model: "relative/dir", parent: "" },
        ]
    }

    function test_folderAddressesForThePlatformModel(data) {
        compare(LibraryRules.folderModelUrl(data.url), data.model)
        compare(LibraryRules.parentFolderUrl(data.url), data.parent)
    }
}
