// The selected singer's queue rows with their keys and the end drop zone.
import QtQuick
import KoloQtQuick
import "../components/AccessibleListKeys.js" as AccessibleListKeys

ListView {
    id: queueListView
    objectName: "queueList"

    required property Item panel

    model: panel.queueModel
    spacing: panel.queueRowGap
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: Math.max(2 * height, 240)
    activeFocusOnTab: true
    keyNavigationEnabled: false
    Accessible.name: "Selected singer queue"
    Accessible.description: count === 0 && panel.singerSelected
        ? "No songs queued. Press Enter or plus to search for a song."
        : "Use arrow keys to select queued songs. Press Menu or Shift F10 for actions."

    delegate: QueueRow {
        panel: queueListView.panel
        list: queueListView
    }

    footer: Item {
        width: queueListView.width
        height: Math.max(18, queueListView.height - y)

        DropArea {
            id: queueEndDrop
            objectName: "queueEndDrop"
            anchors.fill: parent
            keys: ["kolo/queue", "kolo/song"]
            onDropped: function(drop) {
                if (queueListView.panel.dropOnQueue(drop.source, -1))
                    drop.accept()
            }
        }
        QueueDropTint {
            anchors.fill: parent
            visible: queueEndDrop.containsDrag
            barOnTop: true
        }
    }

    Keys.onReturnPressed: function(event) {
        event.accepted = true
        const p = panel.queueCoreIndex(currentIndex)
        if (p >= 0) {
            if (panel.controlModifier(event.modifiers))
                operatorState.playQueueEntryNow(p)
            else
                operatorState.activateQueueEntry(p)
        } else if (count === 0 && panel.singerSelected) {
            panel.addSongRequested()
        }
    }
    Keys.onDeletePressed: function(event) {
        event.accepted = true
        panel.removeSelected()
    }
    Keys.onPressed: function(event) {
        const empty = count === 0 && panel.singerSelected
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = panel.openFocusedQueueItemMenu()
        } else if ((event.key === Qt.Key_Up || event.key === Qt.Key_Down) && (event.modifiers & Qt.MetaModifier)) {
            event.accepted = panel.selectQueueEdge(event.key === Qt.Key_Up, event.modifiers)
        } else if (event.key === Qt.Key_Enter || event.key === Qt.Key_Plus) {
            if (empty) {
                panel.addSongRequested()
                event.accepted = true
            } else {
                event.accepted = false
            }
        } else {
            AccessibleListKeys.handleNavigation(queueListView, event, {
                select: function(row) { queueListView.panel.selectQueueRow(row, Qt.NoModifier) },
                extend: function(row) { queueListView.panel.selectQueueRow(row, Qt.ShiftModifier) }
            })
        }
    }
}
