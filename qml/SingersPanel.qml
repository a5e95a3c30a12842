// Tonight's rotation. Holds no singer data: rows come from the operator state
// and every action calls it with the singer's core index.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "singers_panel/SingerRows.js" as SingerRows

Rectangle {
    id: root
    objectName: "singersPanel"

    signal addSongRequested()

    readonly property var singerProjection: operatorState.singerRows || []
    property var singerCoreIndexes: []
    property var singerDisplayIndexesByCore: ({})
    property bool addEntryVisible: false
    property bool timingTooltipsEnabled: true
    readonly property int headerControlFontSize: operatorState.interfacePanelControlFontSize
    readonly property int headerControlHeight: operatorState.interfaceControlHeight
    readonly property real headerControlWidthScale: operatorState.interfaceControlWidthScale
    readonly property bool dialogOpen: dialogs.open
    property int pendingSingerIndex: -1
    property string pendingSingerName: ""
    property string pendingRestoreSingerName: ""
    property int pendingRestoreQueueCount: 0
    property var knownSingerRowKeys: ({})
    property var enteringSingerRowKeys: ({})
    property int singerContextIndex: -1
    property int singerContextCoreIndex: -1
    property string singerContextName: ""
    property bool singerContextVisible: false
    property real clockNow: Date.now()
    readonly property int timingFontSize: Math.max(12, operatorState.applicationFontSize - 2) - 1
    readonly property real baseTimeColumnWidth: Math.ceil(timingMetrics.width) + 8
    readonly property real tableWidth: Math.max(174 + 4 * baseTimeColumnWidth, listArea.scroller.width)
    readonly property real timeColumnWidth: baseTimeColumnWidth + Math.min(18, 0.025 * tableWidth)
    readonly property real nameColumnWidth: tableWidth - 4 * timeColumnWidth
    readonly property real gripColumnWidth: 16
    readonly property real singerChitWidth: gripColumnWidth
    readonly property real singerChitGap: 4
    readonly property real singerChitAreaWidth: 2 * singerChitWidth + singerChitGap
    readonly property string monospaceFamily: KoloThemeLibrary.monospaceFont || "monospace"

    function scaled(value) { return Math.round(value * headerControlWidthScale) }

    // Index maps and row keys.
    function rebuildSingerIndexCache() {
        const maps = SingerRows.indexMaps(singerProjection)
        singerCoreIndexes = maps.cores
        singerDisplayIndexesByCore = maps.displays
    }
    function singerCoreIndex(rowIndex) {
        return rowIndex >= 0 && rowIndex < singerCoreIndexes.length ? Number(singerCoreIndexes[rowIndex]) : -1
    }
    function singerDisplayIndex(coreIndex) {
        const found = singerDisplayIndexesByCore[coreIndex]
        return found === undefined ? -1 : Number(found)
    }
    function singerRowAt(rowIndex) {
        return rowIndex >= 0 && rowIndex < singerProjection.length ? singerProjection[rowIndex] : null
    }
    function nextTime(row) { return SingerRows.nextTime(row, clockNow) }
    function hoverClockText(value) { return SingerRows.hoverClockText(value) }
    function singerHoverRows(row) { return SingerRows.hoverRows(row, clockNow) }
    function singerRowKey(row) { return SingerRows.rowKey(row) }
    function seedSingerEntranceKeys() {
        knownSingerRowKeys = SingerRows.entranceKeys(singerProjection, null).known
        enteringSingerRowKeys = ({})
    }
    // Answers whether rows came or went, which is when the viewport follows.
    function refreshSingerEntranceKeys() {
        const keys = SingerRows.entranceKeys(singerProjection, knownSingerRowKeys)
        knownSingerRowKeys = keys.known
        enteringSingerRowKeys = keys.entering
        return keys.changed
    }
    function restoreSelectedSingerViewport() {
        const index = singerDisplayIndex(operatorState.selectedSingerIndex)
        listArea.list.currentIndex = index
        if (index >= 0)
            listArea.list.positionViewAtIndex(index, ListView.Contain)
    }
    function scheduleViewportRestore() {
        if (visible)
            singerViewportRestoreTimer.restart()
    }

    // Selection and keys.
    function selectCore(core) { operatorState.selectedSingerIndex = core }
    function selectDisplay(index) {
        selectCore(singerCoreIndex(index))
        listArea.list.positionViewAtIndex(index, ListView.Contain)
        listArea.list.forceActiveFocus()
    }
    function selectRelative(delta) {
        const n = singerProjection.length
        if (n === 0)
            return
        let cur = singerDisplayIndex(operatorState.selectedSingerIndex)
        if (cur < 0)
            cur = delta > 0 ? -1 : 0
        selectDisplay(((cur + delta) % n + n) % n)
    }
    function selectAbsolute(index) {
        const n = singerProjection.length
        if (n === 0)
            return
        selectDisplay(Math.max(0, Math.min(n - 1, index)))
    }
    function moveSelected(delta) {
        if (operatorState.selectedSingerIndex < 0)
            return
        operatorState.moveSinger(operatorState.selectedSingerIndex, delta)
        listArea.list.forceActiveFocus()
    }

    // Singer menu.
    function openSingerContextMenu(rowIndex) {
        const core = singerCoreIndex(rowIndex)
        if (core < 0)
            return
        const row = singerRowAt(rowIndex)
        singerContextIndex = rowIndex
        singerContextCoreIndex = core
        singerContextName = row && row.name !== undefined && row.name !== null ? String(row.name) : ""
        selectCore(core)
        singerContextVisible = true
    }
    function openFocusedSingerContextMenu() {
        const idx = listArea.list.currentIndex >= 0 ? listArea.list.currentIndex
                                                 : singerDisplayIndex(operatorState.selectedSingerIndex)
        if (idx < 0)
            return false
        openSingerContextMenu(idx)
        return true
    }
    function closeContextMenu() {
        if (!singerContextVisible)
            return false
        singerContextVisible = false
        singerContextIndex = -1
        singerContextCoreIndex = -1
        singerContextName = ""
        root.forceActiveFocus()
        return true
    }
    function pointInsideItem(target, sourceItem, x, y) {
        if (!target || !sourceItem)
            return false
        const p = sourceItem.mapToItem(target, x, y)
        return p.x >= 0 && p.x <= target.width && p.y >= 0 && p.y <= target.height
    }
    function contextMenuContainsPoint(sourceItem, x, y) {
        return singerContextVisible && pointInsideItem(singerContextMenu, sourceItem, x, y)
    }

    // Drops.
    function singerInsertionCoreIndex(rowIndex, after) {
        const target = after ? rowIndex + 1 : rowIndex
        return target >= singerProjection.length ? singerProjection.length : singerCoreIndex(target)
    }
    // The move waits a turn so the drop completes before the rows are rebuilt.
    function moveSingerLater(from, to) {
        Qt.callLater(function() {
            operatorState.moveSingerBefore(from, to)
            const index = singerDisplayIndex(operatorState.selectedSingerIndex)
            if (index >= 0)
                listArea.list.positionViewAtIndex(index, ListView.Contain)
        })
    }
    function dropOnSinger(rowIndex, source, after) {
        if (!source)
            return false
        const kind = String(source.dragKind === undefined ? "" : source.dragKind)
        const core = singerCoreIndex(rowIndex)
        if (kind === "singer") {
            moveSingerLater(Number(source.dragSourceIndex), singerInsertionCoreIndex(rowIndex, after))
        } else if (kind === "queue") {
            // A block carries its ids; all of them go, as one step.
            const ids = source.dragQueueIds ? Array.prototype.slice.call(source.dragQueueIds) : []
            if (ids.length > 1)
                operatorState.moveQueueEntriesToSinger(ids, core)
            else
                operatorState.moveQueueEntryToSinger(Number(source.dragCoreIndex), core)
        } else if (kind === "song") {
            operatorState.queueSongById(Number(source.dragSongId), core)
        } else if (kind === "venueSinger") {
            addVenueSingerToRotation(source.dragSingerName)
        }
        return true
    }
    function dropOnSingerEnd(source) {
        const kind = source ? String(source.dragKind) : ""
        if (kind === "singer") {
            moveSingerLater(Number(source.dragSourceIndex), singerProjection.length)
            return true
        }
        if (kind === "venueSinger") {
            addVenueSingerToRotation(source.dragSingerName)
            return true
        }
        return false
    }

    // Adding, renaming, deleting.
    function showAddEntry() {
        addEntryVisible = true
        Qt.callLater(function() {
            if (!addEntryVisible)
                return
            nameEntry.forceActiveFocus()
            nameEntry.selectAll()
        })
    }
    function hideAddEntry() {
        addEntryVisible = false
        nameEntry.text = ""
        root.forceActiveFocus()
    }
    function toggleAddEntry() {
        if (addEntryVisible)
            hideAddEntry()
        else
            showAddEntry()
    }
    function submitSinger() {
        const name = nameEntry.text.trim()
        if (name === "") {
            hideAddEntry()
            return
        }
        const count = operatorState.restorableSingerQueueCount(name)
        if (count > 0) {
            hideAddEntry()
            pendingRestoreSingerName = name
            pendingRestoreQueueCount = count
            dialogs.openRestore()
            return
        }
        if (operatorState.addSinger(name)) {
            hideAddEntry()
            return
        }
        showAddEntry()
    }
    function addVenueSingerToRotation(name) {
        const text = name === undefined || name === null || name === false ? "" : String(name).trim()
        if (text !== "")
            operatorState.addSinger(text)
    }
    function addEntryContainsPoint(item, x, y) {
        return addEntryVisible && pointInsideItem(singerEntryHeader, item, x, y)
    }
    function requestRename(index) { dialogs.request("rename", index) }
    function requestDelete(index) { dialogs.request("delete", index) }
    function requestClear(index) { dialogs.request("clear", index) }

    onSingerProjectionChanged: {
        rebuildSingerIndexCache()
        if (refreshSingerEntranceKeys())
            scheduleViewportRestore()
    }
    Component.onCompleted: {
        rebuildSingerIndexCache()
        seedSingerEntranceKeys()
    }

    Connections {
        target: operatorState
        ignoreUnknownSignals: true
        function onSingerSelectionChanged() { root.scheduleViewportRestore() }
    }
    Timer {
        id: singerViewportRestoreTimer
        interval: 0
        onTriggered: root.restoreSelectedSingerViewport()
    }
    Timer {
        interval: 1000
        repeat: true
        running: root.visible
        onTriggered: root.clockNow = Date.now()
    }
    TextMetrics {
        id: timingMetrics
        text: "00:00:00"
        font.family: root.monospaceFamily
        font.pixelSize: root.timingFontSize
    }

    color: operatorState.surfaceColor
    focus: true

    LunaPanel {
        anchors.fill: parent
        headerHeight: 0
    }
    ThemeMaterial {
        anchors.fill: parent
        cacheLayer: true
        drawTrim: false
        materialLayer: "base"
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: layout.columnPadding
        spacing: layout.grid

        RowLayout {
            objectName: "singersHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: root.headerControlHeight
            Layout.maximumHeight: root.headerControlHeight
            visible: !root.addEntryVisible
            spacing: 0

            PanelHeaderButton {
                objectName: "singersTab"
                text: "Singers"
                tabStyle: true
                selected: true
                baseWidth: 92
            }
            Item { Layout.fillWidth: true }
            PanelHeaderButton {
                objectName: "singerAddButton"
                borderless: true
                commandIcon: "+"
                commandText: "Add"
                commandLabelMode: operatorState.singerCommandLabelMode
                baseWidth: commandLabelMode === "icon" ? 41 : 74
                Accessible.name: "Add singer"
                onClicked: root.showAddEntry()
            }
            PanelHeaderButton {
                id: rotationMenuButton
                objectName: "singerRotationMenuButton"
                borderless: true
                text: "⚙"
                baseWidth: 34
                Accessible.name: "Singer options"
                ToolTip.visible: hovered
                ToolTip.text: "Singer options"
                onClicked: singerRotationMenu.popup()

                SingerRotationMenu {
                    id: singerRotationMenu
                    panel: root
                }
            }
        }

        RowLayout {
            id: singerEntryHeader
            objectName: "singerEntryHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: root.headerControlHeight
            visible: root.addEntryVisible
            spacing: 0

            OperatorTextField {
                id: nameEntry
                objectName: "singerNameEntry"
                Layout.fillWidth: true
                Layout.preferredHeight: root.headerControlHeight
                placeholderText: "New singer"
                selectByMouse: true
                font.pixelSize: root.headerControlFontSize - 1
                Accessible.name: "New singer name"
                Keys.onReturnPressed: root.submitSinger()
                Keys.onEnterPressed: root.submitSinger()
                Keys.onEscapePressed: function(event) {
                    event.accepted = true
                    root.hideAddEntry()
                }
            }
            OperatorButton {
                objectName: "singerAddSubmitButton"
                commandLabelMode: "icon"
                commandIcon: "↵"
                commandText: "Add singer"
                Layout.preferredWidth: root.scaled(34)
                Layout.preferredHeight: root.headerControlHeight
                font.pixelSize: root.headerControlFontSize - 1
                onClicked: root.submitSinger()
            }
        }

        SingerListArea {
            id: listArea
            panel: root
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    SingerContextMenu {
        id: singerContextMenu
        panel: root
    }

    SingerDialogs {
        id: dialogs
        panel: root
    }

}
