import QtQuick
import QtQuick.Controls
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowHotkeys"

    Component {
        id: fieldComponent
        Item {
            property alias field: field
            TextField { id: field; width: 100 }
        }
    }

    function test_dispatchPerformsTheRowOfTheId_data() {
        return [
            { tag: "playback", id: "togglePlayback", call: "activatePrimaryPlaybackControl" },
            { tag: "jog back", id: "jogBackward", call: "jogPlayback(-5)" },
            { tag: "jog forward", id: "jogForward", call: "jogPlayback(5)" },
            { tag: "panel mode", id: "toggleKaraokePanelMode", call: "toggleKaraokePanelMode" },
            { tag: "deck view", id: "cycleFillerDeckView", call: "cycleFillerDeckView" },
            { tag: "music decks", id: "showFillerDialog", call: "showFillerDialog" },
            { tag: "recording", id: "showRecordingDialog", call: "recording.showDialog" },
            { tag: "profiles", id: "showProfilesDialog", call: "showProfilesDialog" },
            { tag: "remote queue", id: "showRemoteQueue", call: "showRemoteQueue" },
            { tag: "statistics", id: "showStatisticsDialog", call: "showStatisticsDialog" },
            { tag: "library", id: "showLibraryDialog", call: "library.showDialog" },
            { tag: "history tab on the utility panel", id: "showHistoryTab", call: "soundboard.stop" },
            { tag: "settings", id: "showSettingsDialog", call: "showSettingsDialog" },
            { tag: "case matters", id: "TogglePlayback", call: "" },
            { tag: "unknown", id: "launchRockets", call: "" }
        ]
    }

    function test_dispatchPerformsTheRowOfTheId(data) {
        const window = createMainWindow()
        operatorState.takeRecorded()
        window.dispatchHotkey(data.id)
        const calls = operatorState.takeRecorded()
        compare(calls.length, data.call === "" ? 0 : 1, calls.join(", "))
        if (data.call !== "")
            compare(calls[0], data.call)
    }

    function test_volumeStepsStayWithinZeroAndOne_data() {
        return [
            { tag: "up near the top", start: 0.98, id: "increasePlaybackVolume", volume: 1 },
            { tag: "down near the bottom", start: 0.02, id: "decreasePlaybackVolume", volume: 0 },
            { tag: "up", start: 0.5, id: "increasePlaybackVolume", volume: 0.55 }
        ]
    }

    function test_volumeStepsStayWithinZeroAndOne(data) {
        const window = createMainWindow({ musicVolume: data.start })
        window.dispatchHotkey(data.id)
        fuzzyCompare(operatorState.musicVolume, data.volume, 1e-9)
    }

    function test_typingKeepsAllButTheAllowedKeys() {
        const window = createMainWindow()
        const holder = createTemporaryObject(fieldComponent, window.contentItem)
        holder.field.forceActiveFocus()
        verify(window.textInputActive())
        operatorState.takeRecorded()
        window.dispatchHotkey("togglePlayback")
        window.dispatchHotkey("toggleThemeEditor")
        window.dispatchHotkey("showLibraryDialog")
        compare(operatorState.takeRecorded(), ["library.showDialog"])
        compare(window.themeEditorVisible, false)

        holder.visible = false
        verify(!window.textInputActive(), "focus inside something hidden does not count")
    }

    function test_theGateDropsEveryDispatch() {
        const window = createMainWindow({ startupProfileSelectionRequired: true })
        operatorState.takeRecorded()
        for (const id of ["togglePlayback", "showLibraryDialog", "toggleFunctionKeyHotbar", "showSettingsDialog"])
            window.dispatchHotkey(id)
        compare(operatorState.takeRecorded(), [])
        compare(window.assistBarMode, "tonight")
    }

    function test_fiftyTogglesInOnePass() {
        const window = createMainWindow()
        for (let i = 0; i < 50; ++i)
            window.dispatchHotkey("toggleFunctionKeyHotbar")
        compare(window.assistBarMode, "hidden")
        compare(operatorState.functionKeyHotbarVisible, false)
    }

    function test_menuShortcutHidesPlainFunctionKeys_data() {
        return [
            { tag: "F11", key: "F11", shown: "" },
            { tag: "F1", key: "F1", shown: "" },
            { tag: "F12", key: "F12", shown: "" },
            { tag: "F13", key: "F13", shown: "F13" },
            { tag: "shifted", key: "Shift+F10", shown: "Shift+F10" },
            { tag: "F10 with text", key: "F10x", shown: "F10x" }
        ]
    }

    function test_menuShortcutHidesPlainFunctionKeys(data) {
        const window = createMainWindow()
        operatorState.hotkeys = Object.assign({}, operatorState.hotkeys, { "toggleFullscreen": data.key })
        compare(window.menuShortcutForHotkey("toggleFullscreen"), data.shown)
    }

    function test_typeToSearchText_data() {
        return [
            { tag: "a", text: "a", opens: true }, { tag: "Z", text: "Z", opens: true },
            { tag: "7", text: "7", opens: true }, { tag: "accented", text: "\u00e9", opens: false },
            { tag: "two", text: "ab", opens: false }, { tag: "space", text: " ", opens: false },
            { tag: "empty", text: "", opens: false }
        ]
    }

    function test_typeToSearchText(data) {
        const window = createMainWindow()
        compare(window.typeToSearchText(data.text), data.opens)
    }

    function test_helpListensToShiftSlashOnlyForAQuestionMark() {
        const window = createMainWindow()
        const keysOf = function() { return shortcutWith(window, "Ctrl+/").sequences.map(String) }
        compare(keysOf(), ["F1", "Ctrl+/"])
        operatorState.hotkeys = Object.assign({}, operatorState.hotkeys, { "showHelpDialog": "?" })
        compare(keysOf(), ["?", "Shift+/", "Ctrl+/"])
    }

    function test_storedHotkeysThatAreEmptyOrGarbageOrAliasesLoadQuietly() {
        const window = createMainWindow({
            hotkeys: { "togglePlayback": "", "showLibraryDialog": "Ctrl+L", "openSearch": "not a key!" },
            actionKeyAliases: { "Ctrl+L": ["Ctrl+L", "Shift+F6"] }
        })
        compare(shortcutWith(window, "Ctrl+L").sequences.map(String), ["Ctrl+L", "Shift+F6"])
    }

    // On a key shared with a menu entry Qt fires the entry alone; the window's
    // Shortcut must win, so an open window behind the main one comes forward
    // instead of closing. (Open windows that exist count as active here; the
    // library's case runs under a real window system.)
    function test_sharedKeysReachTheShortcut_data() {
        return [
            { tag: "library, closed", key: Qt.Key_L, modifiers: Qt.ControlModifier, flag: "", call: "library.showDialog" },
            { tag: "profiles", key: Qt.Key_P, modifiers: Qt.ControlModifier | Qt.ShiftModifier, flag: "profilesDialogVisible", call: "showProfilesDialog" },
            { tag: "remote queue", key: Qt.Key_Q, modifiers: Qt.ControlModifier | Qt.ShiftModifier, flag: "remoteQueueVisible", call: "showRemoteQueue" },
            { tag: "music", key: Qt.Key_M, modifiers: Qt.ControlModifier | Qt.ShiftModifier, flag: "fillerDialogVisible", call: "showFillerDialog", stillActive: true },
            { tag: "recording", key: Qt.Key_R, modifiers: Qt.ControlModifier | Qt.ShiftModifier, flag: "recording.dialogVisible", call: "recording.showDialog" },
            { tag: "remote singers", key: Qt.Key_S, modifiers: Qt.ControlModifier | Qt.ShiftModifier, flag: "remoteSingerManagementVisible", call: "showRemoteSingerManagement" },
            { tag: "audience", key: Qt.Key_A, modifiers: Qt.ControlModifier | Qt.ShiftModifier, flag: "", call: "toggleAudience" },
            { tag: "audience fullscreen", key: Qt.Key_F, modifiers: Qt.ControlModifier | Qt.ShiftModifier, flag: "", call: "toggleAudienceFullscreen" },
            { tag: "panel layout", key: Qt.Key_F11, modifiers: Qt.ControlModifier, flag: "", call: "resetShellLayout" },
            { tag: "a hotkey equal to a menu key", key: Qt.Key_H, modifiers: Qt.AltModifier, flag: "historyDialogVisible",
              call: "showHistoryDialog", hotkeys: { "showHistoryDialog": "Alt+H" } }
        ]
    }

    function test_sharedKeysReachTheShortcut(data) {
        const window = createMainWindow(data.hotkeys ? { hotkeys: data.hotkeys } : {})
        bringForward(window)
        if (data.flag !== "") {
            const path = data.flag.split(".")
            const owner = path.length === 2 ? operatorState[path[0]] : operatorState
            owner[path[path.length - 1]] = true
            operatorState.changed()
            // A window that comes up focused does so late: raise the main one only
            // after that, or the key would find it focused and close it.
            if (!data.stillActive)
                tryCompare(window, "active", false, 20000)
            // A window shown behind the main one, not focused.
            bringForward(window)
        }
        operatorState.takeRecorded()
        keyClick(data.key, data.modifiers)
        // The start-up windows open on a timer of their own, which a slow run can
        // see fire here.
        compare(operatorState.takeRecorded().filter(function(call) { return call !== "openStartupWindows" }),
                [data.call])
    }

    function test_snapshotListsTheEightMenus() {
        const window = createMainWindow({ selectedDJProfileId: "club",
                                          activeDJVenueRows: [{ name: "Pub", isSelected: true }, { name: "Bar", isSelected: false }] })
        const snapshot = window.uiParitySnapshot()
        verify(snapshot.passed)
        compare(snapshot.menus.map(function(m) { return m.title }),
                ["File", "Profile", "Edit", "View", "Audience", "Tools", "Window", "Help"])
        const file = snapshot.menus[0].items
        compare(file[file.length - 1].text, "Quit Kolo")
        // Standard keys in the platform's spelling (this platform has no Quit key).
        compare(snapshot.menus[2].items[0].text, "Undo")
        compare(snapshot.menus[2].items[0].shortcut, "Ctrl+Z")
        compare(file[1].text, "Show Library")
        compare(file[1].shortcut, "Ctrl+L")
        const venues = snapshot.menus[1].items.filter(function(e) { return e.text === "Venues" })[0]
        compare(venues.items.map(function(e) { return e.separator ? "-" : e.text }),
                ["Manage Venues...", "-", "* Pub", "Bar"])
        const view = snapshot.menus[3].items
        compare(view[0].text, "Enter Full Screen")
        compare(view[0].shortcut, "", "a plain function key is not shown")
        compare(snapshot.menus[2].items[3].text, "Settings\u2026")
    }
}
