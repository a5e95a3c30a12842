import QtQuick
import QtTest
import "qrc:/qt/qml/KoloQtQuick/qml/admin/SessionHistoryRules.js" as Rules

TestCase {
    name: "SessionHistoryRules"

    function mark(text) {
        return "<span style=\"background-color:#112233;color:#ffffff;font-weight:700;\">" + text + "</span>"
    }

    function highlight(value, search) {
        return Rules.highlightedText(value, Rules.searchTokens(search), "#112233", "#ffffff")
    }

    function test_highlight_data() {
        return [
            { tag: "no tokens escapes only", value: "<b>Al</b> & 'Bo'", search: "  ",
              result: "&lt;b&gt;Al&lt;/b&gt; &amp; &#39;Bo&#39;" },
            { tag: "two words, any case", value: "Lonely Nelly", search: "lo NE",
              result: mark("Lo") + mark("ne") + "ly " + mark("Ne") + "lly" },
            { tag: "red then span keeps the first mark", value: "red span", search: "red span",
              result: mark("red") + " " + mark("span") },
            { tag: "amp never inside a reference", value: "Salt & Pepper amp", search: "amp",
              result: "Salt &amp; Pepper " + mark("amp") },
            { tag: "special characters literally", value: "a<b & (c*) +", search: "< & ( * +",
              result: "a" + mark("&lt;") + "b " + mark("&amp;") + " " + mark("(") + "c" + mark("*") + ") " + mark("+") },
            { tag: "markup in a name stays text", value: "<img src=http://127.0.0.1:9/x>", search: "img",
              result: "&lt;" + mark("img") + " src=http://127.0.0.1:9/x&gt;" },
            { tag: "missing value", value: undefined, search: "a", result: "" },
        ]
    }

    function test_highlight(data) {
        compare(highlight(data.value, data.search), data.result)
    }

    function test_escapes() {
        compare(Rules.escapeRegExp("a.b*c+d?e^f$g{h}i(j)k|l[m]n\\"), "a\\.b\\*c\\+d\\?e\\^f\\$g\\{h\\}i\\(j\\)k\\|l\\[m\\]n\\\\")
        compare(Rules.escapeHtml("\"&<>'"), "&quot;&amp;&lt;&gt;&#39;")
        compare(Rules.searchTokens("  Lo \t ne  "), ["lo", "ne"])
        compare(Rules.searchTokens(null), [])
    }

    function test_matchStepping() {
        // Three matches: down visits first, second, third and wraps; up starts at the last.
        let cursor = -1
        const visited = []
        for (let i = 0; i < 4; ++i) {
            cursor = Rules.steppedReportCursor(cursor, 1, 3)
            visited.push(cursor)
        }
        compare(visited, [0, 1, 2, 0])
        compare(Rules.steppedReportCursor(-1, -1, 3), 2)
        compare(Rules.steppedReportCursor(0, -1, 3), 2)
        compare(Rules.steppedReportCursor(-1, 1, 0), -1, "no matches, no step")
        compare(Rules.activeReportIndex([4, 9, 12], 1), 9)
        compare(Rules.activeReportIndex([4, 9], 5), 9, "a cursor past a shortened list shows the last")
        compare(Rules.activeReportIndex([4, 9], -1), -1)
        compare(Rules.activeReportIndex([], 0), -1)
    }

    function test_sessionDateParts_data() {
        return [
            { tag: "1st", value: "2026-03-01 7:30 PM", date: "March 1st, 2026", time: "7:30 PM" },
            { tag: "22nd", value: "2026-03-22 7:30 PM", date: "March 22nd, 2026", time: "7:30 PM" },
            { tag: "13th", value: "2026-03-13 7:30 PM", date: "March 13th, 2026", time: "7:30 PM" },
            { tag: "3rd October", value: "2026-10-03 9:04 PM", date: "October 3rd, 2026", time: "9:04 PM" },
            { tag: "month out of range clamps", value: "2026-14-02 1:00 AM", date: "December 2nd, 2026", time: "1:00 AM" },
            { tag: "dash", value: "—", date: "—", time: "" },
            { tag: "missing", value: undefined, date: "—", time: "" },
            { tag: "in progress", value: "In progress", date: "In progress", time: "" },
            { tag: "end not recorded", value: "End not recorded", date: "End not recorded", time: "" },
            { tag: "other form splits at the last space", value: "12.10.2026 21:04", date: "12.10.2026", time: "21:04" },
            { tag: "no space shows twice", value: "yesterday", date: "yesterday", time: "yesterday" },
        ]
    }

    function test_sessionDateParts(data) {
        const parts = Rules.sessionDateParts(data.value)
        compare(parts.date, data.date)
        compare(parts.time, data.time)
    }

    function test_summaryTexts() {
        compare(Rules.ordinalDay(11), "11th")
        compare(Rules.ordinalDay(21), "21st")
        compare(Rules.ordinalDay(112), "112th")
        compare(Rules.summaryEndValue({ live: true, recordedCount: 4, sessionEnd: "x" }), "In progress")
        compare(Rules.summaryEndValue({ recordedCount: 0, sessionEnd: "2026-01-01 1:00 AM" }), "End not recorded")
        compare(Rules.summaryEndValue({ recordedCount: "—", sessionEnd: "2026-01-01 1:00 AM" }), "End not recorded")
        compare(Rules.summaryEndValue({ recordedCount: 2, sessionEnd: "" }), "End not recorded")
        compare(Rules.summaryEndValue({ recordedCount: 2, sessionEnd: "2026-01-01 1:00 AM" }), "2026-01-01 1:00 AM")
        compare(Rules.selectedSessionTitle({ live: true }), "Current session")
        compare(Rules.selectedSessionTitle({}), "Selected session")
        compare(Rules.selectedSessionProfileName({ profileName: "  " }), "Default")
        compare(Rules.performancesValue({ recordedCount: 3 }), 3)
        compare(Rules.performancesValue({ performedCount: 0, recordedCount: 3 }), 0)
        compare(Rules.performancesValue({}), "—")
        compare(Rules.timeValue(""), "—")
        compare(Rules.dateDetail("—"), "")
    }

    function test_sessionsStatus() {
        compare(Rules.sessionsStatusText([]), "No sessions")
        compare(Rules.sessionsStatusText([{ sessionDate: "2026-10-12" }]), "1 session · 2026-10-12 - 2026-10-12")
        compare(Rules.sessionsStatusText([{ sessionDate: "2026-10-12" }, {}, { sessionDate: "2026-03-01" }]),
                "3 sessions · 2026-03-01 - 2026-10-12")
        compare(Rules.sessionsStatusText([{}, { sessionDate: "" }]), "2 sessions")
    }

    function test_profileLabel() {
        const profiles = [{ id: "p1", name: "Friday DJ" }, { id: "p2", name: "" }]
        compare(Rules.profileFilterLabel("all", profiles), "All Profiles")
        compare(Rules.profileFilterLabel("", profiles), "All Profiles")
        compare(Rules.profileFilterLabel("p1", profiles), "Friday DJ")
        compare(Rules.profileFilterLabel("p2", profiles), "Profile")
        compare(Rules.profileFilterLabel("gone", profiles), "Profile")
    }

    function test_paths_data() {
        return [
            { tag: "drive letter", url: "file:///C:/Reports%20Q1", path: "C:/Reports Q1" },
            { tag: "local folder", url: "file:///home/dj/out", path: "/home/dj/out" },
            { tag: "plain text", url: "/srv/shows", path: "/srv/shows" },
            { tag: "broken escape kept", url: "file:///home/dj/%E0%A4%A", path: "/home/dj/%E0%A4%A" },
            { tag: "empty", url: null, path: "" },
        ]
    }

    function test_paths(data) {
        compare(Rules.pathFromUrl(data.url), data.path)
    }

    function test_folderUrl() {
        compare(Rules.folderUrl("C:/Reports", ""), "file://C:/Reports")
        compare(Rules.folderUrl("/home/dj", ""), "file:///home/dj")
        compare(Rules.folderUrl("", "/home/kj/Documents"), "file:///home/kj/Documents")
        compare(Rules.folderUrl("file:///x", ""), "file:///x")
        compare(Rules.folderUrl("/shows/100% #1?", ""), "file:///shows/100%25 %231%3F")
        compare(Rules.pathFromUrl(Rules.folderUrl("/shows/100% #1?", "")), "/shows/100% #1?")
    }

    function test_exportPreview() {
        compare(Rules.exportPreview("Friday show", "pdf"), "Friday show.pdf")
        compare(Rules.exportPreview("Friday show", "text"), "Friday show.txt")
        compare(Rules.exportPreview("Friday show", "auto"), "Friday show (JSON or GCF)")
    }
}
