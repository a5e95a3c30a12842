// The operator main window: window modes, start-up and quit, keyboard
// dispatch, focus between the operator's windows, the menu bar, the
// confirmations and every hosted window.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import QtMultimedia
import KoloQtQuick
import Kolo.Lyrics
import "main_window/workspace_layout.js" as WorkspaceLayout

ApplicationWindow {
    id: root
    objectName: "operatorWindow"

    readonly property string themeBodyFont: KoloThemeLibrary.bodyFont
    readonly property string themeTitleFont: KoloThemeLibrary.titleFont
    property bool quitApproved: false
    readonly property bool updateReviewVisible: updateReview.visible
    readonly property bool profileLoginVisible: operatorState.startupProfileSelectionRequired === true
    readonly property bool sessionReadyConfirmationVisible: sessionReadyConfirmation.visible
    property bool themeEditorVisible: false
    property bool themeEditorFullscreen: false
    property bool typographyPreviewVisible: false
    readonly property real themeEditorTargetWidth: themeEditorFullscreen ? root.width
                                                                         : Math.max(300, Math.min(root.width * 0.25, 420))
    readonly property real leftDrawerReserve: themeEditor.width + (profileLoginVisible ? 0 : venueSingerDrawer.width)
    property bool operatorFullscreen: false
    property bool windowModeInitialized: false
    property bool restoringWindowMode: false
    property bool fullscreenMenuRevealed: false
    readonly property bool customChromeVisible: !profileLoginVisible && (!operatorFullscreen || fullscreenMenuRevealed)
    readonly property bool compactTitleMenus: !macWindowChrome
                                              && customTitleBar.width < mainMenuBar.implicitWidth + 138 + 280
    readonly property int customChromeHeight: {
        if (!customChromeVisible)
            return 0
        const base = Math.max(36, customTitleBar.sessionTitleName.contentHeight + 12, macWindowChrome ? 0 : mainMenuBar.implicitHeight)
        return Math.round(base + (compactTitleMenus ? mainMenuBar.implicitHeight : 0))
    }
    readonly property int resizeBorderWidth: 7
    readonly property bool macWindowChrome: Qt.platform.os === "osx"
    property bool dialogFocusRestorePending: false
    property bool helpDialogVisible: false
    property bool helpSearchVisible: false
    property var pendingSettingsDialogAction: null
    property string assistBarMode: "tonight"
    readonly property bool tonightBarVisible: assistBarMode === "tonight"
    readonly property bool hotkeyBarVisible: assistBarMode === "hotkeys" && operatorState.functionKeyHotbarVisible === true
    readonly property string assistBarMenuText: assistBarMode === "tonight" ? "Show Hotkey Bar"
                                                : assistBarMode === "hotkeys" ? "Hide Top Bar" : "Show Tonight Bar"
    readonly property bool operatorDialogOpen: operatorState.settingsDialogVisible === true
        || operatorState.library.dialogVisible === true
        || operatorState.profilesDialogVisible === true
        || operatorState.remoteQueueVisible === true
        || operatorState.remoteSingerManagementVisible === true
        || operatorState.diagnosticsVisible === true
        || operatorState.auditAdminGateVisible === true
        || operatorState.auditAdminVisible === true
        || operatorState.sessionDialogVisible === true
        || operatorState.fillerDialogVisible === true
        || operatorState.soundboard.dialogVisible === true
        || operatorState.fileEditorVisible === true
        || operatorState.historyDialogVisible === true
        || operatorState.statisticsDialogVisible === true
        || operatorState.shortcutsDialogVisible === true
        || operatorState.recording.dialogVisible === true
        || operatorState.library.preflightIssuesVisible === true
        || themeEditorVisible || updateReviewVisible
        || operatorState.aboutDialogVisible === true
        || helpDialogVisible || helpSearchVisible || typographyPreviewVisible || profileLoginVisible
        || singersPanel.dialogOpen || playbackPanel.separateWindowVisible || queuePanel.partnersEditorVisible
        || playbackConfirmation.visible || quitConfirmation.visible || sessionReadyConfirmation.visible
        || duplicateQueueConfirmation.visible || queueActivationConfirmation.visible
        || actionKeyCalibration.visible || actionKeyLearning.visible
    readonly property var quitShortcutSequence: StandardKey.Quit
    readonly property bool appThemeFrameVisible: ["fifties", "lcars", "knightRider", "knightRiderSteel"]
                                                 .indexOf(operatorState.themeBasePreset) >= 0

    // Keys the window's Shortcuts listen to; a menu entry shows such a key
    // but leaves it to the Shortcut.
    readonly property var shortcutOwnedKeys: {
        let keys = []
        for (let i = 0; i < commandShortcuts.length; ++i)
            keys = keys.concat(commandShortcuts[i].sequences)
        return keys.map(String)
    }

    signal quitAccepted()

    width: Math.min(layout.defaultWidth, Screen.desktopAvailableWidth)
    height: Math.min(layout.defaultHeight, Screen.desktopAvailableHeight)
    minimumWidth: Math.min(Screen.desktopAvailableWidth, layout.operatorMinWidth)
    minimumHeight: Math.min(Screen.desktopAvailableHeight, layout.operatorMinHeight)
    visible: false
    flags: Qt.Window | Qt.FramelessWindowHint
           | (operatorFullscreen && Qt.platform.os === "windows" ? Qt.WindowStaysOnTopHint : 0)
    title: {
        if (operatorState.sessionDisplayName)
            return "Kolo - " + operatorState.sessionDisplayName
        let text = "Kolo"
        if (operatorState.profileName)
            text += " - " + operatorState.profileName
        if (operatorState.activeDJVenueName)
            text += " - " + operatorState.activeDJVenueName
        return text
    }
    color: operatorState.canvasColor
    menuBar: macWindowChrome ? mainMenuBar : null

    // ---- Window modes, start-up and quit ----

    function startupStep() {
        if (operatorState.functionKeyHotbarVisible)
            assistBarMode = "hotkeys"
        windowModeInitialized = true
        applyOperatorWindowOpenMode()
        if (profileLoginVisible)
            profileLoginPanel.activateGate()
    }

    function applyOperatorWindowOpenMode() {
        if (!windowModeInitialized)
            return
        restoringWindowMode = true
        if (operatorState.operatorWindowOpenMode === "fullscreen")
            enterOperatorFullscreen()
        else
            leaveOperatorFullscreen()
        restoringWindowMode = false
    }

    function enterOperatorFullscreen() {
        operatorFullscreen = true
        fullscreenMenuRevealed = false
        if (Qt.platform.os === "windows")
            Qt.callLater(root.applyWindowsBorderlessFullscreenGeometry)
        else
            showFullScreen()
    }

    function leaveOperatorFullscreen() {
        operatorFullscreen = false
        fullscreenMenuRevealed = false
        showMaximized()
    }

    // The platform's fullscreen state is avoided there; a frameless window
    // on top with the screen's whole geometry stands in for it.
    function applyWindowsBorderlessFullscreenGeometry() {
        const target = root.screen ? root.screen : Screen
        if (!target || target.width === undefined)
            return
        visibility = Window.Windowed
        x = target.virtualX
        y = target.virtualY
        width = target.width
        height = target.height
        raise()
        requestActivate()
    }

    function toggleWindowZoom() {
        const wasMaximized = visibility === Window.Maximized
        operatorState.operatorWindowOpenMode = "maximized"
        operatorFullscreen = false
        if (wasMaximized)
            showNormal()
        else
            showMaximized()
    }

    function bringKoloForward() {
        if (!windowModeInitialized)
            return
        if (!visible)
            show()
        if (visibility === Window.Minimized)
            showMaximized()
        raise()
        requestActivate()
        Qt.callLater(root.raiseOpenDialog)
    }

    function raiseOpenDialog() {
        if (operatorState.settingsDialogVisible) {
            focusLazyDialog(settingsDialogLoader)
        } else if (operatorState.library.dialogVisible) {
            libraryDialog.raise()
            libraryDialog.requestActivate()
        } else if (operatorState.historyDialogVisible && historyDialogLoader.item) {
            focusLazyDialog(historyDialogLoader)
        } else if (operatorState.statisticsDialogVisible && statisticsDialogLoader.item) {
            focusLazyDialog(statisticsDialogLoader)
        }
    }

    function requestQuit() {
        if (profileLoginVisible) {
            // A locked profile store keeps the gate up for the whole run.
            if (operatorState.profileSecurityLocked === true)
                quitAccepted()
            else
                profileLoginPanel.activateGate()
            return
        }
        if (operatorState.quitProtectionEnabled && !quitApproved) {
            if (!visible)
                show()
            raise()
            requestActivate()
            if (!quitConfirmation.visible)
                quitConfirmation.open()
            return
        }
        quitAccepted()
    }

    function cycleAssistBar() {
        if (assistBarMode === "tonight") {
            assistBarMode = "hotkeys"
            operatorState.functionKeyHotbarVisible = true
        } else if (assistBarMode === "hotkeys") {
            assistBarMode = "hidden"
            operatorState.functionKeyHotbarVisible = false
        } else {
            assistBarMode = "tonight"
            operatorState.functionKeyHotbarVisible = false
        }
    }

    // ---- Keyboard dispatch ----

    function dispatchHotkey(actionId) {
        if (profileLoginVisible)
            return
        if (textInputActive() && !hotkeyAllowedWhileEditing(actionId))
            return
        switch (actionId) {
        case "addSinger":
            if (!dismissContextMenus())
                singersPanel.showAddEntry()
            break
        case "togglePlayback": operatorState.activatePrimaryPlaybackControl(); break
        case "increasePlaybackVolume":
            operatorState.musicVolume = Math.min(1, operatorState.musicVolume + 0.05)
            break
        case "decreasePlaybackVolume":
            operatorState.musicVolume = Math.max(0, operatorState.musicVolume - 0.05)
            break
        case "resetApplicationFontSize": operatorState.applicationFontSize = 15; break
        case "toggleFullscreen": mainMenuBar.fullscreenWindowAction.trigger(); break
        case "jogBackward": operatorState.jogPlayback(-operatorState.jogSeconds); break
        case "jogForward": operatorState.jogPlayback(operatorState.jogSeconds); break
        case "selectPreviousSinger":
        case "selectPreviousSingerAlt": singersPanel.selectRelative(-1); break
        case "selectNextSinger":
        case "selectNextSingerAlt": singersPanel.selectRelative(1); break
        case "selectPreviousQueueSong": queuePanel.selectRelative(-1); break
        case "selectNextQueueSong": queuePanel.selectRelative(1); break
        case "moveSingerUp": singersPanel.moveSelected(-1); break
        case "moveSingerDown": singersPanel.moveSelected(1); break
        case "moveSongUp": queuePanel.moveSelected(-1); break
        case "moveSongDown": queuePanel.moveSelected(1); break
        case "openSearch": openSongSearch(""); break
        case "toggleThemeEditor": toggleThemeEditor(); break
        case "showThemeEditorFullscreen": showThemeEditorFullscreen(); break
        case "toggleKaraokePanelMode": operatorState.toggleKaraokePanelMode(); break
        case "cycleFillerDeckView": operatorState.cycleFillerDeckView(); break
        case "showFillerDialog":
            toggleFocusedDialog(null, operatorState.fillerDialogVisible, operatorState.showFillerDialog,
                                operatorState.hideFillerDialog, fillerPanel.dialogActive)
            break
        case "showRecordingDialog":
            toggleLazyFocusedDialog(recordingDialogLoader, operatorState.recording.dialogVisible,
                                    function() { operatorState.recording.showDialog() },
                                    function() { operatorState.recording.hideDialog() })
            break
        case "showRemoteSingerManagement":
            toggleLazyFocusedDialog(remoteSingerManagementDialogLoader, operatorState.remoteSingerManagementVisible,
                                    operatorState.showRemoteSingerManagement,
                                    operatorState.hideRemoteSingerManagement)
            break
        case "toggleSingerDrawer": toggleSingerDrawer(); break
        case "showProfilesDialog":
            toggleLazyFocusedDialog(profilesDialogLoader, operatorState.profilesDialogVisible,
                                    operatorState.showProfilesDialog, operatorState.hideProfilesDialog)
            break
        case "showRemoteQueue":
            toggleLazyFocusedDialog(remoteQueuePanelLoader, operatorState.remoteQueueVisible,
                                    operatorState.showRemoteQueue, operatorState.hideRemoteQueue)
            break
        case "showVenuesDialog":
            if (operatorState.selectedDJProfileId !== "default")
                djVenuesDialog.showVenues()
            break
        case "showHistoryDialog":
            toggleLazyFocusedDialog(historyDialogLoader, operatorState.historyDialogVisible,
                                    operatorState.showHistoryDialog, operatorState.hideHistoryDialog)
            break
        case "showLibraryDialog":
            toggleFocusedDialog(libraryDialog, operatorState.library.dialogVisible,
                                function() { operatorState.library.showDialog() },
                                function() { operatorState.library.hideDialog() })
            break
        case "showStatisticsDialog":
            toggleLazyFocusedDialog(statisticsDialogLoader, operatorState.statisticsDialogVisible,
                                    operatorState.showStatisticsDialog, operatorState.hideStatisticsDialog)
            break
        case "showQueueTab": queuePanel.focusQueue(); break
        case "showHistoryTab":
            if (compactUtility.visible)
                compactUtility.showHistory()
            else
                operatorState.showHistoryDialog()
            break
        case "showHelpDialog": helpDialogVisible = true; break
        case "togglePreviewEqualizer": playbackPanel.toggleSeparateWindow(); break
        case "toggleFunctionKeyHotbar": cycleAssistBar(); break
        case "showSettingsDialog":
            toggleLazyFocusedDialog(settingsDialogLoader, operatorState.settingsDialogVisible,
                                    operatorState.showSettingsDialog, operatorState.hideSettingsDialog)
            break
        case "showMediaSettings": showMediaSettings(); break
        case "showAudioSettings": showAudioSettings(); break
        }
    }

    function hotkeyAllowedWhileEditing(actionId) {
        return ["toggleFullscreen", "showThemeEditorFullscreen", "toggleKaraokePanelMode", "cycleFillerDeckView",
                "showFillerDialog", "showRemoteSingerManagement", "toggleSingerDrawer", "showHistoryDialog",
                "showHistoryTab", "showLibraryDialog", "showHelpDialog", "showRecordingDialog", "showProfilesDialog",
                "showRemoteQueue", "showVenuesDialog", "togglePreviewEqualizer", "showStatisticsDialog",
                "showSettingsDialog", "showMediaSettings", "showAudioSettings",
                "toggleFunctionKeyHotbar"].indexOf(actionId) >= 0
    }

    // Judged by what the focused item exposes, not by its type.
    function textInputActive() {
        let item = root.activeFocusItem
        if (!item)
            return false
        let found = false
        for (; item; item = item.parent) {
            if (item.hasOwnProperty("visible") && item.visible === false)
                return false
            if (typeof item.cursorPosition === "number" || typeof item.selectedText === "string"
                    || typeof item.inputMethodComposing === "boolean")
                found = true
        }
        return found
    }

    // Plain keys on the workspace drive the queue, the singers and the song
    // search; the keypad modifier counts as none.
    function handleWorkspaceKey(event) {
        const modifiers = event.modifiers & ~Qt.KeypadModifier
        const plain = modifiers === Qt.NoModifier
        if (operatorState.effectsTapOverrideActive === true && event.key === Qt.Key_Escape) {
            operatorState.resetEffectsTapTempo()
            event.accepted = true
            return
        }
        if (searchOverlay.visible || textInputActive())
            return
        const singerSelected = operatorState.selectedSingerIndex >= 0
        switch (event.key) {
        case Qt.Key_Up:
        case Qt.Key_Down:
            if (!plain)
                return
            queuePanel.selectRelative(event.key === Qt.Key_Up ? -1 : 1)
            break
        case Qt.Key_Home:
        case Qt.Key_End:
            if (!plain)
                return
            singersPanel.selectAbsolute(event.key === Qt.Key_Home ? 0 : (operatorState.singerRows || []).length - 1)
            break
        case Qt.Key_Return:
        case Qt.Key_Enter: {
            const playNowModifier = macWindowChrome ? Qt.MetaModifier : 0
            if (!plain && modifiers !== Qt.ControlModifier && (playNowModifier === 0 || modifiers !== playNowModifier))
                return
            queuePanel.activateSelected(!plain)
            break
        }
        case Qt.Key_Delete:
            if (!plain)
                return
            queuePanel.removeSelected()
            break
        case Qt.Key_Space:
            if (!plain)
                return
            if (singerSelected)
                openSongSearch("")
            break
        default:
            if (!plain || !singerSelected || !typeToSearchText(event.text))
                return
            openSongSearch(event.text)
        }
        event.accepted = true
    }

    function activateHotbarAction(actionId) {
        operatorWorkspace.forceActiveFocus()
        dispatchHotkey(actionId)
    }

    function menuShortcutForHotkey(actionId) {
        const sequence = operatorState.hotkeySequence(actionId)
        return /^F([1-9]|1[0-2])$/.test(sequence) ? "" : sequence
    }

    function menuKeyBinding(keyText) {
        return keyText === "" || shortcutOwnedKeys.indexOf(keyText) >= 0 ? "" : keyText
    }

    function typeToSearchText(text) {
        return /^[0-9A-Za-z]$/.test(text)
    }

    function distinctSequences(list) {
        const result = []
        for (let i = 0; i < list.length; ++i)
            if (list[i] && result.indexOf(list[i]) < 0)
                result.push(list[i])
        return result
    }

    function uiParitySnapshot() {
        const walk = function(menu) {
            const items = []
            for (let i = 0; i < menu.count; ++i) {
                const subMenu = menu.menuAt(i)
                const item = menu.itemAt(i)
                if (subMenu)
                    items.push({ "text": subMenu.title, "items": walk(subMenu), "shortcut": "" })
                else if (item && item.menuSeparator === true)
                    items.push({ "separator": true })
                else if (item)
                    items.push({ "text": item.text, "shortcut": item.shortcutText !== undefined ? item.shortcutText : "" })
            }
            return items
        }
        const menus = []
        for (let m = 0; m < mainMenuBar.count; ++m) {
            const menu = mainMenuBar.menuAt(m)
            menus.push({ "title": menu.title, "items": walk(menu) })
        }
        return {
            "platform": Qt.platform.os,
            "menus": menus,
            "hotkeys": operatorState.hotkeyRows,
            "functionKeys": operatorState.functionKeyHotbarRows,
            "passed": true
        }
    }

    // ---- Dialog focus and navigation ----

    function toggleFocusedDialog(dialogWindow, visible, showAction, hideAction, activeOverride) {
        const active = activeOverride !== undefined
                       ? activeOverride
                       : !!dialogWindow && (operatorState.focusedWindow === dialogWindow || dialogWindow.active === true)
        if (visible && active) {
            hideAction()
            Qt.callLater(root.restoreOperatorFocus)
            return
        }
        showAction()
        Qt.callLater(function() {
            if (dialogWindow && typeof dialogWindow.raise === "function") {
                dialogWindow.raise()
                dialogWindow.requestActivate()
            }
        })
    }

    function toggleLazyFocusedDialog(dialogLoader, visible, showAction, hideAction, activeOverride) {
        const dialog = dialogLoader.item
        const active = activeOverride !== undefined
                       ? activeOverride
                       : !!dialog && (operatorState.focusedWindow === dialog || dialog.active === true)
        if (visible && active) {
            hideAction()
            Qt.callLater(root.restoreOperatorFocus)
            return
        }
        showAction()
        if (dialogLoader.item)
            Qt.callLater(function() { root.focusLazyDialog(dialogLoader) })
        else
            dialogLoader.pendingFocus = true
    }

    function focusLazyDialog(dialogLoader) {
        const dialog = dialogLoader.item
        if (!dialog)
            return
        dialog.raise()
        dialog.requestActivate()
    }

    function restoreOperatorFocus() {
        if (searchOverlay.visible || operatorDialogOpen || textInputActive())
            return
        operatorWorkspace.forceActiveFocus()
    }

    function queueSettingsDialogAction(action) {
        pendingSettingsDialogAction = action
        Qt.callLater(root.runPendingSettingsDialogAction)
    }

    function runPendingSettingsDialogAction() {
        const settingsWindow = settingsDialogLoader.item
        const action = pendingSettingsDialogAction
        if (!settingsWindow || !action)
            return
        pendingSettingsDialogAction = null
        action(settingsWindow)
    }

    function showSettingsPane(paneIndex, paneSelector) {
        operatorState.settingsPaneIndex = paneIndex
        operatorState.showSettingsDialog()
        queueSettingsDialogAction(function(settingsWindow) {
            if (paneSelector)
                paneSelector(settingsWindow)
            settingsWindow.raise()
            settingsWindow.requestActivate()
        })
    }

    function showSettingsFixTarget(paneIndex, paneSelector, searchText) {
        showSettingsPane(paneIndex, paneSelector)
        queueSettingsDialogAction(function(settingsWindow) {
            if (paneSelector)
                paneSelector(settingsWindow)
            settingsWindow.applySettingsSearch(searchText || "")
            settingsWindow.raise()
            settingsWindow.requestActivate()
        })
    }

    function selectMediaTab(settingsWindow) { settingsWindow.showMediaTab() }
    function selectAudioTab(settingsWindow) { settingsWindow.showAudioTab() }
    function selectAudienceTab(settingsWindow) { settingsWindow.showAudienceTab() }
    function selectAdsTab(settingsWindow) { settingsWindow.showAdsTab() }

    function showMediaSettings() { showSettingsPane(2, selectMediaTab) }
    function showAudioSettings() { showSettingsPane(3, selectAudioTab) }

    function openTonightBarTarget(target) {
        operatorWorkspace.forceActiveFocus()
        switch (target) {
        case "profiles": operatorState.showProfilesDialog(); break
        case "library": operatorState.library.showDialog(); break
        case "media-settings": showSettingsFixTarget(2, selectMediaTab, "media sources"); break
        case "media-preflight-issues": operatorState.library.showPreflightIssues(); break
        case "media-preflight-run": operatorState.library.runPreflight(); break
        case "audio-settings": showSettingsFixTarget(3, selectAudioTab, "audio output"); break
        case "audience-show": operatorState.showAudience(); break
        case "audience-ads": showSettingsFixTarget(13, selectAdsTab, "ad cards"); break
        case "audience-settings": showSettingsFixTarget(7, selectAudienceTab, "audience window"); break
        case "remote-queue": operatorState.showRemoteQueue(); break
        case "remote-settings": showSettingsFixTarget(10, null, "remote queue"); break
        case "recovery-sessions": operatorState.showSessionDialog(); break
        case "queue": queuePanel.focusQueue(); break
        case "add-singer": singersPanel.showAddEntry(); break
        case "search": openSongSearch(""); break
        }
    }

    function toggleThemeEditor() {
        if (!themeEditorVisible)
            venueSingerDrawer.open = false
        themeEditorVisible = !themeEditorVisible
        if (!themeEditorVisible)
            themeEditorFullscreen = false
    }

    function showThemeEditorFullscreen() {
        venueSingerDrawer.open = false
        themeEditorVisible = true
        themeEditorFullscreen = true
    }

    function toggleSingerDrawer() {
        if (!venueSingerDrawer.open) {
            themeEditorFullscreen = false
            themeEditorVisible = false
        }
        venueSingerDrawer.open = !venueSingerDrawer.open
        if (!venueSingerDrawer.open)
            operatorWorkspace.forceActiveFocus()
    }

    function openSongSearch(initialText) { searchOverlay.openWithText(initialText || "") }
    function openHelpSearch(initialText) { helpSearchDialog.openWithQuery(initialText || "") }

    function openHelpTopic(chapterIndex, sectionIndex) {
        helpDialogVisible = true
        helpDialog.showTopic(chapterIndex, sectionIndex)
    }

    function dismissContextMenus() {
        if (queuePanel.closeContextMenu())
            return true
        return singersPanel.closeContextMenu() === true
    }

    function contextMenusVisible() {
        return queuePanel.queueContextVisible || singersPanel.singerContextVisible
    }

    function dismissContextMenusOutside(sourceItem, x, y) {
        if (queuePanel.contextMenuContainsPoint(sourceItem, x, y)
                || singersPanel.contextMenuContainsPoint(sourceItem, x, y))
            return false
        return dismissContextMenus()
    }

    Component.onCompleted: Qt.callLater(root.startupStep)

    onClosing: function(close) {
        close.accepted = false
        root.requestQuit()
    }

    onVisibilityChanged: function(visibility) {
        if (!windowModeInitialized || restoringWindowMode || Qt.platform.os === "windows")
            return
        if (visibility === Window.FullScreen) {
            operatorFullscreen = true
            operatorState.operatorWindowOpenMode = "fullscreen"
        } else if ((visibility === Window.Windowed || visibility === Window.Maximized) && operatorFullscreen) {
            operatorFullscreen = false
            operatorState.operatorWindowOpenMode = "maximized"
        }
    }

    onActiveChanged: if (active) Qt.callLater(root.restoreOperatorFocus)

    // ---- 1: players and the operator state's requests ----

    KaraokeMediaPlayer {
        id: qtPlaybackPlayer
        presentationClock: presentationClock
    }
    SoundboardMediaPlayer {
        id: soundboardPlayer
    }

    Connections {
        target: operatorState

        function onOperatorWindowOpenModeChanged() { root.applyOperatorWindowOpenMode() }
        function onActionKeyAliasActivated(actionId) { root.dispatchHotkey(actionId) }
        function onSongSearchRequested() {
            if (!searchOverlay.visible && operatorState.library.dialogVisible !== true)
                root.openSongSearch("")
        }

        function onCurrentMediaSourceChanged() { qtPlaybackPlayer.loadCurrentSource() }
        function onLyricTimelineChanged() { qtPlaybackPlayer.selectEmbeddedMediaTracks() }
        function onSeekRequested(positionMilliseconds) { qtPlaybackPlayer.seekTo(positionMilliseconds) }
        function onRestorePlaybackPositionRequested(positionMilliseconds) {
            qtPlaybackPlayer.restorePosition(positionMilliseconds)
        }

        // While the player plays, the clock follows the player instead.
        function onPlaybackProgressChanged() {
            if (uiSmokeMode === true || qtPlaybackPlayer.playbackState !== MediaPlayer.PlayingState)
                presentationClock.reset(operatorState.playbackPositionMilliseconds)
        }

        function onPlaybackControlsChanged() {
            qtPlaybackPlayer.syncWithCore()
            operatorState.setMainAudioRouteVolume(qtPlaybackPlayer.outputVolume)
        }

        function onPrimaryPlaybackConfirmationRequested(actionName) {
            playbackConfirmation.text = operatorState.primaryPlaybackConfirmationText
            playbackConfirmation.open()
        }

        function onDuplicateQueueConfirmationRequested(message) {
            duplicateQueueConfirmation.text = message
            duplicateQueueConfirmation.open()
        }

        function onQueueActivationConfirmationRequested(message) {
            queueActivationConfirmation.text = message
            queueActivationConfirmation.open()
        }

        function onSessionConfirmationRequested() {
            operatorState.functionKeyHotbarVisible = false
            root.assistBarMode = "tonight"
            if (!sessionReadyConfirmation.visible)
                sessionReadyConfirmation.open()
        }

        function onChanged() {
            qtPlaybackPlayer.selectEmbeddedMediaTracks()
            qtPlaybackPlayer.syncWithCore()
            soundboardPlayer.loadCurrentSource()
            operatorState.setMainAudioRouteVolume(qtPlaybackPlayer.outputVolume)
            if (root.operatorDialogOpen) {
                root.dialogFocusRestorePending = true
            } else if (root.dialogFocusRestorePending) {
                root.dialogFocusRestorePending = false
                Qt.callLater(root.restoreOperatorFocus)
            }
        }
    }

    // ---- 2: confirmations ----

    TextConfirmation {
        id: playbackConfirmation
        title: "Confirm Playback"
        standardButtons: Dialog.Ok | Dialog.Cancel
        textWidth: 380
        onAccepted: operatorState.confirmPrimaryPlaybackAction()
        onRejected: operatorState.cancelPrimaryPlaybackAction()
    }
    SessionReadyConfirmation {
        id: sessionReadyConfirmation
    }
    QuitConfirmation {
        id: quitConfirmation
        onAccepted: {
            root.quitApproved = true
            root.quitAccepted()
        }
    }
    TextConfirmation {
        id: duplicateQueueConfirmation
        objectName: "duplicateQueueConfirmation"
        title: "Queue Duplicate Song?"
        standardButtons: Dialog.Yes | Dialog.No
        onAccepted: operatorState.confirmDuplicateQueueAction()
        onRejected: operatorState.cancelDuplicateQueueAction()
    }
    ActionKeyCalibrationDialog {
        id: actionKeyCalibration
    }
    ActionKeyLearningDialog {
        id: actionKeyLearning
    }
    TextConfirmation {
        id: queueActivationConfirmation
        objectName: "queueActivationConfirmation"
        title: "Load Queued Song?"
        standardButtons: Dialog.Yes | Dialog.No
        onAccepted: operatorState.confirmQueueActivation()
        onRejected: operatorState.cancelQueueActivation()
    }

    // ---- 3: presentation clock ----

    PresentationClock {
        id: presentationClock
        onSourceTimeChanged: operatorState.updatePresentationTime(sourceTime)
    }

    FrameAnimation {
        running: !uiSmokeMode && presentationClock.advancing && operatorState.currentPath !== ""
        onTriggered: {
            presentationClock.sample()
            operatorState.updatePresentationTime(presentationClock.sourceTime)
        }
    }

    Timer {
        objectName: "playbackProgressTimer"
        interval: 100
        repeat: true
        running: operatorState.currentPath !== "" && qtPlaybackPlayer.pendingRecoveryPosition <= 0
        onTriggered: {
            operatorState.updatePlaybackProgress(qtPlaybackPlayer.position, qtPlaybackPlayer.duration)
            // Lyrics follow seeks made while paused or stopped.
            if (qtPlaybackPlayer.playbackState !== 1)
                operatorState.updatePresentationTime(qtPlaybackPlayer.position)
        }
    }

    // ---- 4, 5: fullscreen reveal and the menu bar ----

    HoverHandler {
        id: fullscreenMenuHover
        enabled: root.operatorFullscreen
        acceptedDevices: PointerDevice.Mouse
        onPointChanged: {
            const y = point.position.y
            if (y <= 2)
                root.fullscreenMenuRevealed = true
            else if (root.fullscreenMenuRevealed && y > mainMenuBar.height + 8 && !mainMenuBar.hovered)
                root.fullscreenMenuRevealed = false
        }
    }

    MainMenuBar {
        id: mainMenuBar
        objectName: "titleMenuBar"
        parent: root.macWindowChrome ? root.contentItem : customTitleBar.menuHost
    }

    // ---- 6: shortcuts ----

    readonly property list<QtObject> commandShortcuts: [
        toggleFullscreenShortcut, toggleThemeEditorShortcut, themeEditorFullscreenShortcut,
        karaokePanelModeShortcut, remoteSingerManagementShortcut, previewEqualizerShortcut,
        singerDrawerShortcut, fillerDeckViewShortcut, fillerDialogShortcut, recordingDialogShortcut,
        historyDialogShortcut, historyTabShortcut, libraryShortcut, statisticsShortcut, resetLayoutShortcut,
        settingsShortcut, mediaSettingsShortcut, audioSettingsShortcut, helpShortcut, profilesShortcut,
        remoteQueueShortcut, venuesShortcut, audienceShortcut, audienceFullscreenShortcut, auditShortcut,
        hotbarShortcut, shortcutsWindowShortcut, addSingerShortcut, playbackShortcut, volumeUpShortcut,
        volumeDownShortcut, jogBackwardShortcut, jogForwardShortcut, previousSingerShortcut,
        nextSingerShortcut, previousSingerAltShortcut, nextSingerAltShortcut, previousQueueSongShortcut,
        nextQueueSongShortcut, queueTabShortcut
    ]

    function hotkey(actionId) { return operatorState.hotkeySequence(actionId) }
    function keys(sequences) { return operatorState.shortcutSequences(sequences) }

    Shortcut {
        sequences: ["Meta+Ctrl+F"]
        enabled: Qt.platform.os === "osx"
        onActivated: mainMenuBar.fullscreenWindowAction.trigger()
    }

    Repeater {
        model: [mainMenuBar.quitAction, mainMenuBar.undoAction, mainMenuBar.redoAction,
            mainMenuBar.fontIncreaseAction, mainMenuBar.fontDecreaseAction, mainMenuBar.fontResetAction,
            mainMenuBar.settingsAction, mainMenuBar.rebuildLibraryAction, mainMenuBar.resetEqAction,
            mainMenuBar.minimizeWindowAction, mainMenuBar.closeWindowAction, mainMenuBar.fullscreenWindowAction]
        delegate: Item {
            required property var modelData
            Shortcut {
                // Only the learned aliases: the entry itself owns its key.
                sequences: operatorState.shortcutSequences(modelData.keyText !== "" ? modelData.keyText
                                                                                   : modelData.shortcut, true)
                enabled: modelData.enabled && (!root.profileLoginVisible || modelData === mainMenuBar.quitAction)
                onActivated: modelData.trigger()
            }
        }
    }

    Shortcut {
        id: toggleFullscreenShortcut
        sequences: root.keys([root.hotkey("toggleFullscreen")])
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("toggleFullscreen")
    }
    Shortcut {
        id: toggleThemeEditorShortcut
        sequences: root.keys(root.distinctSequences([root.hotkey("toggleThemeEditor"), "Ctrl+Shift+T"]))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("toggleThemeEditor")
    }
    Shortcut {
        id: themeEditorFullscreenShortcut
        sequences: root.keys(root.hotkey("showThemeEditorFullscreen"))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showThemeEditorFullscreen")
    }
    Shortcut {
        id: karaokePanelModeShortcut
        objectName: "commandShortcut_toggleKaraokePanelMode"
        sequences: root.keys(root.distinctSequences([root.hotkey("toggleKaraokePanelMode"), "Ctrl+E", "Alt+E"]))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("toggleKaraokePanelMode")
    }
    Shortcut {
        id: remoteSingerManagementShortcut
        objectName: "commandShortcut_showRemoteSingerManagement"
        sequences: root.keys(root.distinctSequences([root.hotkey("showRemoteSingerManagement"), "Ctrl+Shift+S"]))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showRemoteSingerManagement")
    }
    Shortcut {
        id: previewEqualizerShortcut
        sequences: root.keys("Ctrl+Shift+E")
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("togglePreviewEqualizer")
    }
    Shortcut {
        id: singerDrawerShortcut
        objectName: "commandShortcut_toggleSingerDrawer"
        sequences: root.keys(root.hotkey("toggleSingerDrawer"))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("toggleSingerDrawer")
    }
    Shortcut {
        id: fillerDeckViewShortcut
        objectName: "commandShortcut_cycleFillerDeckView"
        sequences: root.keys(root.hotkey("cycleFillerDeckView"))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("cycleFillerDeckView")
    }
    Shortcut {
        id: fillerDialogShortcut
        objectName: "commandShortcut_showFillerDialog"
        sequences: root.keys(root.distinctSequences([root.hotkey("showFillerDialog"), "Ctrl+Shift+M"]))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showFillerDialog")
    }
    Shortcut {
        id: recordingDialogShortcut
        objectName: "commandShortcut_showRecordingDialog"
        sequences: root.keys(root.distinctSequences([root.hotkey("showRecordingDialog"), "Ctrl+Shift+R"]))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showRecordingDialog")
    }
    Shortcut {
        id: historyDialogShortcut
        sequences: root.keys(root.hotkey("showHistoryDialog"))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showHistoryDialog")
    }
    Shortcut {
        id: historyTabShortcut
        sequences: root.keys(root.hotkey("showHistoryTab"))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showHistoryTab")
    }
    Shortcut {
        sequences: ["Esc"]
        context: Qt.ApplicationShortcut
        enabled: !root.profileLoginVisible && operatorState.effectsTapOverrideActive === true && !searchOverlay.visible
        onActivated: operatorState.resetEffectsTapTempo()
    }
    Shortcut {
        id: libraryShortcut
        sequences: root.keys(root.distinctSequences([root.hotkey("showLibraryDialog"), "Ctrl+L", "Shift+F6"]))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showLibraryDialog")
    }
    Shortcut {
        id: statisticsShortcut
        objectName: "commandShortcut_showStatisticsDialog"
        sequences: root.keys(root.distinctSequences([root.hotkey("showStatisticsDialog"), "Shift+F10"]))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showStatisticsDialog")
    }
    Shortcut {
        id: resetLayoutShortcut
        sequences: root.keys("Ctrl+F11")
        context: Qt.ApplicationShortcut
        enabled: !root.profileLoginVisible
        onActivated: operatorState.resetShellLayout()
    }
    Shortcut {
        id: settingsShortcut
        sequences: root.keys(root.distinctSequences([root.hotkey("showSettingsDialog"), "Shift+F12"]))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showSettingsDialog")
    }
    Shortcut {
        id: mediaSettingsShortcut
        sequences: root.keys([root.hotkey("showMediaSettings"), "Ctrl+Shift+L"])
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showMediaSettings")
    }
    Shortcut {
        id: audioSettingsShortcut
        sequences: root.keys(root.hotkey("showAudioSettings"))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showAudioSettings")
    }
    Shortcut {
        id: helpShortcut
        sequences: {
            const key = root.hotkey("showHelpDialog")
            return root.keys(root.distinctSequences([key, key === "?" ? "Shift+/" : "", "Ctrl+/"]))
        }
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showHelpDialog")
    }
    Shortcut {
        id: profilesShortcut
        objectName: "commandShortcut_showProfilesDialog"
        sequences: root.keys([root.hotkey("showProfilesDialog"), "Ctrl+Shift+P"])
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showProfilesDialog")
    }
    Shortcut {
        id: remoteQueueShortcut
        objectName: "commandShortcut_showRemoteQueue"
        sequences: root.keys("Ctrl+Shift+Q")
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("showRemoteQueue")
    }
    Shortcut {
        id: venuesShortcut
        objectName: "commandShortcut_showVenuesDialog"
        sequences: root.keys("Ctrl+Shift+V")
        context: Qt.ApplicationShortcut
        enabled: operatorState.selectedDJProfileId !== "default"
        onActivated: root.dispatchHotkey("showVenuesDialog")
    }
    Shortcut {
        id: audienceShortcut
        sequences: root.keys("Ctrl+Shift+A")
        context: Qt.ApplicationShortcut
        onActivated: operatorState.toggleAudience()
    }
    Shortcut {
        id: audienceFullscreenShortcut
        sequences: root.keys("Ctrl+Shift+F")
        context: Qt.ApplicationShortcut
        onActivated: operatorState.toggleAudienceFullscreen()
    }
    Shortcut {
        id: auditShortcut
        sequences: root.keys("Ctrl+Alt+Shift+Return")
        context: Qt.ApplicationShortcut
        enabled: !root.profileLoginVisible
        onActivated: operatorState.auditAdminVisible ? operatorState.hideAuditAdmin() : operatorState.showAuditAdmin()
    }
    Shortcut {
        id: hotbarShortcut
        sequences: root.keys(root.distinctSequences([root.hotkey("toggleFunctionKeyHotbar"), "`"]))
        onActivated: root.dispatchHotkey("toggleFunctionKeyHotbar")
    }
    Shortcut {
        id: shortcutsWindowShortcut
        sequences: root.keys(["Alt+\\", "Alt+/"])
        onActivated: {
            if (!root.profileLoginVisible && !root.textInputActive())
                operatorState.showShortcutsDialog()
        }
    }
    Shortcut {
        id: addSingerShortcut
        sequences: root.keys(root.distinctSequences([root.hotkey("addSinger"), "Esc"]))
        enabled: !root.profileLoginVisible && (singersPanel.addEntryVisible || !root.textInputActive())
                 && !searchOverlay.visible && !root.operatorDialogOpen
        onActivated: {
            if (!root.dismissContextMenus())
                singersPanel.toggleAddEntry()
        }
    }
    Shortcut {
        id: playbackShortcut
        sequences: root.keys(root.hotkey("togglePlayback"))
        onActivated: root.dispatchHotkey("togglePlayback")
    }
    Shortcut {
        id: volumeUpShortcut
        sequences: root.keys(root.hotkey("increasePlaybackVolume"))
        onActivated: root.dispatchHotkey("increasePlaybackVolume")
    }
    Shortcut {
        id: volumeDownShortcut
        sequences: root.keys(root.hotkey("decreasePlaybackVolume"))
        onActivated: root.dispatchHotkey("decreasePlaybackVolume")
    }
    Shortcut {
        id: jogBackwardShortcut
        sequences: root.keys(root.hotkey("jogBackward"))
        onActivated: root.dispatchHotkey("jogBackward")
    }
    Shortcut {
        id: jogForwardShortcut
        sequences: root.keys(root.hotkey("jogForward"))
        onActivated: root.dispatchHotkey("jogForward")
    }
    SingerShortcut { id: previousSingerShortcut; actionId: "selectPreviousSinger" }
    SingerShortcut { id: nextSingerShortcut; actionId: "selectNextSinger" }
    SingerShortcut { id: previousSingerAltShortcut; actionId: "selectPreviousSingerAlt" }
    SingerShortcut { id: nextSingerAltShortcut; actionId: "selectNextSingerAlt" }
    Shortcut {
        id: previousQueueSongShortcut
        sequences: root.keys(root.hotkey("selectPreviousQueueSong"))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("selectPreviousQueueSong")
    }
    Shortcut {
        id: nextQueueSongShortcut
        sequences: root.keys(root.hotkey("selectNextQueueSong"))
        context: Qt.ApplicationShortcut
        onActivated: root.dispatchHotkey("selectNextQueueSong")
    }
    Repeater {
        model: ["moveSingerUp", "moveSingerDown", "moveSongUp", "moveSongDown"]
        delegate: Item {
            required property string modelData
            Shortcut {
                sequences: root.keys(root.hotkey(modelData))
                enabled: !root.profileLoginVisible && !root.textInputActive() && !searchOverlay.visible
                         && !root.operatorDialogOpen
                onActivated: root.dispatchHotkey(modelData)
            }
        }
    }
    Shortcut {
        id: queueTabShortcut
        sequences: root.keys(root.hotkey("showQueueTab"))
        onActivated: root.dispatchHotkey("showQueueTab")
    }

    // ---- 7, 8: assist bar and start-up windows ----

    Connections {
        target: operatorState
        function onChanged() {
            if (operatorState.functionKeyHotbarVisible && root.assistBarMode !== "hotkeys")
                root.assistBarMode = "hotkeys"
            else if (!operatorState.functionKeyHotbarVisible && root.assistBarMode === "hotkeys")
                root.assistBarMode = "hidden"
        }
    }

    Timer {
        id: startupOpenWindowsTimer
        interval: 300
        repeat: true
        running: true
        onTriggered: {
            if (root.profileLoginVisible)
                return
            stop()
            operatorState.openStartupWindows()
            if (operatorState.startupOpenWindowEnabled("equalizer"))
                playbackPanel.showEqualizerWindow()
        }
    }

    // ---- 9: hosted windows ----

    AudienceWindow {
        id: audienceWindow
        Component.onCompleted: transientParent = null
        playbackPlayer: qtPlaybackPlayer
    }

    LibraryDialog {
        id: libraryDialog
        Component.onCompleted: transientParent = null
        onVisibleChanged: if (!visible) Qt.callLater(root.restoreOperatorFocus)
    }

    TypographyPreviewDialog {
        id: typographyPreviewDialog
        Component.onCompleted: transientParent = null
        visible: root.typographyPreviewVisible
        onVisibleChanged: root.typographyPreviewVisible = visible
        // A close by the user hides the window without a visibleChanged.
        onClosing: root.typographyPreviewVisible = false
        onDismissRequested: root.typographyPreviewVisible = false
    }

    LazyDialogLoader {
        id: settingsDialogLoader
        shown: operatorState.settingsDialogVisible === true
        runsSettingsActions: true
        sourceComponent: SettingsDialog {
            onTypographyPreviewRequested: root.typographyPreviewVisible = true
        }
    }
    LazyDialogLoader {
        id: recordingDialogLoader
        shown: operatorState.recording.dialogVisible === true
        sourceComponent: RecordingDialog {}
    }
    LazyDialogLoader {
        id: profilesDialogLoader
        shown: operatorState.profilesDialogVisible === true
        sourceComponent: DJProfilesDialog {}
    }
    LazyDialogLoader {
        id: remoteQueuePanelLoader
        shown: operatorState.remoteQueueVisible === true
        sourceComponent: RemoteQueuePanel {}
    }
    LazyDialogLoader {
        id: remoteSingerManagementDialogLoader
        shown: operatorState.remoteSingerManagementVisible === true
        sourceComponent: RemoteSingerManagementDialog {}
    }
    LazyDialogLoader {
        id: diagnosticsPanelLoader
        shown: operatorState.diagnosticsVisible === true
        sourceComponent: DiagnosticsPanel {}
    }
    LazyDialogLoader {
        id: sessionManagementDialogLoader
        shown: operatorState.sessionDialogVisible === true
        sourceComponent: SessionManagementDialog {}
    }
    LazyDialogLoader {
        id: soundboardDialogLoader
        shown: operatorState.soundboard.dialogVisible === true
        sourceComponent: SoundboardDialog {}
    }
    LazyDialogLoader {
        id: fileEditorDialogLoader
        shown: operatorState.fileEditorVisible === true
        sourceComponent: FileEditorDialog {}
    }
    LazyDialogLoader {
        id: historyDialogLoader
        shown: operatorState.historyDialogVisible === true
        sourceComponent: HistoryDialog {}
    }
    LazyDialogLoader {
        id: statisticsDialogLoader
        shown: operatorState.statisticsDialogVisible === true
        sourceComponent: StatisticsDialog {}
    }
    LazyDialogLoader {
        id: shortcutsDialogLoader
        shown: operatorState.shortcutsDialogVisible === true
        sourceComponent: ShortcutsDialog {}
    }
    LazyDialogLoader {
        id: mediaPreflightDialogLoader
        shown: operatorState.library.preflightIssuesVisible === true
        sourceComponent: MediaPreflightDialog {}
    }

    DJVenuesDialog {
        id: djVenuesDialog
        Component.onCompleted: transientParent = null
        objectName: "djVenuesDialog"
    }

    AuditAdminPanel {
        id: auditAdminPanel
        // Session History always starts hidden and locked.
        Component.onCompleted: {
            transientParent = null
            operatorState.hideAuditAdmin()
        }
    }

    AuditAdminGate {
        id: auditAdminGate
    }

    UpdateReviewDialog {
        id: updateReview
        onSettingsRequested: {
            updateReview.visible = false
            root.showSettingsPane(12, null)
        }
        Connections {
            target: updates
            function onReviewRequested() { updateReview.open() }
        }
    }

    AboutDialog {
        id: aboutDialog
        visible: operatorState.aboutDialogVisible === true
        transientParent: root
    }

    HelpDialog {
        id: helpDialog
        Component.onCompleted: transientParent = null
        visible: root.helpDialogVisible
        onVisibleChanged: root.helpDialogVisible = visible
        // A close by the user hides the window without a visibleChanged.
        onClosing: root.helpDialogVisible = false
    }

    HelpSearchDialog {
        id: helpSearchDialog
        Component.onCompleted: transientParent = null
        visible: root.helpSearchVisible
        onVisibleChanged: root.helpSearchVisible = visible
        // A close by the user hides the window without a visibleChanged.
        onClosing: root.helpSearchVisible = false
        onResultActivated: function(chapterIndex, sectionIndex) { root.openHelpTopic(chapterIndex, sectionIndex) }
    }

    // ---- 10 to 12: workspace and layers ----

    CustomTitleBar {
        id: customTitleBar
        window: root
        menuBar: mainMenuBar
        readonly property bool framed: root.appThemeFrameVisible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: root.leftDrawerReserve + layout.columnPadding + (framed ? themeFrame.railWidth : 0)
        anchors.rightMargin: layout.columnPadding + (framed ? themeFrame.rightInset : 0)
        anchors.topMargin: layout.columnPadding + (framed ? themeFrame.verticalInset : 0)
    }

    WindowResizeHandles {
        id: windowResizeHandles
        window: root
        anchors.fill: parent
    }

    Item {
        id: workspaceViewport
        objectName: "workspaceViewport"
        readonly property real contentWidth: width
        readonly property real contentHeight: height
        readonly property bool framed: root.appThemeFrameVisible

        anchors.fill: parent
        anchors.leftMargin: root.leftDrawerReserve + layout.columnPadding + (framed ? themeFrame.railWidth : 0)
        anchors.rightMargin: layout.columnPadding + (framed ? themeFrame.rightInset : 0)
        anchors.topMargin: layout.columnPadding + root.customChromeHeight + (root.customChromeHeight > 0 ? layout.grid : 0)
                           + (framed ? themeFrame.verticalInset : 0)
        anchors.bottomMargin: layout.columnPadding + (framed ? themeFrame.verticalInset : 0)
                              + bottomStatusStrip.height + layout.workspaceGapBefore
        clip: true

        ColumnLayout {
            id: operatorWorkspace
            objectName: "operatorWorkspace"
            width: workspaceViewport.contentWidth
            height: workspaceViewport.contentHeight
            spacing: layout.workspaceGapBefore
            focus: true
            Keys.priority: Keys.BeforeItem
            Keys.onPressed: function(event) { root.handleWorkspaceKey(event) }

            Item {
                id: tonightBarHost
                objectName: "tonightBar"
                readonly property bool open: root.tonightBarVisible
                    && (operatorState.sessionReadyConfirmed !== true
                        || (operatorState.upcomingAudienceAdSlots || []).length > 0)
                Layout.fillWidth: true
                Layout.preferredHeight: height
                height: open ? tonightBarContent.implicitHeight : 0
                visible: height > 0 || tonightBarContent.opacity > 0
                clip: true
                Behavior on height {
                    NumberAnimation { duration: 260; easing.type: Easing.OutCubic }
                }

                TonightBar {
                    id: tonightBarContent
                    objectName: "tonightBarContent"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: implicitHeight
                    displayActive: tonightBarHost.height > 1 && root.tonightBarVisible
                    onSearchRequested: root.openSongSearch("")
                    onTargetRequested: function(target) { root.openTonightBarTarget(target) }
                    onCycleRequested: root.cycleAssistBar()
                    onConfirmRequested: operatorWorkspace.forceActiveFocus()
                }
            }

            FunctionKeyHotbar {
                id: functionKeyHotbar
                window: root
                visible: root.hotkeyBarVisible
                Layout.fillWidth: true
                Layout.preferredHeight: visible ? Math.max(34, rowImplicitHeight + 8) : 0
            }

            Item {
                id: mainColumns
                readonly property real dividerLaneWidth: layout.grid
                readonly property real playbackMinimumWidth: layout.playbackColumnMinWidth
                readonly property real availableWidth: Math.max(1, width - 2 * dividerLaneWidth)
                readonly property real queueMinimumWidth: Math.max(layout.queueColumnMinWidth,
                                                                   WorkspaceLayout.finite(queuePanel.minimumHeaderWidth, 0))
                readonly property real minimumTotalWidth: layout.singerColumnMinWidth + queueMinimumWidth + playbackMinimumWidth
                readonly property var columns: WorkspaceLayout.columnWidths(
                    availableWidth, operatorState.mainSingerColumnFraction, operatorState.mainQueueColumnFraction,
                    layout.singerColumnMinWidth, queueMinimumWidth, playbackMinimumWidth)
                readonly property real singerWidth: columns.singer
                readonly property real queueWidth: columns.queue
                readonly property real playbackWidth: Math.max(1, availableWidth - singerWidth - queueWidth)
                Layout.fillWidth: true
                Layout.fillHeight: true
                implicitHeight: 0

                Row {
                    anchors.fill: parent
                    spacing: 0

                    Item {
                        id: firstTwoColumns
                        width: mainColumns.singerWidth + mainColumns.dividerLaneWidth + mainColumns.queueWidth
                        height: mainColumns.height
                        readonly property bool utilityRevealed: compactUtility.revealed !== false
                        readonly property bool utilityFullscreen: utilityRevealed && compactUtility.effectsFullscreen === true
                        readonly property real utilityCollapsedHeight: WorkspaceLayout.finite(compactUtility.collapsedHeight,
                                                                                              layout.playbackPanelCollapsedHeight)

                        ColumnLayout {
                            anchors.fill: parent
                            spacing: layout.grid

                            Item {
                                id: singerQueueBand
                                readonly property real columnHeight: firstTwoColumns.height
                                Layout.fillWidth: true
                                Layout.minimumHeight: 0
                                Layout.fillHeight: !firstTwoColumns.utilityRevealed || firstTwoColumns.utilityFullscreen
                                Layout.preferredHeight: firstTwoColumns.utilityRevealed && !firstTwoColumns.utilityFullscreen
                                                        ? columnHeight * 0.66 : 0
                                Layout.maximumHeight: !firstTwoColumns.utilityRevealed
                                                      ? Math.max(0, columnHeight - layout.grid - firstTwoColumns.utilityCollapsedHeight)
                                                      : firstTwoColumns.utilityFullscreen ? 0 : columnHeight * 0.66

                                Row {
                                    id: bandRow
                                    anchors.fill: parent
                                    spacing: 0

                                    SingersPanel {
                                        id: singersPanel
                                        objectName: "singersPanel"
                                        width: mainColumns.singerWidth
                                        height: bandRow.height
                                        timingTooltipsEnabled: root.leftDrawerReserve <= 0.5
                                        onAddSongRequested: root.openSongSearch("")
                                    }
                                    Connections {
                                        target: queuePanel
                                        ignoreUnknownSignals: true
                                        function onAddSongRequested() { root.openSongSearch("") }
                                    }
                                    Item {
                                        id: firstColumnDivider
                                        width: mainColumns.dividerLaneWidth
                                        height: bandRow.height
                                        ColumnDivider {
                                            objectName: "firstColumnDivider"
                                            anchors.fill: parent
                                            columns: mainColumns
                                            first: true
                                        }
                                    }
                                    QueuePanel {
                                        id: queuePanel
                                        objectName: "queuePanel"
                                        width: mainColumns.queueWidth
                                        height: bandRow.height
                                    }
                                }
                            }

                            CompactUtilityPanel {
                                id: compactUtility
                                objectName: "compactUtility"
                                readonly property real columnHeight: firstTwoColumns.height
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.minimumHeight: !firstTwoColumns.utilityRevealed ? firstTwoColumns.utilityCollapsedHeight
                                                      : firstTwoColumns.utilityFullscreen
                                                        ? Math.max(260, columnHeight - layout.grid) : 170
                                Layout.preferredHeight: !firstTwoColumns.utilityRevealed ? firstTwoColumns.utilityCollapsedHeight
                                                        : firstTwoColumns.utilityFullscreen
                                                          ? Math.max(260, columnHeight - layout.grid)
                                                          : Math.max(190, columnHeight * 0.34)
                                Layout.maximumHeight: !firstTwoColumns.utilityRevealed ? firstTwoColumns.utilityCollapsedHeight
                                                      : firstTwoColumns.utilityFullscreen
                                                        ? Math.max(260, columnHeight - layout.grid)
                                                        : Math.max(0, columnHeight - singerQueueBand.height - layout.grid)
                            }
                        }
                    }

                    Item {
                        id: secondColumnDivider
                        width: mainColumns.dividerLaneWidth
                        height: mainColumns.height
                        ColumnDivider {
                            objectName: "secondColumnDivider"
                            anchors.fill: parent
                            columns: mainColumns
                            first: false
                        }
                    }

                    Item {
                        width: mainColumns.playbackWidth
                        height: mainColumns.height

                        ColumnLayout {
                            id: playbackStack
                            readonly property real headerHeight: layout.playbackPanelCollapsedHeight
                            readonly property bool karaokeRevealed: playbackPanel.revealed !== false
                            readonly property bool musicRevealed: fillerPanel.revealed !== false
                            readonly property real revealedWeight: (karaokeRevealed ? layout.playbackKaraokeWeight : 0)
                                + (musicRevealed ? layout.playbackFillerWeight + layout.playbackUtilityWeight : 0)
                            readonly property real karaokeMinimum: WorkspaceLayout.panelMinimum(
                                karaokeRevealed, playbackPanel.implicitHeight, headerHeight)
                            readonly property real musicMinimum: WorkspaceLayout.panelMinimum(
                                musicRevealed, fillerPanel.implicitHeight, headerHeight)

                            function heightFor(revealed, weight) {
                                return WorkspaceLayout.stackHeight(height, spacing, karaokeMinimum, musicMinimum, revealed,
                                                                   weight, layout.playbackKaraokeWeight, revealedWeight)
                            }

                            anchors.fill: parent
                            spacing: layout.grid

                            PlaybackPanel {
                                id: playbackPanel
                                objectName: "playbackPanel"
                                readonly property real stackHeight: playbackStack.heightFor(playbackStack.karaokeRevealed,
                                                                                            layout.playbackKaraokeWeight)
                                playbackPlayer: qtPlaybackPlayer
                                Layout.fillWidth: true
                                Layout.minimumHeight: stackHeight
                                Layout.preferredHeight: stackHeight
                                Layout.maximumHeight: stackHeight
                            }
                            FillerDecksPanel {
                                id: fillerPanel
                                objectName: "fillerPanel"
                                readonly property real stackHeight: playbackStack.heightFor(
                                    playbackStack.musicRevealed, layout.playbackFillerWeight + layout.playbackUtilityWeight)
                                Layout.fillWidth: true
                                Layout.minimumHeight: stackHeight
                                Layout.preferredHeight: stackHeight
                                Layout.maximumHeight: stackHeight
                            }
                        }
                    }
                }
            }
        }
    }

    ThemeEditorDrawer {
        id: themeEditor
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        clip: true
        fullscreen: root.themeEditorFullscreen
        width: root.themeEditorVisible ? root.themeEditorTargetWidth : 0
        visible: width > 0.5
        onCloseRequested: {
            root.themeEditorFullscreen = false
            root.themeEditorVisible = false
        }
        onFullscreenRequested: root.themeEditorFullscreen = !root.themeEditorFullscreen

        Behavior on width {
            NumberAnimation { duration: 160; easing.type: Easing.OutCubic }
        }
    }

    ThemeMaterial {
        z: -20
        anchors.fill: parent
        visible: !root.appThemeFrameVisible
        materialLayer: "base"
        rail: 6
        drawTrim: false
        cacheLayer: true
    }

    ThemeFrame {
        id: themeFrame
        objectName: "themeFrame"
        z: -10
        anchors.fill: parent
        anchors.margins: 6
        anchors.leftMargin: root.leftDrawerReserve + 6
        visible: root.appThemeFrameVisible
    }

    // Closes the add-singer entry on a press outside it; that press reaches
    // nothing else.
    MouseArea {
        id: addSingerDismissLayer
        objectName: "addSingerDismissLayer"
        z: 251
        anchors.fill: parent
        visible: singersPanel.addEntryVisible === true
        enabled: visible
        acceptedButtons: Qt.LeftButton
        onPressed: function(mouse) {
            if (singersPanel.addEntryContainsPoint(addSingerDismissLayer, mouse.x, mouse.y)) {
                mouse.accepted = false
                return
            }
            singersPanel.hideAddEntry()
            operatorWorkspace.forceActiveFocus()
        }
    }

    StatusStrip {
        id: bottomStatusStrip
        objectName: "bottomStatusStrip"
        z: 1000
        x: workspaceViewport.x
        width: workspaceViewport.width
        anchors.bottom: parent.bottom
        anchors.bottomMargin: layout.columnPadding + (root.appThemeFrameVisible ? themeFrame.verticalInset : 0)
        height: Math.max(layout.bottomStatusStripHeight, implicitHeight)
    }

    ToastCard {
        id: operatorToast
        objectName: "operatorToast"
        z: 2200
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: layout.columnPadding + (root.appThemeFrameVisible ? themeFrame.verticalInset : 0)
        anchors.rightMargin: layout.columnPadding + (root.appThemeFrameVisible ? themeFrame.rightInset : 0)
    }

    VenueSingerDrawer {
        id: venueSingerDrawer
        objectName: "venueSingerDrawer"
        leadingOffset: themeEditor.width
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        visible: !root.profileLoginVisible
        onCloseRequested: open = false
        onAddSingerRequested: function(name) { singersPanel.addVenueSingerToRotation(name) }
        onManageRequested: {
            open = false
            operatorState.showRemoteSingerManagement()
        }
    }

    SearchOverlay {
        id: searchOverlay
        objectName: "searchOverlay"
        anchors.fill: parent
        onDismissed: Qt.callLater(function() { operatorWorkspace.forceActiveFocus() })
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        enabled: root.contextMenusVisible()
        onTapped: function(eventPoint) {
            root.dismissContextMenusOutside(root.contentItem, eventPoint.position.x, eventPoint.position.y)
        }
    }

    ProfileLoginPanel {
        id: profileLoginPanel
        objectName: "profileLoginPanel"
        visible: root.profileLoginVisible
        ownerWindow: root
        onQuitRequested: root.requestQuit()
        onAccepted: {
            operatorState.completeStartupProfileSelection()
            // The gate was a window of its own: take the keyboard back.
            root.requestActivate()
            operatorWorkspace.forceActiveFocus()
        }
    }
}
