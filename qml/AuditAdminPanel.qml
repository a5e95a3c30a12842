// Session History: past and current sessions, the owner password and the
// request log. Every value comes from the operator state; only view state
// (tab, search cursor, log positions, the export overlay) lives here.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import KoloQtQuick
import "admin/SessionHistoryRules.js" as Rules

OperatorDialogWindow {
    id: auditWindow

    readonly property int adminTinyFontSize: KoloThemeLibrary.scaledPixelSize(16, "body")
    readonly property int adminSmallFontSize: KoloThemeLibrary.scaledPixelSize(17, "body")
    readonly property int adminBodyFontSize: KoloThemeLibrary.scaledPixelSize(18, "body")
    readonly property int adminHeadingFontSize: KoloThemeLibrary.scaledPixelSize(20, "title")
    readonly property int adminHeaderFontSize: KoloThemeLibrary.scaledPixelSize(21, "title")
    readonly property int adminControlFontSize: KoloThemeLibrary.scaledPixelSize(18, "button")
    readonly property int logColumnGap: 18
    readonly property int logTimeColumnWidth: 150
    readonly property int logEventColumnWidth: 128
    readonly property int logSingerColumnWidth: 170
    readonly property int logRailWidth: 40

    property int reportSearchCursor: -1
    property var logScrollPositions: ({})
    readonly property var exportFormats: [
        { label: "CSV", value: "csv" }, { label: "Text", value: "text" }, { label: "JSON", value: "json" },
        { label: "GCF", value: "gcf" }, { label: "Auto", value: "auto" }, { label: "PDF", value: "pdf" }
    ]
    property bool exportDialogVisible: false
    property string exportFileName: ""
    property string exportFolderPath: ""
    property string exportFormat: "csv"

    readonly property var sessionRows: Rules.listOf(operatorState.auditSessionRows)
    readonly property var actionRows: Rules.listOf(operatorState.auditActionRows)
    readonly property bool unlocked: operatorState.auditAdminUnlocked === true
    readonly property bool sessionsTabCurrent: auditTabs.currentIndex === 0
    readonly property bool shortcutsEnabled: visible && unlocked && sessionsTabCurrent
    readonly property alias sessionSearchField: sessionsPage.searchField
    readonly property alias auditSessionList: sessionsPage.sessionList
    readonly property alias auditActionList: sessionsPage.actionList
    readonly property alias newPassword: accessPage.newPassword
    readonly property alias confirmPassword: accessPage.confirmPassword
    readonly property alias clearPassword: accessPage.clearPassword
    readonly property alias exportNameField: exportOverlay.nameField
    readonly property alias exportFolderPicker: exportOverlay.folderPicker

    function statusColor(role) {
        const colors = operatorState.statusColors || {}
        for (const key of [role, "info", "skipped"]) {
            if (colors[key])
                return colors[key]
        }
        return operatorState.textPrimaryColor
    }

    function translucentColor(value, opacity) {
        const color = Qt.color(String(value))
        return Qt.rgba(color.r, color.g, color.b, opacity)
    }

    readonly property var patternRoles: ({
        singers: ["sessionSingers", 0.16], songsPlayed: ["sessionSongsPlayed", 0.16],
        sessionStart: ["sessionStart", 0.16], sessionEnd: ["sessionEnd", 0.16], live: ["sessionLive", 0.16],
        search: ["sessionSearch", 0.16], added: ["auditAdded", 0.18], loaded: ["auditLoaded", 0.18],
        queued: ["auditQueued", 0.18], performed: ["auditRecorded", 0.18], recorded: ["auditRecorded", 0.18],
        failures: ["error", 0.16], failed: ["error", 0.18]
    })

    function sessionPattern(role) {
        const entry = Object.prototype.hasOwnProperty.call(patternRoles, role) ? patternRoles[role] : null
        if (!entry)
            return { accent: statusColor("skipped"), fill: operatorState.surfaceColor }
        const accent = statusColor(entry[0])
        const pattern = { accent: accent, fill: translucentColor(accent, entry[1]) }
        if (role === "search")
            pattern.text = operatorState.surfaceTextColor(String(accent))
        return pattern
    }

    function resetFields() {
        newPassword.text = ""
        confirmPassword.text = ""
        clearPassword.text = ""
    }

    // Session list and filters.
    function sendFilters(searchText, datePreset, minimumSingers, minimumSongs, profileFilter) {
        reportSearchCursor = -1
        operatorState.setAuditSessionFilters(searchText, datePreset, minimumSingers, minimumSongs, profileFilter)
    }

    function currentProfileFilter() {
        return operatorState.auditSessionProfileFilter || "all"
    }

    function updateSessionFilters() {
        sendFilters(sessionSearchField.text, operatorState.auditSessionDatePreset,
                    operatorState.auditSessionMinimumSingers, operatorState.auditSessionMinimumSongs,
                    currentProfileFilter())
    }

    function updateCountFilters(minimumSingers, minimumSongs) {
        sendFilters(sessionSearchField.text, operatorState.auditSessionDatePreset, Math.max(0, minimumSingers),
                    Math.max(0, minimumSongs), currentProfileFilter())
    }

    function setDatePreset(preset) {
        sendFilters(sessionSearchField.text, preset, operatorState.auditSessionMinimumSingers,
                    operatorState.auditSessionMinimumSongs, currentProfileFilter())
    }

    function setProfileFilter(profileId) {
        sendFilters(sessionSearchField.text, operatorState.auditSessionDatePreset,
                    operatorState.auditSessionMinimumSingers, operatorState.auditSessionMinimumSongs,
                    profileId ? profileId : "all")
    }

    function clearFilters() {
        reportSearchCursor = -1
        sessionSearchField.text = ""
        operatorState.clearAuditSessionFilters()
    }

    function profileFilterLabel() {
        return Rules.profileFilterLabel(operatorState.auditSessionProfileFilter,
                                        Rules.listOf(operatorState.djProfileRows))
    }

    function sessionsStatusText() {
        return Rules.sessionsStatusText(sessionRows)
    }

    function sessionCardColor(row, rowIndex, hovered) {
        if (rowIndex === operatorState.selectedAuditSessionIndex)
            return hovered ? Qt.lighter(operatorState.selectionColor, 1.12) : operatorState.selectionColor
        if (row && row.live === true)
            return translucentColor(sessionPattern("live").accent, hovered ? 0.22 : 0.14)
        if (hovered)
            return translucentColor(operatorState.textPrimaryColor, 0.08)
        return translucentColor(operatorState.raisedColor, rowIndex % 2 === 0 ? 0.42 : 0.24)
    }

    function selectedSessionRow() {
        if (sessionRows.length === 0)
            return {}
        return sessionRows[Rules.clamp(operatorState.selectedAuditSessionIndex, 0, sessionRows.length - 1)] || {}
    }

    function selectSessionIndex(rowIndex) {
        if (sessionRows.length === 0)
            return
        const target = Rules.clamp(rowIndex, 0, sessionRows.length - 1)
        saveCurrentLogPosition()
        reportSearchCursor = -1
        operatorState.selectAuditSession(target)
        auditSessionList.currentIndex = target
        auditSessionList.positionViewAtIndex(target, ListView.Contain)
        Qt.callLater(restoreSelectedLogPosition)
    }

    function moveSessionSelection(delta) {
        selectSessionIndex(operatorState.selectedAuditSessionIndex + delta)
    }

    function sessionNavigationKey(event) {
        switch (event.key) {
        case Qt.Key_Up: moveSessionSelection(-1); break
        case Qt.Key_Down: moveSessionSelection(1); break
        case Qt.Key_PageUp: pageLog(-1); break
        case Qt.Key_PageDown: pageLog(1); break
        case Qt.Key_Home: selectSessionIndex(0); break
        case Qt.Key_End: selectSessionIndex(sessionRows.length - 1); break
        default: return false
        }
        event.accepted = true
        return true
    }

    // Selected session summary.
    function selectedSessionTitle() { return Rules.selectedSessionTitle(selectedSessionRow()) }
    function selectedSessionProfileName() { return Rules.selectedSessionProfileName(selectedSessionRow()) }
    function selectedSessionHeading() { return selectedSessionProfileName() + " - " + selectedSessionTitle() }
    function summaryEndValue() { return Rules.summaryEndValue(selectedSessionRow()) }
    function timeValue(value) { return Rules.timeValue(value) }
    function dateDetail(value) { return Rules.dateDetail(value) }
    function ordinalDay(day) { return Rules.ordinalDay(day) }
    function sessionDateParts(value) { return Rules.sessionDateParts(value) }

    // Session log and report search.
    function searchTokens() { return Rules.searchTokens(operatorState.auditSessionSearchText) }
    function escapeHtml(value) { return Rules.escapeHtml(value) }
    function escapeRegExp(value) { return Rules.escapeRegExp(value) }
    function reportMatchIndexes() { return Rules.listOf(operatorState.auditReportMatchRows) }
    function reportMatchCount() { return reportMatchIndexes().length }
    function activeReportIndex() { return Rules.activeReportIndex(reportMatchIndexes(), reportSearchCursor) }

    function highlightedText(value) {
        const search = sessionPattern("search")
        const foreground = search.text ? search.text : operatorState.surfaceTextColor(String(search.accent))
        return Rules.highlightedText(value, searchTokens(), String(search.accent), String(foreground))
    }

    function showLogRow(rowIndex) {
        auditActionList.currentIndex = rowIndex
        auditActionList.positionViewAtIndex(rowIndex, ListView.Contain)
    }

    function goToReportMatch(delta) {
        const matches = reportMatchIndexes()
        if (matches.length === 0)
            return
        reportSearchCursor = Rules.steppedReportCursor(reportSearchCursor, delta, matches.length)
        showLogRow(matches[reportSearchCursor])
    }

    function jumpToReportIndex(rowIndex) {
        const position = reportMatchIndexes().indexOf(rowIndex)
        if (position < 0)
            return
        reportSearchCursor = position
        showLogRow(rowIndex)
    }

    function eventPattern(eventName) {
        const key = Rules.text(eventName).toLowerCase()
        return sessionPattern(key === "" ? "neutral" : key)
    }
    function eventAccent(eventName) { return eventPattern(eventName).accent }
    function eventSurface(eventName) { return eventPattern(eventName).fill }

    function logMaxY() { return Math.max(0, auditActionList.contentHeight - auditActionList.height) }
    function logScrollRatio() { return logMaxY() <= 0 ? 0 : auditActionList.contentY / logMaxY() }
    function setLogContentY(value) { auditActionList.contentY = Rules.clamp(value, 0, logMaxY()) }
    function setLogScrollRatio(ratio) { setLogContentY(logMaxY() * ratio) }
    function pageLog(delta) {
        setLogContentY(auditActionList.contentY + delta * Math.max(1, auditActionList.height - 64))
    }
    function sessionScrollKey(row) { return Rules.sessionScrollKey(row) }

    function saveCurrentLogPosition() {
        const key = sessionScrollKey(selectedSessionRow())
        if (key === "")
            return
        const positions = logScrollPositions
        positions[key] = auditActionList.contentY
        logScrollPositions = positions
    }

    function restoreSelectedLogPosition() {
        const key = sessionScrollKey(selectedSessionRow())
        const stored = key !== "" ? logScrollPositions[key] : undefined
        setLogContentY(stored === undefined ? 0 : stored)
    }

    // Export overlay.
    function pathFromUrl(value) { return Rules.pathFromUrl(value) }
    function folderUrl(path) {
        return Rules.folderUrl(path, Rules.text(path) === "" ? operatorState.auditExportDefaultFolder() : "")
    }

    function openExportDialog() {
        exportFileName = operatorState.auditExportDefaultName()
        exportFolderPath = operatorState.auditExportDefaultFolder()
        exportFormat = "csv"
        exportDialogVisible = true
        Qt.callLater(function() { exportNameField.forceActiveFocus() })
    }

    function submitExportDialog() {
        operatorState.exportSelectedAuditSessionReport(exportFolderPath, exportFileName, exportFormat)
        exportDialogVisible = false
    }

    objectName: "auditAdminPanel"
    title: "Session History"
    height: 640
    minimumHeight: 500
    color: operatorState.canvasColor
    visible: operatorState.auditAdminVisible === true
    childDialogOpen: exportDialogVisible

    onDismissRequested: operatorState.hideAuditAdmin()
    onVisibleChanged: {
        if (!visible) {
            resetFields()
            return
        }
        maximizeOnOpen.restart()
        Qt.callLater(function() {
            if (auditTabs.currentIndex === 1)
                newPassword.forceActiveFocus()
            else
                sessionSearchField.forceActiveFocus()
        })
    }

    Timer {
        id: maximizeOnOpen
        objectName: "maximizeOnOpen"
        interval: 0
        repeat: false
        onTriggered: auditWindow.showMaximized()
    }

    Rectangle {
        anchors.fill: parent
        color: operatorState.canvasColor

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: auditWindow.dialogMargin
            spacing: 10

            RowLayout {
                spacing: 8
                Layout.fillWidth: true

                TabBar {
                    id: auditTabs
                    objectName: "auditTabs"
                    Layout.preferredWidth: 600
                    Layout.preferredHeight: 40
                    background: null

                    AdminTabButton { text: "Sessions"; fontPixelSize: auditWindow.adminControlFontSize }
                    AdminTabButton { text: "Access"; fontPixelSize: auditWindow.adminControlFontSize }
                    AdminTabButton { text: "Network"; fontPixelSize: auditWindow.adminControlFontSize }
                }
                Item { Layout.fillWidth: true }
                OperatorButton {
                    objectName: "auditAppearanceButton"
                    text: "Appearance"
                    onClicked: {
                        operatorState.settingsPaneIndex = 14
                        operatorState.showSettingsDialog()
                    }
                }
                OperatorButton {
                    objectName: "dialogCloseButton"
                    text: "Close"
                    font.pixelSize: auditWindow.adminControlFontSize
                    Accessible.name: "Close Session History"
                    Layout.preferredWidth: 104
                    onClicked: operatorState.hideAuditAdmin()
                }
            }

            StackLayout {
                currentIndex: auditTabs.currentIndex
                Layout.fillWidth: true
                Layout.fillHeight: true

                SessionsPage {
                    id: sessionsPage
                    panel: auditWindow
                    enabled: auditWindow.unlocked
                    opacity: enabled ? 1 : 0.48
                }
                AccessPage {
                    id: accessPage
                    panel: auditWindow
                }
                NetworkPage {
                    id: networkPage
                    panel: auditWindow
                    enabled: auditWindow.unlocked
                    opacity: enabled ? 1 : 0.48
                }
            }
        }
    }

    ExportOverlay {
        id: exportOverlay
        panel: auditWindow
        anchors.fill: parent
        z: 100
    }

    ToastCard {
        id: auditToast
        objectName: "auditToast"
        z: 220
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 18
        anchors.rightMargin: 18
    }

    Shortcut {
        sequence: "Up"
        enabled: auditWindow.shortcutsEnabled
        onActivated: auditWindow.moveSessionSelection(-1)
    }
    Shortcut {
        sequence: "Down"
        enabled: auditWindow.shortcutsEnabled
        onActivated: auditWindow.moveSessionSelection(1)
    }
    Shortcut {
        sequence: "PgUp"
        enabled: auditWindow.shortcutsEnabled
        onActivated: auditWindow.pageLog(-1)
    }
    Shortcut {
        sequence: "PgDown"
        enabled: auditWindow.shortcutsEnabled
        onActivated: auditWindow.pageLog(1)
    }
    Shortcut {
        sequence: "Home"
        enabled: auditWindow.shortcutsEnabled && !auditWindow.sessionSearchField.activeFocus
        onActivated: auditWindow.selectSessionIndex(0)
    }
    Shortcut {
        sequence: "End"
        enabled: auditWindow.shortcutsEnabled && !auditWindow.sessionSearchField.activeFocus
        onActivated: auditWindow.selectSessionIndex(auditWindow.sessionRows.length - 1)
    }
    Shortcut {
        sequence: "F1"
        enabled: auditWindow.shortcutsEnabled && auditWindow.reportMatchCount() > 0
        onActivated: auditWindow.goToReportMatch(-1)
    }
    Shortcut {
        sequence: "F2"
        enabled: auditWindow.shortcutsEnabled && auditWindow.reportMatchCount() > 0
        onActivated: auditWindow.goToReportMatch(1)
    }
}
