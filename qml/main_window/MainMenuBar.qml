// The operator window's eight menus. Entries call the window's root
// functions or the operator state; the named actions are handed out as
// properties for the window's alias Shortcuts.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

MenuBar {
    id: menuBar

    readonly property alias profileMenu: profileMenu
    readonly property alias windowMenu: windowMenu
    readonly property alias quitAction: quitAction
    readonly property alias undoAction: undoAction
    readonly property alias redoAction: redoAction
    readonly property alias settingsAction: settingsAction
    readonly property alias fullscreenWindowAction: fullscreenWindowAction
    readonly property alias fontIncreaseAction: fontIncreaseAction
    readonly property alias fontDecreaseAction: fontDecreaseAction
    readonly property alias fontResetAction: fontResetAction
    readonly property alias fileEditorAction: fileEditorAction
    readonly property alias rebuildLibraryAction: rebuildLibraryAction
    readonly property alias resetEqAction: resetEqAction
    readonly property alias minimizeWindowAction: minimizeWindowAction
    readonly property alias closeWindowAction: closeWindowAction

    function showOrHide(shown, noun) { return (shown ? "Hide " : "Show ") + noun }

    hoverEnabled: true
    width: implicitWidth
    height: implicitHeight
    enabled: !root.profileLoginVisible
    visible: !root.operatorFullscreen || root.fullscreenMenuRevealed

    OperatorMenu {
        title: "File"
        delegate: MainMenuEntry {}

        MenuCommand {
            text: "Find Song"
            keyText: operatorState.hotkeySequence("openSearch")
            onTriggered: root.openSongSearch("")
        }
        MenuCommand {
            text: menuBar.showOrHide(operatorState.library.dialogVisible, "Library")
            keyText: "Ctrl+L"
            onTriggered: operatorState.library.dialogVisible ? operatorState.library.hideDialog()
                                                             : operatorState.library.showDialog()
        }
        MenuCommand {
            text: menuBar.showOrHide(operatorState.historyDialogVisible, "History")
            keyText: "Alt+H"
            onTriggered: operatorState.historyDialogVisible ? operatorState.hideHistoryDialog()
                                                            : operatorState.showHistoryDialog()
        }
        MenuCommand {
            text: menuBar.showOrHide(operatorState.statisticsDialogVisible, "Statistics")
            keyText: "Alt+S"
            onTriggered: operatorState.statisticsDialogVisible ? operatorState.hideStatisticsDialog()
                                                               : operatorState.showStatisticsDialog()
        }
        OperatorMenuSeparator {}
        MenuCommand {
            text: "Edit Media Library"
            onTriggered: root.showMediaSettings()
        }
        MenuCommand {
            id: rebuildLibraryAction
            text: "Rebuild Index"
            available: operatorState.library.activeMediaFolderSourceCount > 0 && !operatorState.library.indexing
            onTriggered: operatorState.library.rebuildActiveMediaFolders(true)
        }
        OperatorMenuSeparator {}
        MenuCommand {
            text: menuBar.showOrHide(operatorState.sessionDialogVisible, "Sessions")
            keyText: "Alt+J"
            onTriggered: operatorState.sessionDialogVisible ? operatorState.hideSessionDialog()
                                                            : operatorState.showSessionDialog()
        }
        MenuCommand {
            text: "Save Session"
            onTriggered: operatorState.saveEventRecovery()
        }
        MenuCommand {
            text: "Show Session Archives"
            onTriggered: operatorState.openRecoveryArchivesFolder()
        }
        MenuCommand {
            id: quitAction
            text: "Quit Kolo"
            reachableBehindGate: true
            shortcut: root.quitShortcutSequence
            onTriggered: root.requestQuit()
        }
    }

    OperatorMenu {
        id: profileMenu
        title: "Profile"
        delegate: MainMenuEntry {}

        MenuCommand {
            text: operatorState.profileName
            available: false
        }
        MenuCommand {
            text: operatorState.activeDJVenueName !== "" ? "Venue: " + operatorState.activeDJVenueName
                                                         : "No Venue Selected"
            available: false
        }
        OperatorMenuSeparator {}
        MenuCommand {
            text: menuBar.showOrHide(operatorState.profilesDialogVisible, "Profiles")
            keyText: "Ctrl+Shift+P"
            onTriggered: operatorState.profilesDialogVisible ? operatorState.hideProfilesDialog()
                                                             : operatorState.showProfilesDialog()
        }
        MenuCommand {
            text: menuBar.showOrHide(operatorState.remoteSingerManagementVisible, "Manage Singers")
            keyText: "Ctrl+Shift+S"
            onTriggered: root.dispatchHotkey("showRemoteSingerManagement")
        }
        OperatorMenu {
            id: venuesMenu
            title: "Venues"
            enabled: operatorState.selectedDJProfileId !== "default"
            delegate: MainMenuEntry {}

            MenuCommand {
                text: "Manage Venues..."
                keyText: "Ctrl+Shift+V"
                onTriggered: djVenuesDialog.showVenues()
            }
            OperatorMenuSeparator {}
            Instantiator {
                model: operatorState.activeDJVenueRows
                delegate: OperatorMenuItem {
                    required property var modelData
                    required property int index
                    text: modelData.isSelected ? "* " + modelData.name : modelData.name
                    onTriggered: operatorState.loadActiveDJVenue(index)
                }
                onObjectAdded: function(index, object) { venuesMenu.insertItem(index + 2, object) }
                onObjectRemoved: function(index, object) { venuesMenu.removeItem(object) }
            }
        }
    }

    OperatorMenu {
        title: "Edit"
        delegate: MainMenuEntry {}

        MenuCommand {
            id: undoAction
            text: "Undo"
            shortcut: StandardKey.Undo
            available: operatorState.undoCount > 0
            onTriggered: operatorState.undo()
        }
        MenuCommand {
            id: redoAction
            text: "Redo"
            shortcut: StandardKey.Redo
            available: operatorState.redoCount > 0
            onTriggered: operatorState.redo()
        }
        OperatorMenuSeparator {}
        MenuCommand {
            id: settingsAction
            text: "Settings\u2026"
            keyText: "Ctrl+,"
            onTriggered: root.toggleLazyFocusedDialog(settingsDialogLoader, operatorState.settingsDialogVisible,
                                                      operatorState.showSettingsDialog,
                                                      operatorState.hideSettingsDialog)
        }
    }

    OperatorMenu {
        title: "View"
        delegate: MainMenuEntry {}

        MenuCommand {
            id: fullscreenWindowAction
            text: root.operatorFullscreen ? "Exit Full Screen" : "Enter Full Screen"
            keyText: root.menuShortcutForHotkey("toggleFullscreen")
            onTriggered: operatorState.operatorWindowOpenMode = root.operatorFullscreen ? "maximized" : "fullscreen"
        }
        OperatorMenu {
            title: "Text Size"
            delegate: MainMenuEntry {}

            MenuCommand {
                id: fontIncreaseAction
                text: "Increase"
                keyText: "Ctrl++"
                onTriggered: operatorState.applicationFontSize = operatorState.applicationFontSize + 1
            }
            MenuCommand {
                id: fontDecreaseAction
                text: "Decrease"
                keyText: "Ctrl+-"
                onTriggered: operatorState.applicationFontSize = operatorState.applicationFontSize - 1
            }
            MenuCommand {
                id: fontResetAction
                text: "Reset"
                keyText: operatorState.hotkeySequence("resetApplicationFontSize")
                onTriggered: root.dispatchHotkey("resetApplicationFontSize")
            }
        }
        OperatorMenuSeparator {}
        MenuCommand {
            text: root.assistBarMenuText
            keyText: "`"
            onTriggered: root.dispatchHotkey("toggleFunctionKeyHotbar")
        }
        MenuCommand {
            text: "Reset Panel Layout"
            keyText: "Ctrl+F11"
            onTriggered: operatorState.resetShellLayout()
        }
    }

    OperatorMenu {
        title: "Audience"
        delegate: MainMenuEntry {}

        MenuCommand {
            text: menuBar.showOrHide(operatorState.audienceVisible, "Audience")
            keyText: "Ctrl+Shift+A"
            onTriggered: operatorState.toggleAudience()
        }
        MenuCommand {
            text: "Next Display"
            keyText: "Alt+M"
            onTriggered: operatorState.cycleAudienceDisplay()
        }
        MenuCommand {
            text: "Toggle Full Screen"
            keyText: "Ctrl+Shift+F"
            onTriggered: operatorState.toggleAudienceFullscreen()
        }
    }

    OperatorMenu {
        title: "Tools"
        delegate: MainMenuEntry {}

        MenuCommand {
            text: "Encrypted Session Upload\u2026"
            onTriggered: operatorState.openSessionVault()
        }
        MenuCommand {
            text: menuBar.showOrHide(operatorState.fillerDialogVisible, "Music")
            keyText: "Ctrl+Shift+M"
            onTriggered: operatorState.fillerDialogVisible ? operatorState.hideFillerDialog()
                                                           : operatorState.showFillerDialog()
        }
        MenuCommand {
            text: menuBar.showOrHide(operatorState.recording.dialogVisible, "Recording")
            keyText: "Ctrl+Shift+R"
            onTriggered: operatorState.recording.dialogVisible ? operatorState.recording.hideDialog()
                                                               : operatorState.recording.showDialog()
        }
        MenuCommand {
            text: menuBar.showOrHide(operatorState.soundboard.dialogVisible, "Soundboard")
            onTriggered: operatorState.soundboard.dialogVisible ? operatorState.soundboard.hideDialog()
                                                                : operatorState.soundboard.showDialog()
        }
        MenuCommand {
            id: fileEditorAction
            text: menuBar.showOrHide(operatorState.fileEditorVisible, "MP3 Tag Editor")
            onTriggered: operatorState.fileEditorVisible ? operatorState.hideFileEditor()
                                                         : operatorState.showFileEditor()
        }
        MenuCommand {
            text: menuBar.showOrHide(operatorState.remoteQueueVisible, "Remote Queue")
            keyText: "Ctrl+Shift+Q"
            onTriggered: operatorState.remoteQueueVisible ? operatorState.hideRemoteQueue()
                                                          : operatorState.showRemoteQueue()
        }
        OperatorMenuSeparator {}
        MenuCommand {
            text: "Audio Settings"
            keyText: operatorState.hotkeySequence("showAudioSettings")
            onTriggered: root.showAudioSettings()
        }
        MenuCommand {
            text: menuBar.showOrHide(playbackPanel.separateWindowVisible, "Preview / Equalizer")
            keyText: "Ctrl+Shift+E"
            onTriggered: playbackPanel.toggleSeparateWindow()
        }
        MenuCommand {
            id: resetEqAction
            text: "Reset Equalizer"
            onTriggered: {
                operatorState.resetEqualizer()
                operatorState.showEqualizer()
            }
        }
        OperatorMenuSeparator {}
        MenuCommand {
            text: root.themeEditorVisible ? "Hide Theme Editor" : "Show Theme Editor"
            keyText: "Ctrl+Shift+T"
            onTriggered: root.toggleThemeEditor()
        }
        MenuCommand {
            text: menuBar.showOrHide(operatorState.shortcutsDialogVisible, "Keyboard Shortcuts")
            keyText: "Alt+K"
            onTriggered: {
                if (operatorState.shortcutsDialogVisible)
                    operatorState.hideShortcutsDialog()
                else if (!root.textInputActive())
                    operatorState.showShortcutsDialog()
            }
        }
        OperatorMenuSeparator {}
        OperatorMenuItem {
            objectName: "launchSonmillMenuItem"
            action: MenuCommand {
                text: "Launch Sonmill"
                onTriggered: operatorState.launchSonmill()
            }
        }
        OperatorMenuItem {
            objectName: "launchPulseMenuItem"
            action: MenuCommand {
                text: "Launch Pulse"
                onTriggered: operatorState.launchPulse()
            }
        }
    }

    OperatorMenu {
        id: windowMenu
        objectName: "windowMenu"
        title: "Window"
        delegate: MainMenuEntry {}

        MenuCommand {
            id: minimizeWindowAction
            text: "Minimize"
            keyText: "Ctrl+M"
            onTriggered: root.showMinimized()
        }
        MenuCommand {
            text: "Zoom"
            onTriggered: root.toggleWindowZoom()
        }
        MenuCommand {
            id: closeWindowAction
            text: "Close Window"
            shortcut: StandardKey.Close
            onTriggered: root.close()
        }
        OperatorMenuItem {
            text: "Bring All to Front"
            enabled: !root.profileLoginVisible
            onTriggered: operatorState.bringAllWindowsToFront()
        }
    }

    OperatorMenu {
        title: "Help"
        delegate: MainMenuEntry {}

        MenuCommand {
            text: "Search Help..."
            onTriggered: root.openHelpSearch("")
        }
        MenuCommand {
            text: "Kolo Help"
            keyText: "Ctrl+/"
            onTriggered: root.helpDialogVisible = true
        }
        OperatorMenuItem {
            text: updates.updateAvailable ? "Update available\u2026" : "Check for Updates\u2026"
            visible: !root.macWindowChrome
            enabled: !root.profileLoginVisible
            onTriggered: updates.openReview()
        }
        MenuCommand {
            text: "About Kolo Karaoke"
            onTriggered: operatorState.showAboutDialog()
        }
    }
}
