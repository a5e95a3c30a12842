import QtQuick
import QtQuick.Controls
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowFocus"

    Component {
        id: fieldComponent
        TextField { width: 100 }
    }

    function test_toggleFollowsVisibleAndActive_data() {
        return [
            { tag: "closed", visible: false, active: false, call: "show" },
            { tag: "open behind", visible: true, active: false, call: "show" },
            { tag: "open and focused", visible: true, active: true, call: "hide" },
            { tag: "closed but reported focused", visible: false, active: true, call: "show" }
        ]
    }

    function test_toggleFollowsVisibleAndActive(data) {
        const window = createMainWindow()
        const calls = []
        const show = function() { calls.push("show") }
        const hide = function() { calls.push("hide") }
        window.toggleFocusedDialog(null, data.visible, show, hide, data.active)
        window.toggleLazyFocusedDialog(settingsLoader(window), data.visible, show, hide, data.active)
        compare(calls, [data.call, data.call])
    }

    function test_givenOverrideReplacesTheFocusTest() {
        const window = createMainWindow()
        operatorState.focusedWindow = window
        const calls = []
        window.toggleFocusedDialog(window, true, function() { calls.push("show") },
                                   function() { calls.push("hide") }, false)
        compare(calls, ["show"], "false given: not active although focused")
    }

    function test_lazyToggleFocusesTheWindowOnceLoaded() {
        const window = createMainWindow()
        const loader = settingsLoader(window)
        verify(!loader.active)
        window.dispatchHotkey("showSettingsDialog")
        verify(loader.pendingFocus || loader.item !== null)
        tryVerify(function() { return loader.item !== null })
        tryCompare(loader, "pendingFocus", false)
        tryCompare(loader, "loadedOnce", true)
        const first = loader.item
        operatorState.hideSettingsDialog()
        operatorState.showSettingsDialog()
        compare(loader.item, first, "the same window comes back")
    }

    function test_settingsActionsWaitForTheWindowAndOnlyTheLaterRuns() {
        const window = createMainWindow()
        const loader = settingsLoader(window)
        window.showMediaSettings()
        window.openTonightBarTarget("remote-settings")
        tryVerify(function() { return loader.item !== null })
        tryCompare(window, "pendingSettingsDialogAction", null)
        compare(operatorState.settingsPaneIndex, 10, "remote settings has no tab selector")
        compare(loader.item.settingsSearchText, "remote queue")
    }

    function test_settingsActionsQueuedWhileTheWindowCannotLoadKeepWaiting() {
        const window = createMainWindow()
        window.queueSettingsDialogAction(function(w) { w.applySettingsSearch("first") })
        window.queueSettingsDialogAction(function(w) { w.applySettingsSearch("second") })
        wait(50)
        verify(window.pendingSettingsDialogAction !== null, "nothing to run it on yet")
        operatorState.showSettingsDialog()
        const loader = settingsLoader(window)
        tryVerify(function() { return loader.item !== null })
        tryCompare(loader.item, "settingsSearchText", "second")
    }

    function test_tonightTargets_data() {
        return [
            { tag: "profiles", target: "profiles", call: "showProfilesDialog" },
            { tag: "library", target: "library", call: "library.showDialog" },
            { tag: "issues", target: "media-preflight-issues", call: "library.showPreflightIssues" },
            { tag: "preflight", target: "media-preflight-run", call: "library.runPreflight" },
            { tag: "audience", target: "audience-show", call: "showAudience" },
            { tag: "remote queue", target: "remote-queue", call: "showRemoteQueue" },
            { tag: "sessions", target: "recovery-sessions", call: "showSessionDialog" },
            { tag: "unknown", target: "elsewhere", call: "" }
        ]
    }

    function test_tonightTargets(data) {
        const window = createMainWindow()
        operatorState.takeRecorded()
        window.openTonightBarTarget(data.target)
        compare(operatorState.takeRecorded().filter(function(c) { return c !== "openStartupWindows" }),
                data.call === "" ? [] : [data.call])
    }

    function test_tonightSettingsTargetsOpenTheirPaneWithASearch_data() {
        return [
            { tag: "media", target: "media-settings", pane: 2, search: "media sources" },
            { tag: "audio", target: "audio-settings", pane: 3, search: "audio output" },
            { tag: "ads", target: "audience-ads", pane: 13, search: "ad cards" },
            { tag: "audience", target: "audience-settings", pane: 7, search: "audience window" }
        ]
    }

    function test_tonightSettingsTargetsOpenTheirPaneWithASearch(data) {
        const window = createMainWindow({ settingsPaneIndex: 0 })
        window.openTonightBarTarget(data.target)
        const loader = settingsLoader(window)
        tryVerify(function() { return loader.item !== null && loader.item.settingsSearchText !== "" })
        compare(operatorState.settingsPaneIndex, data.pane)
        compare(loader.item.settingsSearchText, data.search)
    }

    function test_leftDrawersShareTheEdge() {
        const window = createMainWindow()
        const drawer = findHosted(window, function(o) { return o.hasOwnProperty("leadingOffset") })
        window.toggleSingerDrawer()
        verify(drawer.open)
        window.toggleThemeEditor()
        verify(window.themeEditorVisible)
        verify(!drawer.open, "the editor closes the drawer")
        window.showThemeEditorFullscreen()
        window.toggleSingerDrawer()
        verify(drawer.open)
        verify(!window.themeEditorVisible && !window.themeEditorFullscreen, "the drawer closes the editor")
        window.showThemeEditorFullscreen()
        window.toggleThemeEditor()
        verify(!window.themeEditorFullscreen, "closing leaves fullscreen off")
    }

    function test_addSingerKeyClosesOneContextMenuAtATime() {
        const window = createMainWindow()
        const queuePanel = named(window, "queuePanel")
        const singersPanel = named(window, "singersPanel")
        queuePanel.queueContextVisible = true
        singersPanel.singerContextVisible = true
        verify(window.contextMenusVisible())
        window.dispatchHotkey("addSinger")
        verify(!queuePanel.queueContextVisible)
        verify(singersPanel.singerContextVisible)
        window.dispatchHotkey("addSinger")
        verify(!singersPanel.singerContextVisible)
        wait(0)
        verify(!singersPanel.addEntryVisible, "closing a menu opens nothing")
        window.dispatchHotkey("addSinger")
        tryCompare(singersPanel, "addEntryVisible", true)
    }

    function findChildWith(item, property) {
        for (let i = 0; i < item.children.length; ++i)
            if (item.children[i].hasOwnProperty(property))
                return item.children[i]
        return null
    }

    function test_focusReturnsToTheWorkspaceOnlyWhenNothingElseHoldsIt() {
        const window = createMainWindow()
        const workspace = named(window, "operatorWorkspace")
        const field = createTemporaryObject(fieldComponent, window.contentItem)
        field.forceActiveFocus()
        window.restoreOperatorFocus()
        verify(field.activeFocus, "typing keeps the focus")

        field.visible = false
        window.openSongSearch("abc")
        window.restoreOperatorFocus()
        verify(!workspace.activeFocus, "the search overlay keeps it")

        named(window, "searchOverlay").closeOverlay()
        operatorState.showHistoryDialog()
        window.restoreOperatorFocus()
        verify(!workspace.activeFocus, "an open dialog keeps it")

        operatorState.hideHistoryDialog()
        tryVerify(function() { return workspace.activeFocus }, 1000, "the last dialog closed")
    }

    function test_helpTopicOpensHelp() {
        const window = createMainWindow()
        window.openHelpTopic(2, 4)
        verify(window.helpDialogVisible)
        const help = findHosted(window, function(o) { return o.hasOwnProperty("selectedChapter") })
        compare(help.selectedChapter, 2)
        compare(help.selectedSection, 4)
        help.close()
        tryCompare(window, "helpDialogVisible", false, 1000, "closing the window clears the flag")
        window.dispatchHotkey("showHelpDialog")
        verify(help.visible)
    }
}
