// One queued song of the selected singer, or the live song on top.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "QueueRows.js" as QueueRows

HoverRow {
    id: row

    required property Item panel
    required property ListView list
    required property int index
    required property var modelData

    readonly property var rowData: modelData || ({})
    readonly property bool playing: rowData.playing === true
    readonly property bool liveHot: playing && operatorState.playbackStatus === "playing"
    readonly property bool readyGo: !liveHot && operatorState.selectedSingerReadyForPlayback
        && operatorState.playbackStatus === "stopped" && (playing || coreIndex >= 0)
        && index === panel.firstReadyQueueLocalIndex
    readonly property bool signalRow: liveHot || readyGo
    readonly property int coreIndex: panel.queueCoreIndex(index)
    readonly property bool rowSelected: panel.queueRowSelected(index)
    readonly property bool rowActive: rowSelected || rowHovered
    readonly property string issue: QueueRows.text(rowData.issue)
    readonly property color signalColor: liveHot ? operatorState.playbackHotColor : operatorState.playbackGoColor
    readonly property color rowFaceColor: faceColor
    readonly property color activeRowTextColor: operatorState.surfaceTextColor(rowFaceColor)
    readonly property color signalPrimaryTextColor: operatorState.themeTextColor("#FFFFFF")
    readonly property color signalSecondaryTextColor: operatorState.themeTextColor("#E9EEF7")
    readonly property color issueTextColor: operatorState.themeTextColor("#ff7b72")
    readonly property color rowTextColor: signalRow ? signalPrimaryTextColor
        : rowActive ? activeRowTextColor : operatorState.textPrimaryColor
    readonly property color rowSecondaryColor: signalRow ? signalSecondaryTextColor
        : rowActive ? activeRowTextColor : operatorState.textSecondaryColor

    // What drop areas read from a dragged row.
    readonly property string dragKind: "queue"
    property var dragQueueIdsSnapshot: []
    readonly property var dragQueueIds: dragQueueIdsSnapshot.length > 0 ? dragQueueIdsSnapshot
                                                                         : [panel.queueActionId(index)]
    readonly property int dragCoreIndex: QueueRows.numberOr(rowData.queueIndex, -1)

    objectName: "queueRow" + index
    width: list.width
    height: Math.max(panel.queueRowHeight, content.implicitHeight + 8)
    radius: 3
    rowIndex: index
    evenColor: operatorState.raisedColor
    oddColor: operatorState.surfaceColor
    selected: rowSelected && !panel.queueBlockDragging
    current: list.currentIndex === index && !panel.queueBlockDragging
    showBorder: !signalRow && (selected || current || rowHovered)
    opacity: queueDrag.active ? 0.64 : 1
    Accessible.role: Accessible.ListItem
    Accessible.name: (playing ? "Live song. " : "Queued song " + QueueRows.text(rowData.number) + ". ")
        + panel.queueDisplayTitle(rowData) + ", " + QueueRows.text(rowData.artist)
        + (issue !== "" ? ". Issue: " + issue : "")

    Component.onCompleted: {
        const key = panel.queueRowKey(rowData)
        if (key !== "" && panel.enteringQueueRowKeys[key] === true) {
            delete panel.enteringQueueRowKeys[key]
            playEntrance()
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: row.radius
        color: row.signalColor
        opacity: row.signalRow ? 0.22 : 0
    }
    Rectangle {
        width: 30
        height: parent.height
        radius: row.radius
        color: row.signalColor
        visible: row.signalRow
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 3
        color: row.signalColor
        visible: row.signalRow
    }
    Rectangle {
        anchors.fill: parent
        color: operatorState.selectionColor
        opacity: row.panel.queueBlockDragging && row.rowSelected ? 0.12 : 0
    }

    RowLayout {
        id: content
        z: 3
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        ThemeText {
            objectName: "queueRowNumber"
            visible: row.panel.width >= 220
            Layout.preferredWidth: row.signalRow ? 30 : 16
            text: row.signalRow ? "" : QueueRows.text(row.rowData.number)
            color: row.rowSecondaryColor
            horizontalAlignment: Text.AlignHCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            wrapMode: Text.NoWrap
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                ThemeText {
                    objectName: "queueRowTitle"
                    Layout.fillWidth: true
                    text: row.panel.queueDisplayTitle(row.rowData)
                    font.bold: true
                    color: row.rowTextColor
                }
                ThemeText {
                    readonly property string provider: QueueRows.text(row.rowData.provider)
                    visible: provider !== ""
                    text: "[" + provider + "]"
                    color: row.rowSecondaryColor
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                    Accessible.name: "Karaoke Provider " + (provider !== "" ? provider : "unknown")
                }
            }
            ThemeText {
                Layout.fillWidth: true
                visible: QueueRows.hasPartners(row.rowData)
                text: QueueRows.text(row.rowData.performers)
                color: operatorState.textSecondaryColor
            }
            ThemeText {
                objectName: "queueRowArtist"
                Layout.fillWidth: true
                text: QueueRows.text(row.rowData.artist) + (row.issue !== "" ? " - " + row.issue : "")
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                color: row.rowActive ? row.rowSecondaryColor
                     : row.issue !== "" ? row.issueTextColor : operatorState.textSecondaryColor
            }
        }
        ThemeText {
            objectName: "queueRowDuration"
            visible: row.panel.width >= 285
            Layout.preferredWidth: 46
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.NoWrap
            text: operatorState.queueEntryDurationText(QueueRows.text(row.rowData.path))
            color: row.rowSecondaryColor
            font.family: KoloThemeLibrary.monospaceFont || "monospace"
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
        }
        Item {
            Layout.preferredWidth: row.panel.scaled(row.panel.wide ? 82 : 34)
        }
    }

    MouseArea {
        id: rowMouse
        z: 2
        anchors.fill: parent
        anchors.rightMargin: row.panel.scaled(row.panel.wide ? 90 : 42)
        acceptedButtons: Qt.LeftButton
        cursorShape: queueDrag.active || row.panel.queueBlockDragging ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        onPressed: function(mouse) {
            if (mouse.modifiers === Qt.NoModifier && row.rowSelected) {
                row.list.currentIndex = row.index
                mouse.accepted = false
                return
            }
            row.list.forceActiveFocus()
        }
        onClicked: function(mouse) {
            if (row.panel.queueDragSelectionMoved) {
                row.panel.queueDragSelectionMoved = false
                return
            }
            row.panel.selectQueueRow(row.index, mouse.modifiers)
        }
        onDoubleClicked: function(mouse) {
            if (row.coreIndex >= 0)
                operatorState.playQueueEntryNow(row.coreIndex)
        }
    }

    Item {
        id: queueDragProxy
        width: 1
        height: 1
        Drag.source: row
        Drag.keys: ["kolo/queue"]
        Drag.supportedActions: Qt.MoveAction
        Drag.dragType: Drag.Internal
    }

    DragHandler {
        id: queueDrag
        target: null
        enabled: !row.playing
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.ClosedHandCursor
        onActiveChanged: {
            if (active) {
                const grab = centroid.pressPosition
                row.panel.beginQueueDrag(row.index, row.rowData, grab, row)
                row.dragQueueIdsSnapshot = row.panel.queueBlockDragIds.slice()
                row.list.currentIndex = row.index
                queueDragProxy.x = grab.x
                queueDragProxy.y = grab.y
                queueDragProxy.Drag.active = true
            } else {
                row.panel.clearQueueDragGhost()
                if (!cancelled)
                    queueDragProxy.Drag.drop()
                queueDragProxy.Drag.active = false
                row.dragQueueIdsSnapshot = []
                cancelled = false
            }
        }
        // A cancelled drag (the pointer taken away) must not drop where it stopped.
        property bool cancelled: false
        onCanceled: {
            cancelled = true
            queueDragProxy.Drag.cancel()
            row.panel.clearQueueDragGhost()
        }
        onCentroidChanged: {
            if (!active)
                return
            queueDragProxy.x = centroid.position.x
            queueDragProxy.y = centroid.position.y
            const content = row.panel.hostWindow ? row.panel.hostWindow.contentItem : null
            const p = content ? row.mapToItem(content, centroid.position.x, centroid.position.y)
                              : row.mapToItem(null, centroid.position.x, centroid.position.y)
            row.panel.queueDragGhostPosition = Qt.point(p.x, p.y)
        }
    }

    DropArea {
        id: queueDrop
        objectName: "queueDrop" + row.index
        z: 4
        anchors.fill: parent
        keys: ["kolo/queue", "kolo/song"]
        onDropped: function(drop) {
            if (row.panel.dropOnQueueRow(row.index, drop.source, drop.y >= row.height / 2))
                drop.accept()
        }
    }
    QueueDropTint {
        anchors.fill: parent
        visible: queueDrop.containsDrag
        barOnTop: queueDrop.drag.y < row.height / 2
    }
}
