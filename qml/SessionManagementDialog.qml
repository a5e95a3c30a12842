// Session Properties: the current show's name, profile, venue, recovery state
// and counts; rename, save, end the show, restore an archive or import a
// legacy session. The operator state does the work and reports on its status
// line; the window keeps only its list rows and the rename draft.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys

OperatorDialogWindow {
    id: sessionWindow

    readonly property bool libraryIdle: !(operatorState.library && operatorState.library.indexing === true)
    readonly property bool nameEditable: operatorState.recoveryProtected !== true && libraryIdle
    readonly property var historyRows: operatorState.historyRows || []
    readonly property var archiveRows: operatorState.recoveryArchiveRows || []

    readonly property alias historySummaryList: historySummaryList
    readonly property alias archiveList: archiveList
    readonly property alias sessionNameField: sessionNameField
    readonly property alias renameDialog: renameDialog
    readonly property alias archiveConfirmation: archiveConfirmation
    readonly property alias restoreConfirmation: restoreConfirmation

    function requestRestore(index) {
        restoreConfirmation.archiveIndex = index
        restoreConfirmation.open()
    }

    function openRename() {
        sessionNameField.text = operatorState.sessionDisplayName
        sessionNameField.selectAll()
        renameDialog.open()
    }

    title: "Session Properties"
    height: 620
    minimumHeight: 500
    maximumAutoWidth: higComfortableDialogWidth(354)
    visible: operatorState.sessionDialogVisible === true
    childDialogOpen: renameDialog.visible || archiveConfirmation.visible || restoreConfirmation.visible

    onDismissRequested: operatorState.hideSessionDialog()

    Rectangle {
        anchors.fill: parent
        color: operatorState.canvasColor

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: sessionWindow.dialogMargin
            spacing: 12

            DialogHeader {
                Layout.fillWidth: true
                title: "Session Properties"
                onCloseRequested: operatorState.hideSessionDialog()

                OperatorButton {
                    objectName: "sessionRefreshButton"
                    width: 80
                    text: "Refresh"
                    onClicked: operatorState.refreshRecoveryArchives()
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 14

                Rectangle {
                    objectName: "currentSessionPane"
                    Layout.preferredWidth: 340
                    Layout.fillHeight: true
                    color: operatorState.surfaceColor
                    radius: 7
                    border.width: operatorState.recoveryProtected === true ? 1 : 0
                    border.color: operatorState.recoveryProtected === true ? "#d29922" : operatorState.borderColor

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 10

                        ThemeText {
                            Layout.fillWidth: true
                            text: "CURRENT SESSION"
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            objectName: "sessionDisplayNameText"
                            Layout.fillWidth: true
                            text: operatorState.sessionDisplayName || ""
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(18, "body")
                            color: operatorState.textPrimaryColor
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            ThemeText {
                                objectName: "sessionNameKindText"
                                Layout.fillWidth: true
                                text: operatorState.sessionCustomName ? "Custom name" : "Calculated name"
                                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                                color: operatorState.textSecondaryColor
                            }
                            OperatorButton {
                                objectName: "sessionRenameButton"
                                text: "Rename\u2026"
                                enabled: sessionWindow.nameEditable
                                onClicked: sessionWindow.openRename()
                            }
                        }
                        OperatorButton {
                            objectName: "sessionCalculatedNameButton"
                            Layout.fillWidth: true
                            visible: !!operatorState.sessionCustomName
                            enabled: sessionWindow.nameEditable
                            text: "Use Calculated Name"
                            onClicked: operatorState.renameSession("")
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 1
                            color: operatorState.borderColor
                        }
                        ThemeText {
                            objectName: "sessionProfileText"
                            Layout.fillWidth: true
                            text: "DJ profile: " + (operatorState.profileName || "")
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            objectName: "sessionVenueText"
                            Layout.fillWidth: true
                            text: operatorState.activeDJVenueName ? "Venue: " + operatorState.activeDJVenueName
                                                                  : "Venue: Not selected"
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            objectName: "sessionStartedText"
                            Layout.fillWidth: true
                            text: "Started: " + (operatorState.sessionStartText || "")
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            objectName: "sessionRecoveryText"
                            Layout.fillWidth: true
                            text: operatorState.recoveryStatus || ""
                            color: operatorState.recoveryProtected === true ? operatorState.themeTextColor("#f2cc60")
                                                                           : operatorState.textSecondaryColor
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 1
                            color: operatorState.borderColor
                        }
                        ThemeText {
                            objectName: "sessionSingerCount"
                            Layout.fillWidth: true
                            text: (operatorState.singerRows || []).length + " singers"
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            objectName: "sessionQueueCount"
                            Layout.fillWidth: true
                            text: (operatorState.queueRows || []).length + " queued songs"
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            objectName: "sessionHistoryCount"
                            Layout.fillWidth: true
                            text: sessionWindow.historyRows.length + " history entries"
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            objectName: "sessionLoadedText"
                            Layout.fillWidth: true
                            text: operatorState.currentTitle ? "Loaded: " + operatorState.currentTitle : "No loaded song"
                            color: operatorState.textPrimaryColor
                        }
                        Item {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                        }
                        OperatorCheckBox {
                            objectName: "autoLoadSessionCheckBox"
                            text: "Automatically load last session"
                            palette.buttonText: operatorState.textPrimaryColor
                            checked: operatorState.automaticallyLoadLastSession === true
                            onToggled: operatorState.automaticallyLoadLastSession = checked
                        }
                        OperatorCheckBox {
                            objectName: "saveSessionOnQuitCheckBox"
                            text: "Save session when quitting"
                            palette.buttonText: operatorState.textPrimaryColor
                            checked: operatorState.saveSessionOnQuit === true
                            onToggled: operatorState.saveSessionOnQuit = checked
                        }
                        OperatorButton {
                            objectName: "sessionSaveNowButton"
                            Layout.fillWidth: true
                            text: "Save Now"
                            enabled: sessionWindow.libraryIdle
                            onClicked: operatorState.saveEventRecovery()
                        }
                        OperatorButton {
                            objectName: "sessionFullHistoryButton"
                            Layout.fillWidth: true
                            text: "Open Full History"
                            enabled: sessionWindow.historyRows.length > 0
                            onClicked: operatorState.showHistoryDialog()
                        }
                        OperatorButton {
                            objectName: "sessionEndShowButton"
                            Layout.fillWidth: true
                            text: "End Show"
                            destructive: true
                            enabled: sessionWindow.libraryIdle
                            onClicked: archiveConfirmation.open()
                        }
                        OperatorButton {
                            objectName: "sessionImportLegacyButton"
                            Layout.fillWidth: true
                            text: "Import Legacy Session"
                            enabled: sessionWindow.libraryIdle
                            onClicked: nativeSessionPicker.open()
                        }
                        OperatorButton {
                            objectName: "sessionArchivesFolderButton"
                            Layout.fillWidth: true
                            text: "Show Archives Folder"
                            onClicked: operatorState.openRecoveryArchivesFolder()
                        }
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    color: operatorState.surfaceColor
                    radius: 7
                    border.width: 0

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 8

                        ThemeText {
                            Layout.fillWidth: true
                            text: "SESSION HISTORY SUMMARY"
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            objectName: "noHistoryText"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 48
                            visible: sessionWindow.historyRows.length === 0
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: "No performances recorded yet"
                            color: operatorState.textSecondaryColor
                        }
                        ListView {
                            id: historySummaryList
                            objectName: "historySummaryList"
                            Layout.fillWidth: true
                            Layout.preferredHeight: Math.min(260, contentHeight + 4)
                            visible: sessionWindow.historyRows.length > 0
                            model: sessionWindow.historyRows
                            spacing: 4
                            clip: true
                            activeFocusOnTab: true
                            keyNavigationEnabled: false
                            Keys.onPressed: function(event) { AccessibleListKeys.handleNavigation(historySummaryList, event) }
                            delegate: SessionHistoryRow {
                                onOpened: operatorState.showHistoryDialog()
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 1
                            color: operatorState.borderColor
                        }
                        ThemeText {
                            Layout.fillWidth: true
                            text: "ARCHIVED SESSIONS"
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            objectName: "noArchivesText"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            visible: sessionWindow.archiveRows.length === 0
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: "No archived sessions"
                            color: operatorState.textSecondaryColor
                        }
                        ListView {
                            id: archiveList
                            objectName: "polishArchiveList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            visible: sessionWindow.archiveRows.length > 0
                            model: sessionWindow.archiveRows
                            spacing: 4
                            clip: true
                            activeFocusOnTab: true
                            keyNavigationEnabled: false
                            Keys.onReturnPressed: function(event) {
                                if (archiveList.currentIndex >= 0) {
                                    event.accepted = true
                                    sessionWindow.requestRestore(archiveList.currentIndex)
                                }
                            }
                            Keys.onPressed: function(event) { AccessibleListKeys.handleNavigation(archiveList, event) }
                            delegate: SessionArchiveRow {
                                onRestoreRequested: sessionWindow.requestRestore(index)
                            }
                        }
                        OperatorButton {
                            objectName: "sessionRestoreButton"
                            Layout.preferredWidth: 168
                            Layout.alignment: Qt.AlignRight
                            text: "Restore Selected"
                            enabled: archiveList.currentIndex >= 0 && sessionWindow.libraryIdle
                            onClicked: sessionWindow.requestRestore(archiveList.currentIndex)
                        }
                    }
                }
            }

            ThemeText {
                objectName: "sessionStatusText"
                Layout.fillWidth: true
                text: operatorState.status || ""
                color: operatorState.textSecondaryColor
            }
        }
    }

    OperatorConfirmationDialog {
        id: renameDialog
        objectName: "sessionRenameDialog"
        title: "Rename Session"
        standardButtons: Dialog.Save | Dialog.Cancel
        initialFocusItem: sessionNameField
        onAccepted: operatorState.renameSession(sessionNameField.text)

        contentItem: ColumnLayout {
            spacing: 12

            ThemeText {
                Layout.fillWidth: true
                text: "Session name"
                color: operatorState.textPrimaryColor
            }
            OperatorTextField {
                id: sessionNameField
                objectName: "sessionNameField"
                Layout.fillWidth: true
                placeholderText: "Use calculated name"
                helpText: "Session name. Leave empty to use the calculated name."
                maximumLength: operatorState.sessionNameMaximumLength || 160
                selectByMouse: true
                onAccepted: renameDialog.accept()
            }
            ThemeText {
                Layout.fillWidth: true
                text: "Saved with this show. Leave empty to use the calculated name."
                color: operatorState.textSecondaryColor
            }
        }
    }

    FileDialog {
        id: nativeSessionPicker
        title: "Import legacy session (current session will be archived)"
        fileMode: FileDialog.OpenFile
        nameFilters: ["Kolo session (*.json)"]
        onAccepted: operatorState.importLegacySession(selectedFile.toString())
    }

    OperatorConfirmationDialog {
        id: archiveConfirmation
        objectName: "sessionArchiveConfirmation"
        title: "End this show?"
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: operatorState.archiveCurrentSessionAndStartFresh()

        contentItem: ThemeText {
            width: 420
            text: "Kolo will save and archive this show document, then clear the live workspace for the next session."
            color: operatorState.textPrimaryColor
        }
    }

    OperatorConfirmationDialog {
        id: restoreConfirmation
        objectName: "polishArchiveRestoreConfirmation"

        property int archiveIndex: -1

        title: "Restore selected archive?"
        standardButtons: Dialog.Ok | Dialog.Cancel
        onAccepted: operatorState.restoreRecoveryArchive(archiveIndex)

        contentItem: ThemeText {
            width: 420
            text: "Kolo will preserve the current session first, then restore the selected archive."
            color: operatorState.textPrimaryColor
        }
    }
}
