import QtQuick
import QtTest
import KoloQtQuick

WorkspaceChromeCase {
    id: testCase
    name: "ShortcutsDialog"

    property var dialog: null

    function list() { return byName(dialog.contentItem, "shortcutList") }
    function row(actionId) {
        const view = list()
        for (let i = 0; i < view.count; ++i) {
            view.positionViewAtIndex(i, 4)
            const item = view.itemAtIndex(i)
            if (item && item.actionId === actionId)
                return item
        }
        return null
    }
    function keyField(actionId) {
        return findItem(row(actionId), function(node) { return node.placeholderText === "Unassigned" })
    }
    function button(root, text) {
        return findItem(root, function(node) { return node.text === text && node.clicked !== undefined })
    }

    // Types into the action's key field and presses Return, as the operator does.
    function enterKey(actionId, text) {
        const field = keyField(actionId)
        field.forceActiveFocus()
        field.selectAll()
        if (text === "")
            keyClick(Qt.Key_Delete)
        else
            type(text)
        keyClick(Qt.Key_Return)
    }

    function init() {
        resetState()
        operatorState.shortcutsDialogVisible = true
        dialog = createChrome("ShortcutsDialog.qml")
        tryVerify(function() { return dialog.visible && dialog.active }, 2000)
        operatorState.takeRecorded()
    }

    function cleanup() {
        operatorState.shortcutsDialogVisible = false
    }

    function test_tableAndSizes() {
        compare(dialog.title, "Kolo Keyboard Shortcuts")
        compare(list().count, 45, "every action, unfiltered")
        compare(dialog.maximumAutoWidth, dialog.higDataDialogWidth(592))
        compare(dialog.minimumHeight, 520)
        const field = keyField("searchClearOrClose")
        compare(field.text, "Esc")
        verify(findText(row("searchClearOrClose"), "Search") !== null)
    }

    function test_editingKeys_data() {
        return [
            { tag: "lower case is normalised", id: "jogForward", typed: "ctrl+shift+t", shown: "Ctrl+Shift+T",
              status: "Shortcut updated" },
            { tag: "quit is reserved", id: "addSinger", typed: "Ctrl+Q", shown: "Ctrl+N", status: "Shortcut is reserved for Quit" },
            { tag: "another action's key", id: "addSinger", typed: "Ctrl+F", shown: "Ctrl+N",
              status: "Shortcut is already assigned" },
            { tag: "garbage", id: "addSinger", typed: "%$#!".repeat(250), shown: "Ctrl+N", status: "Invalid keyboard shortcut" },
            { tag: "blanks clear", id: "addSinger", typed: "   ", shown: "", status: "Shortcut cleared" },
            { tag: "empty clears", id: "openSearch", typed: "", shown: "", status: "Shortcut cleared" }
        ]
    }

    function test_editingKeys(data) {
        enterKey(data.id, data.typed)
        compare(operatorState.status, data.status)
        tryCompare(keyField(data.id), "text", data.shown)
        compare(operatorState.hotkeySequence("openSearch"), data.id === "openSearch" ? "" : "Ctrl+F",
                "the other action keeps its key")
    }

    // The accepted edit rebuilds the table under the focused field, which
    // finishes editing once more: the second call must change nothing.
    function test_focusLossAfterARebuildChangesNothing() {
        enterKey("jogForward", "ctrl+k")
        keyField("addSinger").forceActiveFocus()
        const calls = operatorState.takeRecorded().filter(function(call) { return call.indexOf("setHotkeySequence") === 0 })
        compare(calls[0], "setHotkeySequence([\"jogForward\",\"ctrl+k\"])")
        calls.slice(1).forEach(function(call) {
            compare(call, "setHotkeySequence([\"jogForward\",\"Ctrl+K\"])", "a repeat carries the stored key")
        })
        compare(operatorState.hotkeySequence("jogForward"), "Ctrl+K")
        compare(operatorState.status, "Shortcut updated")
        compare(keyField("jogForward").text, "Ctrl+K")
    }

    function test_refusedKeyShowsTheOldOneAfterFocusLoss() {
        enterKey("addSinger", "Ctrl+Q")
        keyField("togglePlayback").forceActiveFocus()
        compare(keyField("addSinger").text, "Ctrl+N")
        compare(operatorState.hotkeySequence("addSinger"), "Ctrl+N")
    }

    function test_resetButtons() {
        enterKey("addSinger", "Ctrl+J")
        mouseClick(button(row("addSinger"), "Reset"))
        compare(operatorState.hotkeySequence("addSinger"), "Ctrl+N")
        compare(operatorState.status, "Shortcut reset")
        enterKey("jogBackward", "Ctrl+B")
        mouseClick(button(dialog.contentItem, "Reset All"))
        compare(operatorState.hotkeySequence("jogBackward"), "")
        compare(operatorState.status, "All shortcuts reset")
    }

    function test_learningButtons() {
        const clear = button(dialog.contentItem, "Clear Learned")
        verify(!clear.enabled, "nothing learned yet")
        mouseClick(button(dialog.contentItem, "Learn Row"))
        operatorState.actionKeyAliasCount = 2
        verify(clear.enabled)
        mouseClick(clear)
        compare(operatorState.takeRecorded(), ["startActionKeyLearning", "clearActionKeyAliases"])
    }

    function test_tableKeysMoveOnlyTheRow() {
        list().forceActiveFocus()
        list().currentIndex = 0
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Up)
        compare(list().currentIndex, 1)
        keyClick(Qt.Key_End)
        compare(list().currentIndex, 44)
        compare(operatorState.takeRecorded(), [])
    }

    function test_closing_data() {
        return [
            { tag: "header close", how: "header" },
            { tag: "escape", how: "escape" }
        ]
    }

    function test_closing(data) {
        if (data.how === "header")
            findItem(dialog.contentItem, function(node) { return node.closeRequested !== undefined }).closeRequested()
        else
            dialog.dismissRequested()
        compare(operatorState.takeRecorded(), ["hideShortcutsDialog"])
        verify(!dialog.visible)
    }
}
