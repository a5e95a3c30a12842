import QtQuick
import QtTest
import KoloQtQuick

ToolWindowCase {
    name: "MediaPreflight"

    function issue(name, extra) {
        const row = { issue: name, title: "Song", artist: "Band", detail: "", mediaPath: "/media/song.mp3",
                      cdgPath: "/media/song.cdg" }
        for (const key in extra || {})
            row[key] = extra[key]
        return row
    }

    function openPreflight(rows, members) {
        operatorState.library.preflightIssueRows = rows || []
        for (const key in members || {})
            operatorState.library[key] = members[key]
        return openWindow("MediaPreflightDialog.qml", function(state) { state.library.showPreflightIssues() })
    }

    function test_windowCapsAndClose() {
        const window = openPreflight()
        compare(window.title, "Kolo Media Preflight")
        compare(KoloThemeLibrary.labelPixelSize, 13)
        compare(window.maximumAutoWidth, 716)
        compare(window.maximumAutoHeight, 464)
        compare(window.minimumHeight, 420)
        mouseClick(named(window, "dialogCloseButton"))
        verify(!window.visible)
        compare(operatorState.takeRecorded(), ["library.hidePreflightIssues"])
    }

    function test_runAgain_data() {
        return [
            { tag: "idle", checking: false, indexing: false, enabled: true },
            { tag: "checking", checking: true, indexing: false, enabled: false },
            { tag: "indexing", checking: false, indexing: true, enabled: false },
        ]
    }

    function test_runAgain(data) {
        const window = openPreflight([], { preflightInProgress: data.checking, indexing: data.indexing })
        const button = named(window, "mediaPreflightRunAgain")
        compare(button.enabled, data.enabled)
        mouseClick(button)
        compare(operatorState.takeRecorded(), data.enabled ? ["library.runPreflight"] : [])
    }

    function test_summaryColourAndEmptyState_data() {
        return [
            { tag: "no issues", rows: [], checking: false, warning: false, empty: true },
            { tag: "issues", rows: [{ issue: "Missing media" }], checking: false, warning: true, empty: false },
            { tag: "checking with no rows", rows: [], checking: true, warning: false, empty: false },
        ]
    }

    function test_summaryColourAndEmptyState(data) {
        const window = openPreflight(data.rows, { preflightInProgress: data.checking,
                                                  preflightSummary: "Checking media files..." })
        const summary = named(window, "mediaPreflightSummary")
        compare(summary.text, "Checking media files...")
        compare(String(summary.color), String(Qt.color(data.warning ? operatorState.themeTextColor("#ffb86b")
                                                                    : operatorState.textSecondaryColor)))
        compare(named(window, "mediaPreflightEmpty").visible, data.empty)
    }

    function test_rowTexts_data() {
        return [
            { tag: "untitled with artist", row: issue("Missing media", { title: "" }), song: "Untitled - Band",
              path: "/media/song.mp3" },
            { tag: "title without artist", row: issue("Unreadable media", { artist: "" }), song: "Song",
              path: "/media/song.mp3" },
            { tag: "ambiguous CDG", row: issue("Ambiguous CDG companions"), song: "Song - Band", path: "/media/song.cdg" },
            { tag: "CDG lookup", row: issue("CDG lookup failed"), song: "Song - Band", path: "/media/song.cdg" },
            { tag: "missing CDG", row: issue("Missing CDG"), song: "Song - Band", path: "/media/song.cdg" },
            { tag: "unreadable CDG", row: issue("Unreadable CDG"), song: "Song - Band", path: "/media/song.cdg" },
            { tag: "lower-case cdg is not CDG", row: issue("Bad cdg"), song: "Song - Band", path: "/media/song.mp3" },
            { tag: "all fields missing", row: {}, song: "Untitled", path: "" },
        ]
    }

    function test_rowTexts(data) {
        const window = openPreflight([data.row])
        compare(named(window, "mediaPreflightSong0").text, data.song)
        compare(named(window, "mediaPreflightPath0").text, data.path)
        mouseClick(named(window, "mediaPreflightOpenFolder0"))
        compare(operatorState.takeRecorded(), ["library.revealPreflightIssue([0])"], "always the media row")
    }

    function test_detailLineTakesNoSpaceWhenEmpty() {
        const window = openPreflight([issue("Invalid lyric companion", { detail: "<i>line 3</i> is not a time" }),
                                      issue("Missing media")])
        const shown = named(window, "mediaPreflightDetail0")
        verify(shown.visible)
        compare(shown.text, "<i>line 3</i> is not a time")
        compare(shown.textFormat, Text.PlainText)
        verify(!named(window, "mediaPreflightDetail1").visible)
        const withDetail = named(window, "mediaPreflightRow0")
        const without = named(window, "mediaPreflightRow1")
        verify(withDetail.height >= without.height)
        verify(without.height >= 76)
    }

    function test_keys_data() {
        return [
            { tag: "Return without a current row", current: -1, key: Qt.Key_Return, calls: [] },
            { tag: "Return opens the current row", current: 1, key: Qt.Key_Return,
              calls: ["library.revealPreflightIssue([1])"] },
            { tag: "keypad Enter is not Return", current: 1, key: Qt.Key_Enter, calls: [] },
            { tag: "Down moves", current: 0, key: Qt.Key_Down, calls: [], next: 1 },
        ]
    }

    function test_keys(data) {
        const window = openPreflight([issue("A"), issue("B"), issue("C")])
        const list = window.issueList
        list.currentIndex = data.current
        list.forceActiveFocus()
        keyClick(data.key)
        compare(operatorState.takeRecorded(), data.calls)
        compare(list.currentIndex, data.next === undefined ? data.current : data.next)
    }

    function test_tenThousandRowsWithEmptyFields() {
        const rows = []
        for (let i = 0; i < 10000; ++i)
            rows.push({ issue: i % 2 ? "" : "Missing CDG" })
        const window = openPreflight(rows)
        const list = window.issueList
        compare(list.count, 10000)
        list.positionViewAtEnd()
        wait(0)
        compare(named(window, "mediaPreflightSong9999").text, "Untitled")
        compare(named(window, "mediaPreflightDetail9999").visible, false)
    }
}
