// One singer of the rotation: chits, name, four time columns and a hover card.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

HoverRow {
    id: row

    required property Item panel
    required property ListView list
    required property int index

    readonly property var rowData: panel.singerRowAt(index) || ({})
    readonly property string name: rowData.name === undefined || rowData.name === null ? "" : String(rowData.name)
    readonly property string singerState: rowData.state === undefined || rowData.state === null ? "" : String(rowData.state)
    readonly property int queueCount: Number(rowData.queueCount) || 0
    readonly property bool live: rowData.activeCurrent === true
    readonly property bool venueRegular: rowData.venueRegular === true
    readonly property color textColor: selected || rowHovered ? operatorState.surfaceTextColor(faceColor)
                                                              : operatorState.textPrimaryColor
    readonly property var statusColors: operatorState.statusColors || ({})

    // What drop areas read from a dragged singer.
    readonly property string dragKind: "singer"
    readonly property int dragSourceIndex: panel.singerCoreIndex(index)
    readonly property bool dragActive: rowMouse.dragActive
    readonly property bool dropBefore: singerDrop.drag.y < height / 2
    readonly property bool singerInsertVisible: singerDrop.containsDrag && singerDrop.drag.source
        && String(singerDrop.drag.source.dragKind) === "singer"

    objectName: "singerRow" + index
    rowIndex: index
    selected: panel.singerCoreIndex(index) === operatorState.selectedSingerIndex
    current: selected
    radius: 6
    width: list.width
    height: Math.max(42, operatorState.applicationFontSize + 20,
                     Math.max(singerNameLabel.implicitHeight, singerNameLabel.contentHeight) + 12)
    opacity: dragActive ? 0.64 : 1
    Accessible.role: Accessible.ListItem
    Accessible.name: name + ". Status: " + singerState + ". Queue: " + queueCount + " song" + (queueCount === 1 ? "" : "s")
        + (venueRegular ? ". Venue regular." : "")

    Component.onCompleted: {
        const key = panel.singerRowKey(rowData)
        if (key !== "" && panel.enteringSingerRowKeys[key] === true) {
            delete panel.enteringSingerRowKeys[key]
            playEntrance()
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: row.radius
        color: operatorState.accentColor
        opacity: row.live ? 0.16 : 0
    }

    Row {
        x: 0
        height: row.height
        anchors.verticalCenter: parent.verticalCenter

        Item {
            width: row.panel.nameColumnWidth
            height: row.height
            Row {
                spacing: 4
                height: parent.height
                Rectangle {
                    objectName: "singerStateChit"
                    width: row.panel.singerChitWidth
                    height: row.height - 12
                    y: 6
                    radius: 4
                    color: row.singerState === "Away" ? row.statusColors.away
                         : row.singerState === "Skipped" ? row.statusColors.skipped
                         : row.live ? operatorState.accentColor
                         : row.queueCount <= 0 ? row.statusColors.warning
                         : "transparent"
                }
                Rectangle {
                    visible: row.venueRegular
                    width: row.panel.singerChitWidth
                    height: row.height - 12
                    y: 6
                    radius: 4
                    color: "#197a45"
                    border.width: 1
                    border.color: operatorState.themeTextColor("#63d471")
                }
                ThemeText {
                    id: singerNameLabel
                    objectName: "singerNameLabel"
                    y: 6
                    text: row.name
                    font.bold: true
                    font.pixelSize: Math.max(13, operatorState.applicationFontSize) - 1
                    color: row.textColor
                    width: Math.max(1, row.panel.nameColumnWidth - row.panel.singerChitWidth
                                       - (row.venueRegular ? row.panel.singerChitWidth + 4 : 0) - 8)
                    height: Math.max(implicitHeight, contentHeight)
                }
            }
        }
        Repeater {
            model: [row.rowData.songLength, row.panel.nextTime(row.rowData), row.rowData.lastPerformance,
                    row.rowData.enteredRotation]
            Item {
                required property var modelData
                required property int index
                objectName: "singerTimeCell" + index
                width: row.panel.timeColumnWidth
                height: row.height
                Rectangle {
                    width: 1
                    height: parent.height - 16
                    anchors.verticalCenter: parent.verticalCenter
                    color: operatorState.textSecondaryColor
                    opacity: 0.25
                }
                Text {
                    objectName: "singerTimeText"
                    anchors.fill: parent
                    rightPadding: 4
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    text: modelData === undefined || modelData === null ? "" : String(modelData)
                    font.family: row.panel.monospaceFamily
                    font.pixelSize: row.panel.timingFontSize
                    color: row.textColor
                }
            }
        }
    }

    ToolTip {
        id: singerTimingTip
        objectName: "singerTimingTip"
        visible: row.panel.timingTooltipsEnabled && row.rowHovered && !row.dragActive
                 && !row.panel.singerContextVisible
        delay: 400
        timeout: -1
        padding: 14
        width: Math.min(440, (row.Window.window ? row.Window.window.width : 464) - 24)
        background: Rectangle {
            radius: 7
            color: operatorState.raisedColor
            border.color: Qt.rgba(tipBorder.r, tipBorder.g, tipBorder.b, 0.55)
            readonly property color tipBorder: operatorState.textSecondaryColor
        }
        contentItem: RowLayout {
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 5
                Layout.fillHeight: true
                radius: 2
                color: operatorState.playbackGoColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                ThemeText {
                    Layout.fillWidth: true
                    text: row.name
                    font.bold: true
                    font.pixelSize: 2 * row.panel.timingFontSize
                    color: operatorState.textPrimaryColor
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: operatorState.textSecondaryColor
                    opacity: 0.24
                }
                ColumnLayout {
                    spacing: 6
                    Repeater {
                        model: singerTimingTip.visible ? row.panel.singerHoverRows(row.rowData) : []
                        RowLayout {
                            required property var modelData
                            spacing: 18
                            ThemeText {
                                Layout.preferredWidth: 136
                                text: modelData.label
                                font.bold: true
                                font.pixelSize: row.panel.timingFontSize + 3
                                color: operatorState.textSecondaryColor
                            }
                            ThemeText {
                                Layout.fillWidth: true
                                text: modelData.value
                                font.pixelSize: row.panel.timingFontSize + 3
                                color: operatorState.textPrimaryColor
                            }
                        }
                    }
                }
            }
        }
    }

    MouseArea {
        id: rowMouse
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: dragActive ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        preventStealing: dragActive
        property bool dragActive: false
        property real pressX: 0
        property real pressY: 0
        property real dragX: 0
        property real dragY: 0

        function finishDrag() {
            if (!dragActive)
                return
            singerDragProxy.Drag.drop()
            singerDragProxy.Drag.active = false
            dragActive = false
        }

        onPressed: function(mouse) {
            pressX = mouse.x
            pressY = mouse.y
            dragX = mouse.x
            dragY = mouse.y
            operatorState.selectedSingerIndex = row.panel.singerCoreIndex(row.index)
            if (mouse.button === Qt.RightButton) {
                row.panel.openSingerContextMenu(row.index)
                mouse.accepted = true
            }
        }
        onPositionChanged: function(mouse) {
            dragX = mouse.x
            dragY = mouse.y
            if (!dragActive && Math.hypot(mouse.x - pressX, mouse.y - pressY) >= 8) {
                dragActive = true
                singerDragProxy.Drag.active = true
            }
        }
        onReleased: {
            if (dragActive)
                finishDrag()
            else
                operatorState.selectedSingerIndex = row.panel.singerCoreIndex(row.index)
        }
        onCanceled: finishDrag()
        onDoubleClicked: function(mouse) {
            if (mouse.button === Qt.LeftButton && mouse.x < row.panel.nameColumnWidth)
                operatorState.showRemoteSingerManagementForSinger(row.name)
        }
    }

    Item {
        id: singerDragProxy
        x: rowMouse.dragX
        y: rowMouse.dragY
        width: 1
        height: 1
        Drag.source: row
        Drag.keys: ["kolo/singer"]
        Drag.supportedActions: Qt.MoveAction
        Drag.dragType: Drag.Internal
    }

    DropArea {
        id: singerDrop
        objectName: "singerDrop" + row.index
        anchors.fill: parent
        keys: ["kolo/singer", "kolo/queue", "kolo/song", "kolo/venue-singer"]
        onDropped: function(drop) {
            if (row.panel.dropOnSinger(row.index, drop.source, drop.y >= row.height / 2))
                drop.accept()
        }
        Rectangle {
            visible: row.singerInsertVisible
            width: parent.width
            height: 2
            color: operatorState.accentColor
            y: row.dropBefore ? -(row.list.spacing / 2) - 1 : row.height + row.list.spacing / 2 - 1
        }
    }
}
