// The selected singer's queue and the event's history. Holds only view state;
// every change is an operator state call and comes back as new rows.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "queue_panel/QueueRows.js" as QueueRows

Rectangle {
    id: root
    objectName: "queuePanel"

    signal addSongRequested()

    readonly property var hostWindow: Window.window
    readonly property int headerControlFontSize: operatorState.interfacePanelControlFontSize
    readonly property int headerControlHeight: operatorState.interfaceControlHeight
    readonly property real headerControlWidthScale: operatorState.interfaceControlWidthScale
    readonly property real minimumHeaderWidth: queueHeader.implicitWidth + 2 * layout.columnPadding
    property string selectedPanel: "queue"
    readonly property var queueModel: operatorState.selectedSingerQueueRows || []
    readonly property int queueRowHeight: Math.max(48, operatorState.applicationFontSize + 24)
    readonly property int queueRowGap: 2
    readonly property bool singerSelected: operatorState.selectedSingerIndex >= 0
    readonly property bool wide: width >= 360

    property var queueActionIds: []
    property var queueCoreIndexes: []
    property int firstActionableQueueLocalIndex: -1
    property int firstReadyQueueLocalIndex: -1
    property int lastActionableQueueLocalIndex: -1
    property var knownQueueRowKeys: ({})
    property var enteringQueueRowKeys: ({})

    property var selectedQueueIds: []
    property var selectedQueueIdSet: ({})
    property int queueSelectionAnchor: -1
    property bool queueDragSelecting: false
    property int queueDragSelectionAnchor: -1
    property bool queueDragSelectionMoved: false
    property bool queueBlockDragging: false
    property var queueBlockDragIds: []
    property bool queueDragGhostVisible: false
    property point queueDragGhostPosition: Qt.point(0, 0)
    property point queueDragGhostGrabOffset: Qt.point(0, 0)
    property string queueDragGhostTitle: ""
    property string queueDragGhostArtist: ""
    property string queueDragGhostNumber: ""
    property int queueDragGhostCount: 0

    property bool queueContextVisible: false
    property int queueContextLocalIndex: -1
    property int queueContextCoreIndex: -1
    property var queueContextRow: ({})
    property var queueContextSelectionIds: []
    readonly property bool partnersEditorVisible: partnersDialog.visible

    function scaled(value) { return Math.round(value * headerControlWidthScale) }
    function textSize(size, role) { return KoloThemeLibrary.scaledPixelSize(size, role) }
    function controlModifier(modifiers) {
        return (modifiers & Qt.ControlModifier) !== 0
            || (Qt.platform.os === "osx" && (modifiers & Qt.MetaModifier) !== 0)
    }

    // Row cache and row functions.
    function rebuildQueueModelCache() {
        const cache = QueueRows.buildCache(queueModel)
        queueActionIds = cache.actionIds
        queueCoreIndexes = cache.coreIndexes
        firstActionableQueueLocalIndex = cache.firstActionable
        firstReadyQueueLocalIndex = cache.firstReady
        lastActionableQueueLocalIndex = cache.lastActionable
    }
    function queueCache() {
        return { actionIds: queueActionIds, coreIndexes: queueCoreIndexes }
    }
    function queueActionId(localIndex) {
        return localIndex >= 0 && localIndex < queueActionIds.length ? queueActionIds[localIndex] : 0
    }
    function queueCoreIndex(localIndex) {
        return localIndex >= 0 && localIndex < queueCoreIndexes.length ? queueCoreIndexes[localIndex] : -1
    }
    function queueRowActionable(localIndex) { return queueActionId(localIndex) !== 0 }
    function queueRowMovable(localIndex) { return queueActionId(localIndex) > 0 && queueCoreIndex(localIndex) >= 0 }
    function queueActionIndex(localIndex) {
        for (let i = Math.max(0, localIndex); i < queueActionIds.length; ++i)
            if (queueActionIds[i] !== 0)
                return i
        return -1
    }
    function firstActionableQueueRow() { return firstActionableQueueLocalIndex }
    function firstReadyQueueRow() { return firstReadyQueueLocalIndex }
    function lastActionableQueueRow() { return lastActionableQueueLocalIndex }
    function queueRowSlotAtContentY(contentY) { return queueList.indexAt(1, contentY) }
    function queueRowAtContentY(contentY) {
        const row = queueRowSlotAtContentY(contentY)
        return queueRowActionable(row) ? row : -1
    }
    function queueRowAtVisibleY(visibleY) { return queueRowAtContentY(visibleY + queueList.contentY) }
    function queueRowKey(row) { return QueueRows.rowKey(row) }
    function queueDisplayTitle(row) { return QueueRows.displayTitle(row) }
    function queueRowAt(localIndex) {
        return localIndex >= 0 && localIndex < queueModel.length ? queueModel[localIndex] : null
    }

    function refreshQueueEntranceKeys() {
        const keys = QueueRows.entranceKeys(queueModel, knownQueueRowKeys)
        knownQueueRowKeys = keys.known
        enteringQueueRowKeys = keys.entering
    }

    // Panel operations the main window calls.
    function focusQueue() {
        selectedPanel = "queue"
        if (queueList.currentIndex < 0 && queueModel.length > 0)
            queueList.currentIndex = 0
        queueList.forceActiveFocus()
    }
    function showHistory() {
        selectedPanel = "history"
        const rows = operatorState.historyRows || []
        if (historyTab.list.currentIndex < 0 && rows.length > 0)
            historyTab.list.currentIndex = 0
        historyTab.list.forceActiveFocus()
    }
    function shownList() { return selectedPanel === "history" ? historyTab.list : queueList }
    function selectRelative(delta) {
        const list = shownList()
        const n = list.count
        if (n === 0)
            return
        const start = list.currentIndex >= 0 ? list.currentIndex : (delta > 0 ? -1 : n)
        list.currentIndex = Math.max(0, Math.min(n - 1, start + delta))
        list.positionViewAtIndex(list.currentIndex, ListView.Contain)
        list.forceActiveFocus()
    }
    function activateSelected(playNow) {
        if (selectedPanel === "history") {
            if (historyTab.list.currentIndex >= 0)
                operatorState.replayHistoryEntry(historyTab.list.currentIndex, operatorState.selectedSingerIndex)
            return
        }
        const p = queueCoreIndex(queueList.currentIndex)
        if (p < 0)
            return
        if (playNow)
            operatorState.playQueueEntryNow(p)
        else
            operatorState.activateQueueEntry(p)
    }
    function requestSongFromList() {
        if (!singerSelected)
            return
        focusQueue()
        addSongRequested()
    }

    // Selection.
    function setSelectedQueueIds(ids) {
        const set = {}
        for (let i = 0; i < ids.length; ++i)
            if (ids[i] > 0)
                set[ids[i]] = true
        selectedQueueIds = ids
        selectedQueueIdSet = set
    }
    function queueRowSelected(localIndex) {
        const id = queueActionId(localIndex)
        return id !== 0 && selectedQueueIdSet[id] === true
    }
    function queueActionSelected(localIndex) { return queueRowSelected(queueActionIndex(localIndex)) }
    function selectedQueueLocalIndexes() {
        const result = []
        for (let i = 0; i < queueActionIds.length; ++i)
            if (queueActionIds[i] !== 0 && selectedQueueIdSet[queueActionIds[i]] === true)
                result.push(i)
        return result
    }
    function actionableIdsBetween(a, b) {
        const ids = []
        for (let i = Math.min(a, b); i <= Math.max(a, b); ++i)
            if (queueActionIds[i] > 0)
                ids.push(queueActionIds[i])
        return ids
    }
    // Control and Shift build multi-row selections from queued entries only:
    // the live row there would be acted on without ever showing as selected.
    function selectQueueRow(localIndex, modifiers) {
        const id = queueActionId(localIndex)
        if (id === 0)
            return
        if (id < 0 && (controlModifier(modifiers) || (modifiers & Qt.ShiftModifier) !== 0)) {
            queueList.currentIndex = localIndex
            return
        }
        let ids
        if ((modifiers & Qt.ShiftModifier) !== 0 && queueSelectionAnchor >= 0) {
            ids = actionableIdsBetween(queueSelectionAnchor, localIndex)
        } else if (controlModifier(modifiers)) {
            const kept = selectedQueueIds.filter(function(existing) { return existing > 0 })
            ids = kept.filter(function(existing) { return existing !== id })
            if (ids.length === kept.length)
                ids.push(id)
            queueSelectionAnchor = localIndex
        } else {
            ids = [id]
            queueSelectionAnchor = localIndex
        }
        setSelectedQueueIds(ids)
        queueList.currentIndex = localIndex
    }
    function selectQueueDragRange(anchorIndex, currentIndex) {
        if (!queueRowActionable(anchorIndex) || !queueRowActionable(currentIndex))
            return
        setSelectedQueueIds(actionableIdsBetween(anchorIndex, currentIndex))
        queueSelectionAnchor = anchorIndex
        queueList.currentIndex = currentIndex
        queueList.positionViewAtIndex(currentIndex, ListView.Contain)
    }
    function beginQueueSurfaceDragSelection() {
        queueDragSelecting = true
        queueDragSelectionAnchor = -1
        queueDragSelectionMoved = false
        queueList.forceActiveFocus()
    }
    function updateQueueDragSelection(localIndex) {
        if (!queueDragSelecting || !queueRowActionable(localIndex))
            return
        if (queueDragSelectionAnchor < 0)
            queueDragSelectionAnchor = localIndex
        if (localIndex !== queueDragSelectionAnchor)
            queueDragSelectionMoved = true
        selectQueueDragRange(queueDragSelectionAnchor, localIndex)
    }
    function endQueueDragSelection() {
        queueDragSelecting = false
        queueDragSelectionAnchor = -1
    }
    function selectQueueEdge(up, modifiers) {
        const target = up ? firstActionableQueueLocalIndex : lastActionableQueueLocalIndex
        if (target < 0)
            return false
        queueList.currentIndex = target
        queueList.positionViewAtIndex(target, ListView.Contain)
        selectQueueRow(target, (modifiers & Qt.ShiftModifier) !== 0 ? Qt.ShiftModifier : Qt.NoModifier)
        queueList.forceActiveFocus()
        return true
    }
    function selectAllQueueRows() {
        setSelectedQueueIds(actionableIdsBetween(0, queueActionIds.length - 1))
        queueSelectionAnchor = firstActionableQueueLocalIndex
        if (queueSelectionAnchor >= 0)
            queueList.currentIndex = queueSelectionAnchor
    }
    function pruneQueueSelection() {
        const available = {}
        for (let i = 0; i < queueActionIds.length; ++i)
            if (queueActionIds[i] !== 0)
                available[queueActionIds[i]] = true
        const kept = []
        for (let i = 0; i < selectedQueueIds.length; ++i) {
            const id = Number(selectedQueueIds[i])
            if (available[id] && kept.indexOf(id) < 0)
                kept.push(id)
        }
        setSelectedQueueIds(kept)
        if (queueSelectionAnchor >= queueActionIds.length
                || (queueSelectionAnchor >= 0 && !queueRowActionable(queueSelectionAnchor))) {
            const selected = selectedQueueLocalIndexes()
            queueSelectionAnchor = selected.length > 0 ? selected[0] : -1
        }
    }
    function selectedQueueActionIds(fallbackLocalIndex) {
        pruneQueueSelection()
        if (selectedQueueIds.length > 0)
            return selectedQueueIds.slice()
        const id = queueActionId(fallbackLocalIndex)
        return id !== 0 ? [id] : []
    }
    function hasSelectedQueueActions(fallbackLocalIndex) {
        return selectedQueueLocalIndexes().length > 0 || queueRowActionable(fallbackLocalIndex)
    }
    function canMoveSelectedQueueRows(direction) {
        const indexes = selectedQueueLocalIndexes()
        if (indexes.length === 0 || !indexes.every(queueRowMovable))
            return false
        return direction < 0 ? indexes[0] > firstActionableQueueLocalIndex
                             : indexes[indexes.length - 1] < lastActionableQueueLocalIndex
    }
    function canMoveSelectedQueueRowsToEdge(top) { return canMoveSelectedQueueRows(top ? -1 : 1) }
    function restoreQueueFocus() {
        Qt.callLater(function() {
            pruneQueueSelection()
            const selected = selectedQueueLocalIndexes()
            if (selected.length > 0) {
                queueList.currentIndex = selected[selected.length - 1]
                queueList.positionViewAtIndex(queueList.currentIndex, ListView.Contain)
            } else if (queueList.count > 0) {
                queueList.currentIndex = Math.max(0, Math.min(queueList.count - 1, queueList.currentIndex))
            }
            queueList.forceActiveFocus()
        })
    }
    function clearQueueSelection() {
        setSelectedQueueIds([])
        queueSelectionAnchor = -1
    }
    function removeSelected() {
        if (selectedPanel !== "queue")
            return
        const ids = selectedQueueActionIds(queueList.currentIndex)
        if (ids.length === 0)
            return
        operatorState.removeQueueEntries(ids)
        clearQueueSelection()
    }
    function moveSelected(delta) {
        if (selectedPanel !== "queue")
            return
        const ids = selectedQueueActionIds(queueList.currentIndex)
        if (ids.length === 0)
            return
        operatorState.moveQueueEntries(ids, delta)
        restoreQueueFocus()
    }

    // Drags and drops.
    function beginQueueDrag(localIndex, row, grabPoint, rowItem) {
        const id = queueActionId(localIndex)
        const ids = queueRowSelected(localIndex) && selectedQueueIds.length > 0 ? selectedQueueIds.slice()
                  : id !== 0 ? [id] : []
        queueBlockDragIds = ids
        queueBlockDragging = ids.length > 1
        queueDragGhostVisible = true
        queueDragGhostTitle = queueDisplayTitle(row)
        queueDragGhostArtist = QueueRows.text(row ? row.artist : "")
        queueDragGhostNumber = QueueRows.text(row ? row.number : "")
        queueDragGhostCount = ids.length
        const content = hostWindow ? hostWindow.contentItem : null
        if (content && rowItem) {
            const pointer = rowItem.mapToItem(content, grabPoint.x, grabPoint.y)
            const origin = rowItem.mapToItem(content, 0, 0)
            queueDragGhostPosition = Qt.point(pointer.x, pointer.y)
            queueDragGhostGrabOffset = Qt.point(pointer.x - origin.x, pointer.y - origin.y)
        } else {
            queueDragGhostPosition = grabPoint
            queueDragGhostGrabOffset = grabPoint
        }
    }
    function clearQueueDragGhost() {
        queueDragGhostVisible = false
        queueDragGhostPosition = Qt.point(0, 0)
        queueDragGhostGrabOffset = Qt.point(0, 0)
        queueDragGhostTitle = ""
        queueDragGhostArtist = ""
        queueDragGhostNumber = ""
        queueDragGhostCount = 0
        queueBlockDragging = false
        queueBlockDragIds = []
    }
    // A drop inserts before the queue index target; -1 is the end of the queue.
    function dropOnQueue(source, target) {
        clearQueueDragGhost()
        if (!source)
            return false
        const kind = QueueRows.text(source.dragKind)
        if (kind === "queue") {
            const ids = Array.isArray(source.dragQueueIds) || (source.dragQueueIds && source.dragQueueIds.length !== undefined)
                      ? Array.prototype.slice.call(source.dragQueueIds) : []
            if (ids.length > 1)
                operatorState.moveQueueEntriesBefore(ids, target)
            else
                operatorState.moveQueueEntryBefore(QueueRows.numberOr(source.dragCoreIndex, -1), target)
        } else if (kind === "song") {
            const songId = QueueRows.numberOr(source.dragSongId, 0)
            if (target >= 0)
                operatorState.queueSongBefore(songId, target)
            else
                operatorState.queueSongById(songId, operatorState.selectedSingerIndex)
        }
        return true
    }
    function dropOnQueueRow(localIndex, source, lowerHalf) {
        return dropOnQueue(source, QueueRows.dropTargetIndex(queueCache(), localIndex, lowerHalf))
    }

    // Item menu.
    function openQueueItemMenu(localIndex, sourceItem, localX, localY) {
        const id = queueActionId(localIndex)
        if (id === 0)
            return
        if (!(id > 0 && selectedQueueIdSet[id] === true))
            selectQueueRow(localIndex, Qt.NoModifier)
        queueContextLocalIndex = localIndex
        queueContextCoreIndex = queueCoreIndex(localIndex)
        queueContextRow = queueRowAt(localIndex) || ({})
        queueContextSelectionIds = selectedQueueActionIds(localIndex)
        queueContextVisible = true
        queueList.currentIndex = localIndex
    }
    function openSelectedQueueItemMenu() {
        const selected = selectedQueueLocalIndexes()
        const row = selected.length > 0 ? selected[selected.length - 1] : queueActionIndex(queueList.currentIndex)
        if (row < 0)
            return false
        openQueueItemMenu(row, queueList, 0, 0)
        return true
    }
    function openFocusedQueueItemMenu() {
        const row = queueActionIndex(queueList.currentIndex)
        if (row < 0)
            return false
        openQueueItemMenu(row, queueList, 0, 0)
        return true
    }
    function closeContextMenu() {
        if (!queueContextVisible)
            return false
        queueContextVisible = false
        queueContextLocalIndex = -1
        queueContextCoreIndex = -1
        queueContextRow = ({})
        queueContextSelectionIds = []
        queueList.forceActiveFocus()
        return true
    }
    function pointInsideItem(target, sourceItem, x, y) {
        if (!target || !sourceItem)
            return false
        const p = sourceItem.mapToItem(target, x, y)
        return p.x >= 0 && p.x <= target.width && p.y >= 0 && p.y <= target.height
    }
    function contextMenuContainsPoint(sourceItem, x, y) {
        return queueContextVisible && pointInsideItem(queueItemMenu, sourceItem, x, y)
    }
    function openPartners(queueId) { partnersDialog.openFor(queueId) }
    function togglePartner(id, checked) { partnersDialog.toggle(id, checked) }

    onQueueModelChanged: {
        rebuildQueueModelCache()
        refreshQueueEntranceKeys()
        pruneQueueSelection()
    }
    Component.onCompleted: {
        rebuildQueueModelCache()
        setSelectedQueueIds([])
        knownQueueRowKeys = QueueRows.entranceKeys(queueModel, null).known
        enteringQueueRowKeys = ({})
    }

    color: operatorState.surfaceColor

    LunaPanel {
        anchors.fill: parent
        headerHeight: 0
    }
    ThemeMaterial {
        objectName: "queueMaterial"
        anchors.fill: parent
        cacheLayer: true
        drawTrim: false
        motionResponse: "responsive"
        materialLayer: root.selectedPanel === "queue" ? "raised" : "base"
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: layout.columnPadding
        spacing: layout.grid

        RowLayout {
            id: queueHeader
            objectName: "queueHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: root.headerControlHeight
            Layout.maximumHeight: root.headerControlHeight
            spacing: 2

            PanelHeaderButton {
                objectName: "queueTab"
                text: "Queue"
                tabStyle: true
                selected: root.selectedPanel === "queue"
                baseWidth: 58
                onClicked: root.focusQueue()
            }
            PanelHeaderButton {
                objectName: "historyTab"
                text: "History"
                tabStyle: true
                selected: root.selectedPanel === "history"
                baseWidth: 68
                onClicked: root.showHistory()
            }
            Item { Layout.fillWidth: true }
            PanelHeaderButton {
                objectName: "queueAdd"
                borderless: true
                commandText: "Add"
                commandIcon: "+"
                commandLabelMode: operatorState.commandLabelMode
                baseWidth: commandLabelMode === "icon" ? 41 : 74
                enabled: root.singerSelected && !(operatorState.library && operatorState.library.indexing)
                Accessible.name: "Add song to queue"
                onClicked: {
                    root.focusQueue()
                    root.addSongRequested()
                }
            }
            PanelHeaderButton {
                objectName: "queueSelectedActions"
                borderless: true
                commandText: "Selected"
                commandIcon: "..."
                commandLabelMode: operatorState.commandLabelMode
                baseWidth: commandLabelMode === "icon" ? 41 : 92
                enabled: root.hasSelectedQueueActions(queueList.currentIndex)
                Accessible.name: "Selected queue actions"
                ToolTip.visible: hovered
                ToolTip.text: "Selected queue actions"
                onClicked: {
                    root.focusQueue()
                    root.openSelectedQueueItemMenu()
                }
            }
            PanelHeaderButton {
                id: queueModeMenuButton
                objectName: "queueModeMenuButton"
                borderless: true
                text: "⚙"
                baseWidth: 34
                font.pixelSize: operatorState.interfacePanelControlFontSize
                Accessible.name: "Queue options"
                ToolTip.visible: hovered
                ToolTip.text: "Queue options"
                onClicked: queueModeMenu.popup(queueModeMenuButton, 0, queueModeMenuButton.height)

                Menu {
                    id: queueModeMenu
                    MenuItem {
                        text: (operatorState.queueRemovesLoadedSongs ? "" : "✓ ") + "Retain played songs"
                        onTriggered: operatorState.queueRemovesLoadedSongs = false
                    }
                    MenuItem {
                        text: (operatorState.queueRemovesLoadedSongs ? "✓ " : "") + "Delete played songs"
                        onTriggered: operatorState.queueRemovesLoadedSongs = true
                    }
                }
            }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: root.selectedPanel === "queue" ? 0 : 1

            Item {
                id: queueTab

                ThemeText {
                    anchors.centerIn: parent
                    visible: queueList.count === 0 && !root.singerSelected
                    text: "Select a singer to edit their queue"
                    color: operatorState.textSecondaryColor
                    font.pixelSize: root.textSize(13, "small")
                }

                Rectangle {
                    objectName: "emptyQueueCard"
                    anchors.centerIn: parent
                    visible: queueList.count === 0 && root.singerSelected
                    width: emptyQueueMessage.implicitWidth + 44
                    height: emptyQueueMessage.implicitHeight + 26
                    radius: 10
                    color: operatorState.raisedColor
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "No songs queued. Double-click this area or use Add song to queue to search for a song."

                    ThemeText {
                        id: emptyQueueMessage
                        anchors.centerIn: parent
                        text: "No songs queued."
                        font.bold: true
                        color: operatorState.textSecondaryColor
                        font.pixelSize: root.textSize(13, "small")
                    }
                }

                QueueList {
                    id: queueList
                    panel: root
                    anchors.fill: parent
                }

                // Sweep selection and double clicks on the empty part of the list.
                MouseArea {
                    anchors.fill: queueList
                    z: 29
                    acceptedButtons: Qt.LeftButton
                    propagateComposedEvents: true
                    onPressed: function(mouse) {
                        if (root.queueRowAtVisibleY(mouse.y) >= 0) {
                            mouse.accepted = false
                            return
                        }
                        root.beginQueueSurfaceDragSelection()
                    }
                    onPositionChanged: function(mouse) {
                        if (root.queueDragSelecting)
                            root.updateQueueDragSelection(root.queueRowAtVisibleY(mouse.y))
                    }
                    onReleased: root.endQueueDragSelection()
                    onCanceled: root.endQueueDragSelection()
                    onClicked: function(mouse) { mouse.accepted = false }
                    onDoubleClicked: function(mouse) {
                        if (root.queueRowSlotAtContentY(mouse.y + queueList.contentY) < 0)
                            root.requestSongFromList()
                        else
                            mouse.accepted = false
                    }
                }

                MouseArea {
                    anchors.fill: queueList
                    z: 30
                    acceptedButtons: Qt.RightButton
                    propagateComposedEvents: true
                    onPressed: function(mouse) {
                        let row = root.queueRowAtVisibleY(mouse.y)
                        if (row < 0)
                            row = root.queueActionIndex(-1)
                        if (row < 0) {
                            mouse.accepted = false
                            return
                        }
                        if (!root.queueActionSelected(row))
                            root.selectQueueRow(row, Qt.NoModifier)
                        root.openQueueItemMenu(row, queueList, mouse.x, mouse.y)
                    }
                }

                // Buttons exist only for rows in view: a long queue would
                // otherwise build one per row on every republish.
                Repeater {
                    model: root.queueModel
                    delegate: Loader {
                        id: actionSlot
                        required property int index
                        readonly property var rowItem: queueList.contentHeight >= 0 ? queueList.itemAtIndex(index) : null
                        readonly property real rowY: rowItem ? rowItem.y - queueList.contentY : -10000
                        z: 31
                        active: rowY > -root.queueRowHeight && rowY < queueList.height
                        sourceComponent: QueueRowActionButton {
                            panel: root
                            list: queueList
                            index: actionSlot.index
                        }
                    }
                }
            }

            QueueHistoryTab {
                id: historyTab
                panel: root
            }
        }
    }

    QueueItemMenu {
        id: queueItemMenu
        panel: root
    }

    QueuePartnersDialog {
        id: partnersDialog
        panel: root
    }

    QueueDragGhost {
        panel: root
        parent: root.hostWindow ? root.hostWindow.contentItem : null
    }
}
