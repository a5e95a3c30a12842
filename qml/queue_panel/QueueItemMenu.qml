// The actions of one queued song or of the selected block, centred over the panel.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: menu
    objectName: "queueItemMenu"

    required property Item panel
    readonly property var ids: panel.queueContextSelectionIds || []
    readonly property bool single: ids.length === 1
    readonly property bool hasPosition: panel.queueContextCoreIndex >= 0
    readonly property bool liveRow: panel.queueContextRow && panel.queueContextRow.playing === true

    function close() { panel.closeContextMenu() }

    // The ids are taken before the menu closes: closing resets them.
    function run(action) {
        const taken = ids.slice()
        const position = panel.queueContextCoreIndex
        const row = panel.queueContextRow
        close()
        action(taken, position, row)
    }

    visible: panel.queueContextVisible
    width: Math.min(280, Math.max(232, panel.width - 24))
    height: menuColumn.implicitHeight + 16
    x: Math.round((panel.width - width) / 2)
    y: Math.round((panel.height - height) / 2)
    radius: 8
    z: 200
    color: operatorState.raisedColor
    border.width: 1
    border.color: operatorState.accentColor
    focus: visible
    onVisibleChanged: if (visible) forceActiveFocus()
    Keys.onEscapePressed: function(event) {
        event.accepted = true
        close()
    }

    component MenuSeparator: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: operatorState.borderColor
    }
    component MenuEntry: OperatorButton {
        Layout.fillWidth: true
        Layout.preferredHeight: 36
        contextMenuItem: true
    }

    ColumnLayout {
        id: menuColumn
        objectName: "queueItemMenuColumn"
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        ThemeText {
            objectName: "queueItemMenuHeading"
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            text: menu.ids.length > 1 ? menu.ids.length + " queued songs selected"
                                      : menu.panel.queueDisplayTitle(menu.panel.queueContextRow)
            font.bold: true
            font.pixelSize: Math.max(12, operatorState.applicationFontSize)
            color: operatorState.textSecondaryColor
            verticalAlignment: Text.AlignVCenter
        }
        MenuEntry {
            objectName: "queuePlayAction"
            text: "Play"
            helpText: "Load this queued song and start playback now."
            enabled: menu.single && (operatorState.selectedSingerReadyForPlayback || menu.hasPosition)
            onClicked: menu.run(function(ids, position) {
                if (position >= 0)
                    operatorState.playQueueEntryNow(position)
                else
                    operatorState.activatePrimaryPlaybackControl()
            })
        }
        MenuEntry {
            objectName: "queuePartnersAction"
            text: "Partners…"
            enabled: menu.single && menu.hasPosition && !menu.liveRow
            onClicked: menu.run(function(ids, position, row) { menu.panel.openPartners(Number(row.id)) })
        }
        MenuSeparator {}
        MenuEntry {
            objectName: "queueMoveUpAction"
            text: "Up"
            enabled: menu.panel.canMoveSelectedQueueRows(-1)
            onClicked: menu.run(function(ids) {
                operatorState.moveQueueEntries(ids, -1)
                menu.panel.restoreQueueFocus()
            })
        }
        MenuEntry {
            objectName: "queueMoveDownAction"
            text: "Down"
            enabled: menu.panel.canMoveSelectedQueueRows(1)
            onClicked: menu.run(function(ids) {
                operatorState.moveQueueEntries(ids, 1)
                menu.panel.restoreQueueFocus()
            })
        }
        MenuEntry {
            objectName: "queueMoveTopAction"
            text: "Top"
            enabled: menu.panel.canMoveSelectedQueueRowsToEdge(true)
            onClicked: menu.run(function(ids) {
                operatorState.moveQueueEntriesToTop(ids)
                menu.panel.restoreQueueFocus()
            })
        }
        MenuEntry {
            objectName: "queueMoveBottomAction"
            text: "Bottom"
            enabled: menu.panel.canMoveSelectedQueueRowsToEdge(false)
            onClicked: menu.run(function(ids) {
                operatorState.moveQueueEntriesToBottom(ids)
                menu.panel.restoreQueueFocus()
            })
        }
        MenuSeparator {}
        MenuEntry {
            objectName: "queueShowFileAction"
            text: "Show File"
            enabled: menu.ids.length > 0
            onClicked: menu.run(function(ids) { operatorState.revealQueueEntries(ids) })
        }
        MenuEntry {
            objectName: "queueRemoveAction"
            text: "Remove"
            destructive: true
            enabled: menu.ids.length > 0
            onClicked: menu.run(function(ids) {
                operatorState.removeQueueEntries(ids)
                menu.panel.clearQueueSelection()
            })
        }
        MenuEntry {
            objectName: "queueSelectAllAction"
            text: "Select All"
            enabled: menu.panel.queueModel.length > 0
            onClicked: menu.run(function() {
                menu.panel.selectAllQueueRows()
                menu.panel.restoreQueueFocus()
            })
        }
    }
}
