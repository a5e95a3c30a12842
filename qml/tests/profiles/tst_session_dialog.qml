import QtQuick
import QtQuick.Controls
import QtTest
import "../support"

ProfilesCase {
    name: "SessionDialog"

    stateComponent: Component {
        FakeSessionState {}
    }

    function archive(date, singers, preview, hasCurrent) {
        return { date: date, singers: singers, queue: 1, history: 3, hasCurrent: hasCurrent === true, preview: preview }
    }

    function openSession(setUp) {
        if (setUp)
            setUp(operatorState)
        const window = createWindow("SessionManagementDialog.qml")
        showWindow(window, function(state) { state.showSessionDialog() })
        return window
    }

    function text(window, name) {
        return named(window.contentItem, name).text
    }

    function test_emptySession() {
        const window = openSession()
        compare(window.title, "Session Properties")
        compare(window.maximumAutoWidth, window.higComfortableDialogWidth(354))
        compare(text(window, "sessionVenueText"), "Venue: Not selected")
        compare(text(window, "sessionLoadedText"), "No loaded song")
        compare(text(window, "sessionHistoryCount"), "0 history entries")
        compare(text(window, "sessionNameKindText"), "Calculated name")
        verify(named(window.contentItem, "noHistoryText").visible)
        verify(!window.historySummaryList.visible)
        verify(!named(window.contentItem, "sessionFullHistoryButton").enabled)
        verify(named(window.contentItem, "noArchivesText").visible)
        verify(!window.archiveList.visible)
        verify(!named(window.contentItem, "sessionRestoreButton").enabled)
        verify(!named(window.contentItem, "sessionCalculatedNameButton").visible)
    }

    function test_filledSession() {
        const window = openSession(function(state) {
            state.activeDJVenueName = "Blue Bar"
            state.currentTitle = "Dancing Queen"
            state.singerRows = [1, 2]
            state.queueRows = [1, 2, 3]
            state.historyRows = [{ played: "8:05 PM", singer: "<b>Sam</b>", artist: "", title: "Solo" },
                                 { played: "8:10 PM", singer: "Kim", artist: "ABBA", title: "SOS" }]
        })
        compare(text(window, "sessionVenueText"), "Venue: Blue Bar")
        compare(text(window, "sessionLoadedText"), "Loaded: Dancing Queen")
        compare([text(window, "sessionSingerCount"), text(window, "sessionQueueCount"), text(window, "sessionHistoryCount")],
                ["2 singers", "3 queued songs", "2 history entries"])
        const first = window.historySummaryList.itemAtIndex(0)
        compare(named(first, "historySong").text, "Solo", "no artist: the title alone")
        compare(named(first, "historySinger").textFormat, Text.PlainText)
        compare(named(window.historySummaryList.itemAtIndex(1), "historySong").text, "ABBA - SOS")
        operatorState.takeRecorded()
        mouseDoubleClickSequence(first)
        compare(operatorState.takeRecorded(), ["showHistoryDialog([])"])
    }

    function test_renaming_data() {
        return [
            { tag: "unchanged calculated name becomes custom", typed: null,
              stored: "Alex \u2014 12/18/26 8:00 PM", kind: "Custom name" },
            { tag: "white space does not reach the name", typed: "  Late   show ", stored: "Late show", kind: "Custom name" },
            { tag: "empty uses the calculated name", typed: "", stored: "", kind: "Calculated name" },
        ]
    }

    function test_renaming(data) {
        const window = openSession()
        mouseClick(named(window.contentItem, "sessionRenameButton"))
        tryCompare(window.renameDialog, "opened", true)
        compare(window.sessionNameField.text, operatorState.sessionDisplayName)
        compare(window.sessionNameField.selectedText, operatorState.sessionDisplayName)
        tryVerify(function() { return window.sessionNameField.activeFocus })
        if (data.typed !== null)
            window.sessionNameField.text = data.typed
        keyClick(Qt.Key_Return)
        tryCompare(window.renameDialog, "visible", false)
        compare(operatorState.sessionCustomName, data.stored)
        compare(text(window, "sessionNameKindText"), data.kind)
    }

    function test_renameFieldIsCappedAt160() {
        const window = openSession()
        window.openRename()
        window.sessionNameField.text = "x".repeat(200)
        compare(window.sessionNameField.text.length, 160)
    }

    function test_useCalculatedName() {
        const window = openSession(function(state) { state.sessionCustomName = "Karaoke Friday" })
        compare(text(window, "sessionNameKindText"), "Custom name")
        const button = named(window.contentItem, "sessionCalculatedNameButton")
        verify(button.visible)
        mouseClick(button)
        compare(text(window, "sessionNameKindText"), "Calculated name")
        verify(!button.visible)
        compare(text(window, "sessionDisplayNameText"), operatorState.calculatedName)
    }

    function test_guards_data() {
        return [
            { tag: "protected", protect: true, indexing: false,
              enabled: { sessionRenameButton: false, sessionSaveNowButton: true, sessionEndShowButton: true,
                         sessionImportLegacyButton: true, sessionArchivesFolderButton: true } },
            { tag: "indexing", protect: false, indexing: true,
              enabled: { sessionRenameButton: false, sessionSaveNowButton: false, sessionEndShowButton: false,
                         sessionImportLegacyButton: false, sessionArchivesFolderButton: true,
                         sessionRefreshButton: true, autoLoadSessionCheckBox: true } },
        ]
    }

    function test_guards(data) {
        const window = openSession(function(state) {
            state.recoveryProtected = data.protect
            state.library.indexing = data.indexing
            state.recoveryArchiveRows = [archive("2026-12-17 9:00 PM", 4, "Sam, Kim")]
        })
        window.archiveList.currentIndex = 0
        compare(named(window.contentItem, "sessionRestoreButton").enabled, !data.indexing)
        for (const name in data.enabled)
            compare(named(window.contentItem, name).enabled, data.enabled[name], name)
        const pane = named(window.contentItem, "currentSessionPane")
        compare(pane.border.width, data.protect ? 1 : 0)
    }

    function test_restoreTargets_data() {
        return [
            { tag: "double click on another row", act: function(w) {
                w.archiveList.currentIndex = 0
                mouseDoubleClickSequence(w.archiveList.itemAtIndex(1)) }, index: 1 },
            { tag: "restore selected", act: function(w) {
                w.archiveList.currentIndex = 0
                mouseClick(named(w.contentItem, "sessionRestoreButton")) }, index: 0 },
            { tag: "return in the list", act: function(w) {
                w.archiveList.currentIndex = 1
                w.archiveList.forceActiveFocus()
                keyClick(Qt.Key_Return) }, index: 1 },
            { tag: "return without a current row", act: function(w) {
                w.archiveList.currentIndex = -1
                w.archiveList.forceActiveFocus()
                keyClick(Qt.Key_Return) }, index: -1 },
        ]
    }

    function test_restoreTargets(data) {
        const window = openSession(function(state) {
            state.recoveryArchiveRows = [archive("2026-12-17 9:00 PM", 4, "Sam, Kim"), archive("2026-12-16 9:00 PM", 0, "", true)]
        })
        data.act(window)
        if (data.index < 0) {
            verify(!window.restoreConfirmation.visible)
            return
        }
        tryCompare(window.restoreConfirmation, "opened", true)
        compare(window.restoreConfirmation.archiveIndex, data.index)
        operatorState.takeRecorded()
        window.restoreConfirmation.accept()
        compare(operatorState.takeRecorded(), ["restoreRecoveryArchive([" + data.index + "])"])
    }

    function test_archiveRows() {
        const window = openSession(function(state) {
            state.recoveryArchiveRows = [archive("2026-12-17 9:00 PM", 4, "Sam, Kim"), archive("2026-12-16 9:00 PM", 0, "", true)]
        })
        const first = window.archiveList.itemAtIndex(0)
        const second = window.archiveList.itemAtIndex(1)
        compare(first.objectName, "sessionArchiveRow0")
        compare(first.Accessible.name, "2026-12-17 9:00 PM. 4 singers. 1 queued, 3 history. Sam, Kim")
        compare(named(second, "archiveCounts").text, "0 singers \u00B7 1 queued \u00B7 3 history \u00B7 loaded song")
        compare(second.ToolTip.text, "No singers")
    }

    function test_escapeClosesOnlyTheInnerDialog_data() {
        return [ { tag: "rename", dialog: "renameDialog" }, { tag: "end show", dialog: "archiveConfirmation" },
                 { tag: "restore", dialog: "restoreConfirmation" } ]
    }

    function test_escapeClosesOnlyTheInnerDialog(data) {
        const window = openSession()
        window[data.dialog].open()
        tryCompare(window[data.dialog], "opened", true)
        verify(window.childDialogOpen)
        keyClick(Qt.Key_Escape)
        tryCompare(window[data.dialog], "visible", false)
        verify(window.visible)
        operatorState.takeRecorded()
        keyClick(Qt.Key_Escape)
        compare(operatorState.takeRecorded(), ["hideSessionDialog([])"])
        verify(!window.visible)
    }

    function test_buttonsAndOptions() {
        const window = openSession()
        const calls = [["sessionSaveNowButton", "saveEventRecovery([])"],
                       ["sessionArchivesFolderButton", "openRecoveryArchivesFolder([])"],
                       ["sessionRefreshButton", "refreshRecoveryArchives([])"],
                       ["autoLoadSessionCheckBox", "automaticallyLoadLastSession([false])"],
                       ["saveSessionOnQuitCheckBox", "saveSessionOnQuit([false])"]]
        for (const [name, call] of calls) {
            mouseClick(named(window.contentItem, name))
            compare(operatorState.takeRecorded(), [call], name)
        }
        mouseClick(named(window.contentItem, "sessionEndShowButton"))
        tryCompare(window.archiveConfirmation, "opened", true)
        window.archiveConfirmation.accept()
        compare(operatorState.takeRecorded(), ["archiveCurrentSessionAndStartFresh([])"])
    }
}
