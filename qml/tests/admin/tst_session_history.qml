import QtQuick
import QtQuick.Window
import QtTest
import KoloQtQuick

AdminTestCase {
    name: "SessionHistoryWindow"

    readonly property var sessions: [
        { name: "Friday", summary: "4 singers", sessionDate: "2026-10-09", sourceIndex: 0, profileName: "Kim",
          singerCount: 4, performedCount: 6, failedCount: 1, recordedCount: 6,
          sessionStart: "2026-10-09 7:30 PM", sessionEnd: "2026-10-09 11:02 PM" },
        { name: "<img src=http://127.0.0.1:9/x>", summary: "<b>loud</b>", sessionDate: "2026-03-01", sourceIndex: 1 },
        { name: "", live: true, summary: "now", sessionDate: "", sessionStart: "2026-10-12 9:04 PM" }
    ]

    function actions(count) {
        const rows = []
        for (let i = 0; i < count; ++i)
            rows.push({ when: "9:0" + (i % 10) + " PM", event: ["Added", "Performed", "Failed", ""][i % 4],
                        singer: i === 1 ? "<img src=http://127.0.0.1:9/x>" : "Lonely " + i,
                        title: i % 5 === 4 ? "" : "Song & Dance " + i, action: "Status line " + i,
                        artist: "Band", duration: i % 2 ? "3:10" : "" })
        return rows
    }

    function openHistory(members) {
        operatorState.auditSessionRows = sessions
        operatorState.auditActionRows = actions(12)
        for (const key in members || {})
            operatorState[key] = members[key]
        const window = openWindow("AuditAdminPanel.qml", "auditAdminVisible")
        if (operatorState.auditAdminUnlocked)
            tryVerify(function() { return window.sessionSearchField.activeFocus }, 1000, "the search field has focus")
        // Leaving the field ends its editing, which sends the filters once.
        window.auditSessionList.forceActiveFocus()
        operatorState.takeRecorded()
        return window
    }

    function test_frameOpensMaximisedWithSearchFocused() {
        const window = openHistory()
        compare(window.objectName, "auditAdminPanel")
        compare(window.title, "Session History")
        tryCompare(window, "visibility", Window.Maximized)
        mouseClick(named(window, "auditAppearanceButton"))
        mouseClick(named(window, "dialogCloseButton"))
        compare(operatorState.takeRecorded(), ["showSettingsDialog([14])", "hideAuditAdmin"])
        verify(!window.visible)
    }

    function test_accessTabFocusAndFieldsEmptiedOnHide() {
        const window = openHistory()
        named(window, "auditTabs").currentIndex = 1
        window.newPassword.text = "secret"
        window.confirmPassword.text = "secret"
        window.clearPassword.text = "old"
        operatorState.auditAdminVisible = false
        tryVerify(function() { return window.newPassword.text === "" })
        compare([window.newPassword.text, window.confirmPassword.text, window.clearPassword.text], ["", "", ""])
        operatorState.auditAdminVisible = true
        tryVerify(function() { return window.newPassword.activeFocus })
        compare(named(window, "auditTabs").currentIndex, 1, "the tab is kept")
        tryCompare(window, "visibility", Window.Maximized)
    }

    function test_exportSelfCheckNames() {
        const window = openHistory()
        window.openExportDialog()
        verify(window.exportDialogVisible)
        compare(window.exportFileName, "Kolo Session History - Friday")
        compare(window.exportFolderPath, "/home/kj/Documents")
        compare(window.exportFormat, "csv")
        tryVerify(function() { return window.exportNameField.activeFocus })
        verify(window.childDialogOpen)
        window.exportFormat = "gcf"
        verify(named(window, "auditExportFormat_gcf").selected)
        window.exportFormat = "auto"
        compare(named(window, "auditExportPreview").text, "Kolo Session History - Friday (JSON or GCF)")
        keyClick(Qt.Key_Escape)
        verify(window.visible, "Esc leaves the window open while the overlay is up")
        window.exportDialogVisible = false
        verify(!named(window, "auditExportOverlay").visible)
    }

    function test_exportSubmitAndDefaults() {
        const window = openHistory()
        window.exportFormat = "pdf"
        window.exportFileName = "stale"
        mouseClick(named(window, "auditExportButton"))
        compare(window.exportFormat, "csv", "every opening starts from the defaults")
        compare(window.exportFileName, "Kolo Session History - Friday")
        mouseClick(named(window, "auditExportFormat_text"))
        compare(named(window, "auditExportPreview").text, "Kolo Session History - Friday.txt")
        const name = named(window, "exportNameField")
        tryVerify(function() { return name.activeFocus })
        name.selectAll()
        keyClick(Qt.Key_Space)
        compare(window.exportFileName, " ")
        verify(!named(window, "auditExportSubmit").enabled, "a blank name disables Export")
        keyClick(Qt.Key_Return)
        verify(!window.exportDialogVisible)
        compare(operatorState.takeRecorded(),
                ['exportSelectedAuditSessionReport(["/home/kj/Documents"," ","text"])'])
        operatorState.exportDefaultFolder = "/tmp"
        window.openExportDialog()
        window.exportFolderPath = ""
        mouseClick(named(window, "auditExportBrowse"))
        compare(String(window.exportFolderPicker.currentFolder), "file:///tmp", "an empty field starts at the default")
        window.exportFolderPicker.close()
        window.openExportDialog()
        mouseClick(named(window, "auditExportBrowse"))
        verify(window.exportFolderPicker.visible)
        window.exportFolderPicker.selectedFolder = "file:///D:/Shows%20Friday"
        window.exportFolderPicker.accepted()
        window.exportFolderPicker.close()
        compare(window.exportFolderPath, "D:/Shows Friday")
    }

    function test_exportDisabledWithoutRowsOrLocked_data() {
        return [
            { tag: "rows, unlocked", rows: 3, unlocked: true, enabled: true },
            { tag: "no rows", rows: 0, unlocked: true, enabled: false },
            { tag: "locked", rows: 3, unlocked: false, enabled: false },
        ]
    }

    function test_exportDisabledWithoutRowsOrLocked(data) {
        const window = openHistory({ auditAdminUnlocked: data.unlocked })
        operatorState.auditActionRows = actions(data.rows)
        compare(named(window, "auditExportButton").enabled, data.enabled)
    }

    function test_lockedWindowDimsPagesAndIgnoresShortcuts() {
        const window = openHistory({ auditAdminUnlocked: false, auditReportMatchRows: [1, 2] })
        const sessionsPage = named(window, "sessionSearchField").parent.parent
        verify(!sessionsPage.enabled)
        compare(sessionsPage.opacity, 0.48)
        compare(named(window, "ownerPasswordCard").opacity, 0.48)
        for (const key of [Qt.Key_Down, Qt.Key_End, Qt.Key_F2])
            keyClick(key)
        compare(operatorState.takeRecorded(), [])
        compare(window.reportSearchCursor, -1)
        operatorState.auditAdminUnlocked = true
        compare(named(window, "ownerPasswordCard").opacity, 1)
        mouseClick(named(window, "dialogCloseButton"))
        compare(operatorState.takeRecorded(), ["hideAuditAdmin"])
    }

    function test_shortcuts() {
        const window = openHistory({ auditReportMatchRows: [2, 5] })
        window.sessionSearchField.focus = false
        named(window, "auditSessionList").forceActiveFocus()
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Home)
        compare(operatorState.takeRecorded(), ["selectAuditSession([1])", "selectAuditSession([2])",
                                               "selectAuditSession([0])"])
        keyClick(Qt.Key_F2)
        compare(window.reportSearchCursor, 0)
        keyClick(Qt.Key_F1)
        compare(window.reportSearchCursor, 1)
        window.sessionSearchField.forceActiveFocus()
        keyClick(Qt.Key_End)
        compare(operatorState.takeRecorded(), [], "Home and End belong to the search field")
        keyClick(Qt.Key_Down)
        compare(operatorState.takeRecorded(), ["selectAuditSession([1])"])
        operatorState.auditReportMatchRows = []
        window.reportSearchCursor = -1
        keyClick(Qt.Key_F2)
        compare(window.reportSearchCursor, -1, "F2 needs matches")
    }

    function test_colourFunctions() {
        const window = openHistory()
        operatorState.statusColors = { info: "#2060c0", skipped: "#808080", auditAdded: "#20a040", error: "#d03030",
                                       sessionSearch: "#ffcc00" }
        sameColor(window.statusColor("missingRole"), "#2060c0")
        sameColor(window.statusColor("auditAdded"), "#20a040")
        sameColor(window.sessionPattern("Performed").accent, "#808080", "keys are case-sensitive")
        sameColor(window.sessionPattern("Performed").fill, operatorState.surfaceColor)
        sameColor(window.sessionPattern("added").fill, Qt.rgba(0x20 / 255, 0xa0 / 255, 0x40 / 255, 0.18))
        sameColor(window.eventAccent("Failed"), "#d03030")
        sameColor(window.eventAccent(""), "#808080")
        verify(window.sessionPattern("search").text !== undefined)
        operatorState.statusColors = {}
        sameColor(window.statusColor("info"), operatorState.textPrimaryColor)
    }

    function test_sessionListAndStatus() {
        const window = openHistory()
        compare(named(window, "sessionsStatus").text, "3 sessions · 2026-03-01 - 2026-10-09")
        const cards = allNamed(window.contentItem, "sessionRow")
        compare(cards.length, 3)
        sameColor(cards[0].color, operatorState.selectionColor)
        verify(!Qt.colorEqual(cards[2].color, operatorState.selectionColor), "live but not selected")
        mouseClick(cards[1])
        compare(operatorState.takeRecorded(), ["selectAuditSession([1])"])
        sameColor(cards[1].color, Qt.lighter(operatorState.selectionColor, 1.12))
        operatorState.auditSessionRows = []
        compare(named(window, "sessionsStatus").text, "No sessions")
        verify(!named(window, "selectedSessionHeading").parent.parent.parent.visible, "summary hidden")
        window.moveSessionSelection(1)
        window.selectSessionIndex(0)
        compare(operatorState.takeRecorded(), [])
    }

    function test_filters() {
        const window = openHistory({ djProfileRows: [{ id: "p1", name: "Kim" }] })
        window.reportSearchCursor = 2
        mouseClick(named(named(window, "singersCountFilter"), "countFilterDecrease"))
        compare(operatorState.takeRecorded(), [], "minus is disabled at 0")
        window.updateCountFilters(-1, 0)
        compare(window.reportSearchCursor, -1)
        mouseClick(named(named(window, "singersCountFilter"), "countFilterPreset"))
        mouseClick(named(named(window, "songsCountFilter"), "countFilterIncrease"))
        mouseClick(named(window, "datePreset_pastWeek"))
        window.setProfileFilter("p1")
        compare(named(window, "profileFilterButton").text, "Kim")
        compare(named(window, "countFilterStatus").text, "Showing sessions that meet the count filters")
        verify(named(named(window, "singersCountFilter"), "countFilterPreset").selected)
        mouseClick(named(window, "clearSessionFilters"))
        compare(operatorState.takeRecorded(), [
            'setAuditSessionFilters(["","",0,0,"all"])',
            'setAuditSessionFilters(["","",20,0,"all"])',
            'setAuditSessionFilters(["","",20,1,"all"])',
            'setAuditSessionFilters(["","pastWeek",20,1,"all"])',
            'setAuditSessionFilters(["","pastWeek",20,1,"p1"])',
            "clearAuditSessionFilters"])
        compare(named(window, "countFilterStatus").text, "Count filters off")
        operatorState.auditSessionProfileFilter = "gone"
        compare(named(window, "profileFilterButton").text, "Profile")
        window.sessionSearchField.forceActiveFocus()
        keyClick(Qt.Key_L)
        compare(operatorState.takeRecorded(), ['setAuditSessionFilters(["l","",0,0,"gone"])'])
        window.auditSessionList.forceActiveFocus()
        compare(operatorState.takeRecorded(), ['setAuditSessionFilters(["l","",0,0,"gone"])'], "end of editing")
    }

    function test_profileMenu() {
        const window = openHistory({ djProfileRows: [{ id: "p1", name: "Kim" }, { id: "p2", name: "" }],
                                     auditSessionProfileFilter: "p2" })
        mouseClick(named(window, "profileFilterButton"))
        tryVerify(function() { return profileMenu(window).opened })
        const entries = []
        for (let i = 0; i < profileMenu(window).count; ++i) {
            const item = profileMenu(window).itemAt(i)
            entries.push(item.text === undefined ? "-" : item.text + (item.checked ? "*" : ""))
        }
        compare(entries, ["All Profiles", "-", "Kim", "Profile*"])
        profileMenu(window).itemAt(2).triggered()
        compare(operatorState.takeRecorded(), ['setAuditSessionFilters(["","",0,0,"p1"])'])
        profileMenu(window).close()
    }

    function profileMenu(window) {
        const button = named(window, "profileFilterButton")
        for (let i = 0; i < button.data.length; ++i) {
            if (button.data[i].objectName === "profileFilterMenu")
                return button.data[i]
        }
        fail("profile menu")
        return null
    }

    function test_summaryChips() {
        const window = openHistory()
        compare(named(window, "selectedSessionHeading").text, "Kim - Friday")
        const values = ["Singers", "Performances", "Failures", "Session Start", "Last Performance"].map(function(label) {
            const chip = named(window, "summaryChip_" + label)
            return named(chip, "summaryChipValue").text + "|" + named(chip, "summaryChipDetail").text
        })
        compare(values, ["4|Singers", "6|Performances", "1|Failures", "October 9th, 2026|7:30 PM",
                         "October 9th, 2026|11:02 PM"])
        operatorState.selectedAuditSessionIndex = 2
        compare(named(window, "selectedSessionHeading").text, "Default - Current session")
        compare(named(named(window, "summaryChip_Last Performance"), "summaryChipValue").text, "In progress")
        verify(!named(named(window, "summaryChip_Last Performance"), "summaryChipDetail").visible)
        compare(named(named(window, "summaryChip_Singers"), "summaryChipValue").text, "—")
    }

    function test_logHighlightsAndMarkers() {
        const window = openHistory({ auditSessionSearchText: "lonely &", auditReportMatchRows: [0, 2, 3] })
        const rows = allNamed(window.contentItem, "auditLogRow")
        verify(rows.length > 3)
        verify(named(rows[0], "logSinger").text.indexOf("<span") >= 0)
        verify(named(rows[0], "logSong").text.indexOf("Song <span") >= 0, "& is marked as a whole reference")
        compare(named(rows[0], "logTime").text.indexOf("<span"), -1, "never in the time cell")
        compare(named(rows[3], "logEvent").text, "Status")
        compare(named(rows[4] || rows[0], "logSong").font.bold, rows[4] ? false : true)
        const markers = allNamed(window.contentItem, "reportMarker")
        compare(markers.length, 3)
        mouseClick(markers[1])
        compare(window.reportSearchCursor, 1)
        compare(window.activeReportIndex(), 2)
        verify(rows[2].active)
        mouseClick(named(window, "reportNextMatch"))
        compare(window.activeReportIndex(), 3)
        operatorState.auditReportMatchRows = [0]
        compare(window.activeReportIndex(), 0, "a cursor past the end shows the last")
        operatorState.auditSessionSearchText = ""
        operatorState.auditReportMatchRows = []
        compare(allNamed(window.contentItem, "reportMarker").length, 0)
        verify(!named(window, "reportNextMatch").enabled)
        compare(named(rows[0], "logSinger").text, "Lonely 0")
    }

    function test_logPositionPerSession() {
        const window = openHistory()
        operatorState.auditActionRows = actions(60)
        const list = window.auditActionList
        waitForRendering(list)
        window.pageLog(1)
        const position = list.contentY
        verify(position > 0)
        window.selectSessionIndex(1)
        tryCompare(list, "contentY", 0)
        window.selectSessionIndex(0)
        tryCompare(list, "contentY", position)
        compare(window.logScrollPositions["source:1"], 0)
        window.setLogScrollRatio(5)
        verify(list.contentY > position && list.contentY <= window.logMaxY(), "clamped to the end")
        window.setLogScrollRatio(-2)
        compare(list.contentY, 0)
    }

    function test_accessPage() {
        const window = openHistory()
        named(window, "auditTabs").currentIndex = 1
        verify(!window.clearPassword.enabled)
        compare(window.clearPassword.placeholderText, "No password set")
        mouseClick(named(window, "clearOwnerPassword"))
        window.newPassword.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Return)
        window.confirmPassword.forceActiveFocus()
        keyClick(Qt.Key_B)
        keyClick(Qt.Key_Enter)
        mouseClick(named(window, "setOwnerPassword"))
        compare(operatorState.takeRecorded(), ['clearAuditAdminPassword([""])', 'setAuditAdminPassword(["a","b"])',
                                               'setAuditAdminPassword(["a","b"])'])
        compare(window.newPassword.echoMode, TextInput.Password)
        operatorState.auditAdminPasswordSet = true
        verify(window.clearPassword.enabled)
        compare(window.clearPassword.placeholderText, "Current password")
    }

    function test_networkPage() {
        const window = openHistory()
        named(window, "auditTabs").currentIndex = 2
        compare(named(window, "networkRequestCount").text, "0 cached")
        verify(named(window, "networkRequestsEmpty").visible)
        operatorState.statusColors = { error: "#d03030", info: "#2060c0" }
        operatorState.networkRequestRows = [
            { when: "2026-10-09T21:04:00.000Z", status: 404, route: "queue", peer: "10.0.0.4",
              identityName: "<img src=http://127.0.0.1:9/x>", note: "blocked", method: "GET", path: "/q",
              bytes: 12, contentType: "text/html" },
            { status: 399, identityEmail: "a@b.c", note: "late", path: "" },
            {}
        ]
        mouseClick(named(window, "flushNetworkRequests"))
        compare(operatorState.takeRecorded(), ["flushNetworkRequestLog"])
        const rows = allNamed(window.contentItem, "networkRequestRow")
        compare(rows.length, 3)
        const first = named(rows[0], "requestStatus")
        compare(first.text, "404")
        verify(first.font.bold)
        sameColor(first.color, "#d03030")
        sameColor(named(rows[1], "requestStatus").color, operatorState.textPrimaryColor)
        compare(named(rows[1], "requestIdentityDetail").text, "a@b.c")
        sameColor(named(rows[1], "requestIdentityDetail").color, "#d03030")
        compare(named(rows[2], "requestStatus").text, "—")
        compare(named(rows[2], "requestPath").text, " —")
        compare(named(rows[2], "requestBody").text, "0 bytes · ")
        verify(!named(rows[2], "requestIdentityDetail").visible)
        compare(named(window, "networkRequestCount").text, "3 cached")
    }

    function test_missingListsReadAsEmpty() {
        const window = openHistory()
        for (const key of ["auditSessionRows", "auditActionRows", "auditReportMatchRows", "djProfileRows",
                           "networkRequestRows"])
            operatorState[key] = null
        compare(named(window, "sessionsStatus").text, "No sessions")
        compare(window.reportMatchCount(), 0)
        compare(window.selectedSessionRow(), {})
        window.goToReportMatch(1)
        window.selectSessionIndex(3)
        compare(window.reportSearchCursor, -1)
        named(window, "auditTabs").currentIndex = 2
        compare(named(window, "networkRequestCount").text, "0 cached")
        compare(operatorState.takeRecorded(), [])
    }

    function test_requestLogShowsTheNewest() {
        const window = openHistory()
        named(window, "auditTabs").currentIndex = 2
        const list = named(window, "networkRequestList")
        const rows = []
        for (let i = 0; i < 40; ++i)
            rows.push({ when: "t" + i, status: 200, path: "/q" })
        operatorState.networkRequestRows = rows
        tryVerify(function() { return list.atYEnd && list.contentY > 0 }, 3000, "the newest row is in view")
        const full = []
        for (let i = 0; i < 500; ++i)
            full.push({ when: "t" + i, status: 200, path: "/" + "p".repeat(2048), identityName: "ش".repeat(40) })
        operatorState.networkRequestRows = full
        compare(named(window, "networkRequestCount").text, "500 cached")
        waitForRendering(list)
    }

    // Names, titles, request cells and identities are shown, never rendered:
    // only the log's escaped cells are rich text.
    function test_hostileTextsStayText() {
        const window = openHistory()
        operatorState.networkRequestRows = [{ identityName: "<img src=http://127.0.0.1:9/x>", path: "<b>p</b>" }]
        operatorState.auditSessionProfileFilter = "x"
        for (const tab of [0, 2]) {
            named(window, "auditTabs").currentIndex = tab
            waitForRendering(window.contentItem)
            const texts = textsHolding(window.contentItem, "<img")
            verify(texts.length > 0)
            for (const item of texts)
                compare(item.textFormat, Text.PlainText, item.objectName + " shows " + item.text)
        }
        const singer = allNamed(window.contentItem, "logSinger")[1]
        compare(singer.textFormat, Text.RichText)
        compare(singer.text.indexOf("<img"), -1)
    }
}
