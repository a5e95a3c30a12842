import QtQuick
import QtQuick.Controls
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowMenus"

    Component {
        id: fieldComponent
        TextField { width: 100 }
    }

    function menu(window, title) {
        const bar = named(window, "titleMenuBar")
        for (let i = 0; i < bar.count; ++i)
            if (bar.menuAt(i).title === title)
                return bar.menuAt(i)
        return null
    }

    function entry(menuObject, text) {
        for (let i = 0; i < menuObject.count; ++i) {
            const item = menuObject.itemAt(i)
            if (item && item.text === text)
                return item
        }
        return null
    }

    function test_rebuildIndexNeedsAnIdleActiveFolder_data() {
        return [
            { tag: "no folder", folders: 0, indexing: false, enabled: false },
            { tag: "indexing", folders: 1, indexing: true, enabled: false },
            { tag: "one idle folder", folders: 1, indexing: false, enabled: true }
        ]
    }

    function test_rebuildIndexNeedsAnIdleActiveFolder(data) {
        const window = createMainWindow()
        operatorState.library.activeMediaFolderSourceCount = data.folders
        operatorState.library.indexing = data.indexing
        const action = entry(menu(window, "File"), "Rebuild Index").action
        compare(action.enabled, data.enabled)
        operatorState.takeRecorded()
        action.trigger()
        compare(operatorState.takeRecorded(), data.enabled ? ["library.rebuildActiveMediaFolders(true)"] : [])
    }

    function test_profileMenuLines_data() {
        return [
            { tag: "default profile", profile: "default", venue: "", venuesEnabled: false, line: "No Venue Selected" },
            { tag: "own profile", profile: "club", venue: "Pub", venuesEnabled: true, line: "Venue: Pub" }
        ]
    }

    function test_profileMenuLines(data) {
        const window = createMainWindow({ selectedDJProfileId: data.profile, activeDJVenueName: data.venue })
        const profile = menu(window, "Profile")
        const venueLine = entry(profile, data.line)
        verify(venueLine !== null, data.line)
        verify(!venueLine.enabled, "an information line")
        compare(entry(profile, "House").enabled, false)
        compare(profile.menuAt(profile.count - 1).enabled, data.venuesEnabled)
    }

    function test_undoAndRedoFollowTheirCounts() {
        const window = createMainWindow({ undoCount: 0, redoCount: 2 })
        const edit = menu(window, "Edit")
        verify(!entry(edit, "Undo").enabled)
        verify(entry(edit, "Redo").enabled)
        operatorState.undoCount = 1
        verify(entry(edit, "Undo").enabled)
    }

    function test_keyboardShortcutsEntryLeavesTypingAlone() {
        const window = createMainWindow()
        const action = entry(menu(window, "Tools"), "Show Keyboard Shortcuts").action
        const field = createTemporaryObject(fieldComponent, window.contentItem)
        field.forceActiveFocus()
        operatorState.takeRecorded()
        action.trigger()
        compare(operatorState.takeRecorded(), [], "not while typing")
        operatorState.shortcutsDialogVisible = true
        action.trigger()
        compare(operatorState.takeRecorded(), ["hideShortcutsDialog"], "hiding works regardless of focus")
    }

    function test_nothingTriggersBehindTheGate() {
        const window = createMainWindow({ startupProfileSelectionRequired: true })
        const bar = named(window, "titleMenuBar")
        verify(!bar.enabled)
        const file = menu(window, "File")
        verify(!entry(file, "Save Session").action.enabled)
        verify(entry(file, "Quit Kolo").action.enabled, "quitting only reaches the gate")
        operatorState.startupProfileSelectionRequired = false
        verify(bar.enabled)
        verify(entry(file, "Save Session").action.enabled)
    }

    function test_textSizeAndToggleTexts() {
        const window = createMainWindow({ applicationFontSize: 20 })
        const view = menu(window, "View")
        const textSize = view.menuAt(1)
        entry(textSize, "Increase").action.trigger()
        compare(operatorState.applicationFontSize, 21)
        entry(textSize, "Reset").action.trigger()
        compare(operatorState.applicationFontSize, 15)
        compare(entry(menu(window, "Help"), "Check for Updates\u2026") !== null, true)
        updates.updateAvailable = true
        verify(entry(menu(window, "Help"), "Update available\u2026") !== null)
        updates.updateAvailable = false
        operatorState.library.dialogVisible = true
        verify(entry(menu(window, "File"), "Hide Library") !== null)
    }
}
