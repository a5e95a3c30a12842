import QtQuick
import QtQuick.Controls
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowHosting"

    function gate(window) {
        return findHosted(window, function(o) { return o.title === "Admin Password" })
    }

    function loaderFor(window, title) {
        return findHosted(window, function(o) {
            return o.loadedOnce !== undefined && o.item !== null && o.item.title === title
        })
    }

    function test_lazyWindowsLoadOnFirstShowAndStay() {
        const window = createMainWindow()
        verify(loaderFor(window, "Kolo History") === null, "nothing loaded before the first request")
        operatorState.showHistoryDialog()
        tryVerify(function() { return loaderFor(window, "Kolo History") !== null })
        const loader = loaderFor(window, "Kolo History")
        const first = loader.item
        operatorState.hideHistoryDialog()
        verify(loader.active, "kept after hiding")
        operatorState.showHistoryDialog()
        compare(loader.item, first)
    }

    function test_auditPanelStartsHiddenAndLocked() {
        const window = createMainWindow()
        verify(operatorState.takeRecorded().indexOf("hideAuditAdmin") >= 0)
    }

    function test_passwordWindow_data() {
        return [
            { tag: "no password, empty field", set: false, stored: "", typed: "", opens: true, height: 206 },
            { tag: "password, empty field", set: true, stored: "s3cret", typed: "", opens: false, height: 186 },
            { tag: "password, wrong", set: true, stored: "s3cret", typed: "guess", opens: false, height: 186 },
            { tag: "password, right", set: true, stored: "s3cret", typed: "s3cret", opens: true, height: 186 }
        ]
    }

    function test_passwordWindow(data) {
        const window = createMainWindow({ auditAdminPasswordSet: data.set, auditAdminPassword: data.stored })
        const adminGate = gate(window)
        operatorState.showAuditAdmin()
        if (!data.set) {
            // The real state shows the gate alone, also without a password.
            operatorState.auditAdminVisible = false
            operatorState.auditAdminGateVisible = true
        }
        tryCompare(adminGate, "visible", true)
        compare(adminGate.height, data.height)
        compare(adminGate.width, 420)
        const field = findNamed(adminGate.contentItem, "adminGatePassword")
        tryCompare(field, "activeFocus", true)
        field.text = data.typed
        keyClick(Qt.Key_Return, Qt.NoModifier, -1, adminGate)
        compare(operatorState.auditAdminVisible, data.opens)
        compare(adminGate.visible, !data.opens)
        compare(field.text, data.opens ? "" : data.typed, "a refused text stays for correction")
    }

    function test_passwordWindowHidesOnlyThroughTheState_data() {
        // Escape needs the window system's focus: see the xcb suite.
        return [ { tag: "system close", how: "close" }, { tag: "Cancel", how: "cancel" } ]
    }

    function test_passwordWindowHidesOnlyThroughTheState(data) {
        const window = createMainWindow({ auditAdminPasswordSet: true, auditAdminPassword: "x" })
        const adminGate = gate(window)
        operatorState.showAuditAdmin()
        tryCompare(adminGate, "visible", true)
        const field = findNamed(adminGate.contentItem, "adminGatePassword")
        field.text = "half typed"
        operatorState.takeRecorded()
        if (data.how === "close")
            adminGate.close()
        else if (data.how === "escape")
            keyClick(Qt.Key_Escape, Qt.NoModifier, -1, adminGate)
        else
            mouseClick(findAll(adminGate.contentItem, function(i) { return i.text === "Cancel" })[0])
        compare(operatorState.takeRecorded(), ["hideAuditAdmin"])
        tryCompare(adminGate, "visible", false)
        operatorState.showAuditAdmin()
        tryCompare(adminGate, "visible", true)
        compare(field.text, "", "cleared on each showing")
    }

    function findAll(item, predicate) {
        const found = []
        const visit = function(node) {
            if (!node)
                return
            if (predicate(node))
                found.push(node)
            for (let i = 0; i < (node.children || []).length; ++i)
                visit(node.children[i])
        }
        visit(item)
        return found
    }

    function test_themeEditorStaysUntilItsWidthHasClosed() {
        const window = createMainWindow({ animationMode: "standard" })
        const editor = findHosted(window, function(o) { return o.hasOwnProperty("fullscreen") && o.hasOwnProperty("width") && o.fullscreenRequested !== undefined })
        window.toggleThemeEditor()
        tryVerify(function() { return editor.width >= 300 })
        verify(editor.visible)
        window.toggleThemeEditor()
        verify(editor.visible, "still visible while it closes")
        tryCompare(editor, "visible", false)
        editor.fullscreenRequested()
        verify(window.themeEditorFullscreen)
        editor.closeRequested()
        verify(!window.themeEditorVisible && !window.themeEditorFullscreen)
    }

    function test_profileGateAcceptanceHandsTheWorkspaceTheFocus() {
        const window = createMainWindow({ startupProfileSelectionRequired: true })
        const panel = named(window, "profileLoginPanel")
        tryCompare(panel, "visible", true)
        verify(!named(window, "titleMenuBar").enabled, "the menus are inert behind the gate")
        panel.accepted()
        verify(operatorState.takeRecorded().indexOf("completeStartupProfileSelection") >= 0)
        verify(!panel.visible)
        tryVerify(function() { return named(window, "operatorWorkspace").activeFocus })
    }

    function test_updateReviewSettingsRequestOpensPaneTwelve() {
        const window = createMainWindow()
        updates.openReview()
        tryCompare(window, "updateReviewVisible", true)
        const review = findHosted(window, function(o) { return o.settingsRequested !== undefined && o.opened !== undefined })
        review.settingsRequested()
        tryCompare(window, "updateReviewVisible", false)
        compare(operatorState.settingsPaneIndex, 12)
        verify(operatorState.settingsDialogVisible)
    }
}
