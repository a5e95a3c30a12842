import QtQuick
import QtTest
import KoloQtQuick
import "qrc:/qt/qml/KoloQtQuick/qml/admin/ReportRules.js" as ReportRules

AdminTestCase {
    name: "StatisticsDialog"

    function openStatistics(members) {
        for (const key in members || {})
            operatorState[key] = members[key]
        return openWindow("StatisticsDialog.qml", "statisticsDialogVisible")
    }

    function test_emptyHistoryDisablesExportsAndCapture() {
        const window = openStatistics()
        compare(window.title, "Kolo Statistics")
        for (const name of ["statisticsExportTXT", "statisticsExportCSV", "statisticsExportPDF", "statisticsCapture",
                            "statisticsClearSnapshots"])
            verify(!named(window, name).enabled, name)
        compare(allNamed(window.contentItem, "statisticsTileValue").map(function(t) { return t.text }),
                ["0", "0", "0", "0"])
        compare(allNamed(window.contentItem, "calendarDay").length, 0)
        mouseClick(named(window, "dialogCloseButton"))
        compare(operatorState.takeRecorded(), ["hideStatisticsDialog"])
    }

    function test_captureFollowsPersistence_data() {
        return [
            { tag: "saving", persistence: true, capture: true },
            { tag: "not saving", persistence: false, capture: false },
        ]
    }

    function test_captureFollowsPersistence(data) {
        const window = openStatistics({ statisticsPlayCount: 3, statisticsPersistenceEnabled: data.persistence,
                                        statisticsSnapshotRows: [{ created: "2026-10-09 9:00 PM", plays: 3,
                                                                   singers: 2, songs: 3, artists: 1 }] })
        compare(named(window, "statisticsCapture").enabled, data.capture)
        verify(named(window, "statisticsClearSnapshots").enabled)
        verify(named(window, "statisticsExportPDF").enabled)
        mouseClick(named(window, "statisticsClearSnapshots"))
        compare(operatorState.takeRecorded(), ["clearStatisticsSnapshots"])
    }

    function test_pdfChoicesReachTheExport() {
        const window = openStatistics({ statisticsPlayCount: 1 })
        mouseClick(named(window, "statisticsLandscapePdf"))
        verify(!window.pdfLandscape)
        const pdf = windowMember(window, "statisticsPdfExportDialog")
        pdf.selectedFile = "file:///tmp/stats.pdf"
        pdf.accepted()
        compare(operatorState.takeRecorded(), ['exportStatisticsPdf(["file:///tmp/stats.pdf",true,false])'])
    }

    function test_calendarCells_data() {
        return [
            { tag: "narrow stops at 5", width: 100, weeks: 53, size: 5 },
            { tag: "wide stops at 10", width: 2000, weeks: 53, size: 10 },
            { tag: "between", width: 400, weeks: 53, size: (400 - 104) / 53 },
        ]
    }

    function test_calendarCells(data) {
        compare(ReportRules.calendarCellSize(data.width, data.weeks), data.size)
    }

    function test_calendarLevelsAndRange() {
        compare(ReportRules.calendarWeeks({}), 53)
        compare(ReportRules.calendarWeeks({ weeks: 0 }), 53)
        compare(ReportRules.calendarWeeks({ weeks: 12 }), 12)
        const window = openStatistics({ statisticsPerformanceCalendar: { total: 9, days: [
            { week: 0, weekday: 0, level: 0, inRange: true, title: "<img src=http://127.0.0.1:9/x>" },
            { week: 1, weekday: 3, level: 1, inRange: true },
            { week: 2, weekday: 6, level: 4, inRange: true },
            { week: 3, weekday: 1, level: 99, inRange: false },
            { level: 3 }
        ] } })
        compare(named(window, "calendarTotal").text, "9 performances in the last year")
        const days = allNamed(window.contentItem, "calendarDay")
        compare(days.length, 5)
        sameColor(days[0].color, operatorState.surfaceColor)
        sameColor(days[1].color, "#345f54")
        sameColor(days[2].color, "#9be7d8")
        sameColor(days[3].color, "#9be7d8")
        compare(days[3].opacity, 0.28)
        compare(days[4].x, 0, "a day without week or weekday sits in the first cell")
        const cell = days[0].width
        verify(cell >= 5 && cell <= 10)
        compare(days[1].y, 3 * (cell + 2))
    }

    function test_listsShowText() {
        const window = openStatistics({
            statisticsTopSingerRows: [{ name: "<b>Al</b>", count: 4 }, { name: "شادي".repeat(250), count: 1 }],
            statisticsSnapshotRows: [{ created: "<i>now</i>", plays: 2 }] })
        const names = allNamed(window.contentItem, "topListName")
        compare(names[0].text, "<b>Al</b>")
        compare(names[0].textFormat, Text.PlainText)
        compare(named(window, "snapshotCreated").textFormat, Text.PlainText)
        compare(named(window, "snapshotCreated").text, "<i>now</i>")
    }
}
