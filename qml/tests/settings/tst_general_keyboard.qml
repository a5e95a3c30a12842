import QtQuick
import QtTest

SettingsCase {
    name: "SettingsGeneralAndKeyboard"

    function test_generalAnchors() {
        const window = openSettings({ settingsPaneIndex: 0 })
        for (const name of ["application", "open_at_startup", "workflow", "interface", "command_labels",
                            "choose_profile_at_startup", "library", "music", "soundboard", "eq", "profiles",
                            "remote_queue", "manage_singers", "ask_before_quitting",
                            "keep_safety_confirmations_on", "show_panel_labels"])
            named(window, "settings_anchor_" + name)
        for (const name of ["choose_profile_at_startup", "eq", "ask_before_quitting", "show_panel_labels"])
            named(window, "settings_anchor_" + name + "_control")
    }

    // The pane scrolls, so controls are worked by keyboard wherever they are.
    function press(control) {
        control.forceActiveFocus()
        keyClick(Qt.Key_Space)
    }

    function test_checkRowsCommitThroughTheState_data() {
        return [
            { tag: "EQ at startup", anchor: "eq", check: s => s.startupOpenWindows.equalizer === true,
              status: "Startup window enabled" },
            { tag: "profile chooser", anchor: "choose_profile_at_startup", check: s => s.showProfileChooserAtStartup },
            { tag: "quit protection", anchor: "ask_before_quitting", check: s => !s.quitProtectionEnabled,
              status: "Quit protection disabled" },
            { tag: "panel labels", anchor: "show_panel_labels", check: s => !s.showAreaLabels },
        ]
    }

    function test_checkRowsCommitThroughTheState(data) {
        const window = openSettings({ settingsPaneIndex: 0 })
        const box = named(window, "settings_anchor_" + data.anchor + "_control")
        const before = box.checked
        press(box)
        verify(data.check(operatorState))
        compare(box.checked, !before)
        if (data.status)
            compare(operatorState.status, data.status)
    }

    function pills(window) {
        const list = []
        const collect = item => {
            if (item.holdPreviewEnabled !== undefined && item.text !== "ON" && item.text !== "OFF")
                list.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i])
        }
        collect(named(window, "settingsPageStack").children[0])
        return list
    }

    function test_monitorPills() {
        const window = openSettings({ settingsPaneIndex: 0 })
        const found = pills(window)
        compare(found.map(p => p.text), ["Auto", "[1] - Left  1280x800"])
        verify(found[0].checked)
        mouseClick(found[0])
        compare(operatorState.status, "Ready", "choosing Auto again writes nothing")
        mouseClick(found[1])
        compare(operatorState.dialogScreenIndex, 0)
        compare(operatorState.status, "Dialogs will open on monitor 1")
        verify(found[1].checked && !found[0].checked)
    }

    function test_holdingTheSelectedMonitorPillShowsNumbers() {
        const window = openSettings({ settingsPaneIndex: 0 })
        const found = pills(window)
        mousePress(found[0])
        wait(500)
        verify(!window.monitorNumbersVisible, "Auto shows no numbers")
        mouseRelease(found[0])
        mousePress(found[1])
        wait(500)
        verify(!window.monitorNumbersVisible, "not selected yet")
        mouseRelease(found[1])
        compare(operatorState.dialogScreenIndex, 0, "the release chose it")
        // Offscreen, a shown number window takes the activation and ends the
        // press; the number windows themselves are covered elsewhere.
        operatorState.dialogScreenRows = []
        mousePress(found[1])
        tryCompare(window, "monitorNumbersVisible", true)
        mouseRelease(found[1])
        compare(window.monitorNumbersVisible, false)
    }

    function test_safetyBannerAndView() {
        const window = openSettings({ settingsPaneIndex: 0, safetyMode: false })
        const view = named(window, "safetyBannerView")
        verify(view.parent.parent.visible)
        press(view)
        const on = named(window, "settings_anchor_keep_safety_confirmations_on_on")
        verify(on.activeFocus)
        keyClick(Qt.Key_Space)
        compare(operatorState.safetyMode, true)
        compare(operatorState.status, "Safety Mode on")
        verify(!view.parent.parent.visible)
    }

    function combos(window) {
        const list = []
        const collect = item => {
            if (item.textRole !== undefined && item.popup !== undefined)
                list.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i])
        }
        collect(named(window, "settingsPageStack").children[0])
        return list
    }

    function choose(combo, index) {
        combo.currentIndex = index
        combo.activated(index)
    }

    function test_commandLabelStyles() {
        const window = openSettings({ settingsPaneIndex: 0 })
        const found = combos(window)
        compare(found.length, 7)
        choose(found[1], 1)
        compare(operatorState.commandLabelMode, "icon")
        compare(operatorState.status, "Command labels set to icon")
        compare(found.slice(2).map(c => c.currentText), ["icon", "icon", "icon", "icon", "icon"])
        choose(found[3], 0)
        compare(operatorState.singerCommandLabelMode, "text")
        compare(found.slice(1).map(c => c.currentText), ["icon", "icon", "text", "icon", "icon", "icon"])
    }

    function test_openModeSnapsToTheOwnersValue() {
        const window = openSettings({ settingsPaneIndex: 0, operatorWindowOpenMode: "kiosk" })
        const mode = combos(window)[0]
        compare(operatorState.operatorWindowOpenMode, "maximized")
        compare(mode.currentIndex, 0)
        choose(mode, 1)
        compare(operatorState.operatorWindowOpenMode, "fullscreen")
        compare(operatorState.status, "Kolo will open fullscreen")
        compare(mode.currentIndex, 1)
    }

    function hotkeys() {
        return [
            { id: "addSinger", title: "Add singer", detail: "Queue", sequence: "Ctrl+N" },
            { id: "openSearch", title: "Search", detail: "", sequence: "" },
            { id: "searchMoveUp", title: "Up", detail: "", sequence: "Up" },
            { id: "mystery", title: "Mystery", detail: "", sequence: "F13" },
        ]
    }

    function test_keyboardGroupsAndRefusal() {
        operatorState.hotkeyRows = hotkeys()
        const window = openSettings({ settingsPaneIndex: 8 })
        compare(named(window, "settingsShortcutGroup_global").rows.length, 2)
        compare(named(window, "settingsShortcutGroup_functionKeys").rows.length, 0)
        const empty = named(window, "shortcutField_openSearch")
        compare(empty.placeholderText, "Unassigned")
        compare(window.shortcutSequenceLabel(empty.text), "Unassigned")
        const field = named(window, "shortcutField_addSinger")
        field.forceActiveFocus()
        field.text = "Up"
        keyClick(Qt.Key_Return)
        compare(operatorState.status, "Shortcut already assigned")
        compare(field.text, "Ctrl+N", "a refused sequence snaps back")
        field.text = "Ctrl+K"
        keyClick(Qt.Key_Return)
        compare(operatorState.hotkeySequence("addSinger"), "Ctrl+K")
        compare(named(window, "shortcutField_addSinger").text, "Ctrl+K")
    }

    function test_learnedOverrides_data() {
        return [
            { tag: "none", count: 0, text: "No learned action-key overrides", clear: false },
            { tag: "one", count: 1, text: "1 learned action-key override", clear: true },
            { tag: "two", count: 2, text: "2 learned action-key overrides", clear: true },
        ]
    }

    function test_learnedOverrides(data) {
        const window = openSettings({ settingsPaneIndex: 8, actionKeyAliasCount: data.count })
        compare(named(window, "keyboardLearnedText").text, data.text)
        compare(named(window, "keyboardClearLearned").enabled, data.clear)
        mouseClick(named(window, "keyboardResetAll"))
        compare(operatorState.takeRecorded(), ["resetAllHotkeys"])
        compare(named(window, "keyboardLearnedText").text, "No learned action-key overrides")
    }

    function test_hotbarAtStartup() {
        const window = openSettings({ settingsPaneIndex: 8 })
        const box = named(window, "keyboardHotbarAtStartup")
        mouseClick(box)
        compare(operatorState.functionKeyHotbarVisibleAtStartup, false)
        verify(!box.checked)
    }
}
