// The rename, delete, clear and restore questions of the singers panel.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "SingerRows.js" as SingerRows

Item {
    id: dialogs

    required property Item panel
    readonly property bool open: renameDialog.visible || deleteDialog.visible || clearDialog.visible
    // The rotation may reorder while a question is open, so the answer
    // finds the singer again by id rather than by the index it was asked for.
    property int pendingSingerId: 0

    function resolvedCoreIndex() {
        if (pendingSingerId <= 0)
            return panel.pendingSingerIndex
        return SingerRows.coreIndexOfSinger(panel.singerProjection, pendingSingerId)
    }
    function answer(action) {
        const core = resolvedCoreIndex()
        if (core >= 0)
            action(core)
    }
    function request(kind, index) {
        const core = panel.singerCoreIndex(index)
        if (core < 0 || index >= panel.singerProjection.length)
            return
        const row = panel.singerRowAt(index)
        const name = row && row.name !== undefined && row.name !== null ? String(row.name) : ""
        if (kind === "clear" && !(Number(row.queueCount) > 0)) {
            operatorState.clearSingerQueue(core)
            return
        }
        pendingSingerId = SingerRows.singerIdOf(row)
        panel.pendingSingerIndex = core
        panel.pendingSingerName = name
        if (kind === "rename") {
            renameEntry.text = name
            renameDialog.open()
        } else if (kind === "delete") {
            deleteDialog.open()
        } else {
            clearDialog.open()
        }
    }
    function openRestore() { restoreSingerQueueDialog.open() }

    OperatorConfirmationDialog {
        id: renameDialog
        objectName: "renameSingerDialog"
        title: "Rename Singer"
        standardButtons: Dialog.Ok | Dialog.Cancel
        onOpened: Qt.callLater(function() {
            renameEntry.forceActiveFocus()
            renameEntry.selectAll()
        })
        onAccepted: dialogs.answer(function(core) { operatorState.renameSinger(core, renameEntry.text) })
        ColumnLayout {
            spacing: 8
            width: parent ? parent.width : implicitWidth
            ThemeText {
                Layout.fillWidth: true
                text: "Enter a new name for " + dialogs.panel.pendingSingerName + "."
                color: operatorState.textPrimaryColor
            }
            OperatorTextField {
                id: renameEntry
                objectName: "renameSingerEntry"
                Layout.fillWidth: true
                selectByMouse: true
            }
        }
    }

    OperatorConfirmationDialog {
        id: deleteDialog
        objectName: "deleteSingerDialog"
        title: "Delete " + dialogs.panel.pendingSingerName + "?"
        warning: true
        standardButtons: Dialog.Yes | Dialog.No
        onAccepted: dialogs.answer(function(core) { operatorState.deleteSinger(core) })
        ThemeText {
            width: parent ? parent.width : implicitWidth
            padding: 12
            text: "This removes the singer and all songs currently queued for them. History keeps the displayed singer name."
            color: operatorState.statusColors && operatorState.statusColors.warning
                   ? operatorState.statusColors.warning : operatorState.textPrimaryColor
        }
    }

    OperatorConfirmationDialog {
        id: clearDialog
        objectName: "clearSingerQueueDialog"
        title: "Clear " + dialogs.panel.pendingSingerName + "'s queue?"
        standardButtons: Dialog.Yes | Dialog.No
        onAccepted: dialogs.answer(function(core) { operatorState.clearSingerQueue(core) })
        ThemeText {
            width: parent ? parent.width : implicitWidth
            padding: 12
            text: "This removes every queued song for this singer."
            color: operatorState.textPrimaryColor
        }
    }

    OperatorConfirmationDialog {
        id: restoreSingerQueueDialog
        objectName: "restoreSingerQueueDialog"
        title: ""
        initialFocusItem: startCleanRestoreButton
        ColumnLayout {
            spacing: 18
            width: parent ? parent.width : implicitWidth
            ThemeText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                font.bold: true
                font.pixelSize: operatorState.applicationFontSize + 5
                color: operatorState.textPrimaryColor
                text: dialogs.panel.pendingRestoreSingerName + " was removed with " + dialogs.panel.pendingRestoreQueueCount
                      + " queued song" + (dialogs.panel.pendingRestoreQueueCount === 1 ? "" : "s") + ". Restore those songs?"
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 16
                OperatorButton {
                    id: startCleanRestoreButton
                    objectName: "startCleanRestoreButton"
                    text: "Start Clean"
                    prominent: true
                    helpText: "Add this singer without restoring their old queue."
                    width: 150
                    height: 44
                    KeyNavigation.tab: restoreSongsButton
                    KeyNavigation.backtab: restoreSongsButton
                    onClicked: {
                        restoreSingerQueueDialog.close()
                        operatorState.addSingerWithRestore(dialogs.panel.pendingRestoreSingerName, false)
                    }
                }
                OperatorButton {
                    id: restoreSongsButton
                    objectName: "restoreSongsButton"
                    text: "Restore Songs"
                    customFaceColor: operatorState.statusColors && operatorState.statusColors.ready
                                     ? operatorState.statusColors.ready : "transparent"
                    customTextColor: "#FFFFFF"
                    helpText: "Add this singer and restore the songs they had queued before removal."
                    width: 170
                    height: 44
                    KeyNavigation.tab: startCleanRestoreButton
                    KeyNavigation.backtab: startCleanRestoreButton
                    onClicked: {
                        restoreSingerQueueDialog.close()
                        operatorState.addSingerWithRestore(dialogs.panel.pendingRestoreSingerName, true)
                    }
                }
            }
        }
    }
}
