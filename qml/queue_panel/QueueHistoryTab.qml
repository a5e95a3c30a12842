// The event's performances, to replay for the selected singer or drag into a queue.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "../components/AccessibleListKeys.js" as AccessibleListKeys
import "QueueRows.js" as QueueRows

Item {
    id: tab

    required property Item panel
    readonly property alias list: historyList

    ThemeText {
        anchors.centerIn: parent
        visible: historyList.count === 0
        text: "No performances yet"
        color: operatorState.textSecondaryColor
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
    }

    ListView {
        id: historyList
        objectName: "historyList"
        anchors.fill: parent
        model: operatorState.historyRows || []
        spacing: 3
        clip: true
        cacheBuffer: Math.max(2 * height, 240)
        activeFocusOnTab: true
        keyNavigationEnabled: false
        Accessible.name: "Performance history"
        Accessible.description: "Use arrow keys to select a past performance. Press Enter to replay."

        Keys.onReturnPressed: function(event) {
            event.accepted = true
            if (currentIndex >= 0)
                operatorState.replayHistoryEntry(currentIndex, operatorState.selectedSingerIndex)
        }
        Keys.onPressed: function(event) { AccessibleListKeys.handleNavigation(historyList, event, null) }

        delegate: HoverRow {
            id: historyDelegate

            required property int index
            required property var modelData
            readonly property var rowData: modelData || ({})
            readonly property string dragKind: "song"
            readonly property int dragSongId: QueueRows.numberOr(rowData.songId, 0)
            readonly property string provider: QueueRows.text(rowData.provider)

            objectName: "historyRow" + index
            width: historyList.width
            height: Math.max(Math.max(42, operatorState.applicationFontSize + 20), historyContent.implicitHeight + 8)
            radius: 6
            transparentOddRows: true
            rowIndex: index
            selected: historyList.currentIndex === index
            current: selected
            opacity: historyDrag.active ? 0.64 : 1
            Accessible.role: Accessible.ListItem
            Accessible.name: "History entry. " + QueueRows.text(rowData.singer) + ", " + QueueRows.text(rowData.title)
                + ", " + QueueRows.text(rowData.artist) + ". Played " + QueueRows.text(rowData.played)

            RowLayout {
                id: historyContent
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 7
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    ThemeText {
                        objectName: "historyTitle"
                        Layout.fillWidth: true
                        text: QueueRows.text(historyDelegate.rowData.title)
                            + (historyDelegate.provider !== "" ? "  [" + historyDelegate.provider + "]" : "")
                        color: operatorState.textPrimaryColor
                    }
                    ThemeText {
                        Layout.fillWidth: true
                        visible: QueueRows.hasPartners(historyDelegate.rowData)
                        text: QueueRows.text(historyDelegate.rowData.performers)
                        color: operatorState.textSecondaryColor
                    }
                    ThemeText {
                        Layout.fillWidth: true
                        text: QueueRows.text(historyDelegate.rowData.artist)
                        color: operatorState.textSecondaryColor
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                    }
                }
                ThemeText {
                    Layout.preferredWidth: tab.panel.scaled(52)
                    horizontalAlignment: Text.AlignRight
                    text: QueueRows.text(historyDelegate.rowData.played)
                    color: operatorState.textSecondaryColor
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: historyList.currentIndex = historyDelegate.index
                onDoubleClicked: operatorState.replayHistoryEntry(historyDelegate.index,
                                                                  operatorState.selectedSingerIndex)
            }

            // The row stays put; this point follows the pointer and carries the drag.
            Item {
                id: historyDragProxy
                x: historyDrag.active ? historyDrag.centroid.position.x : historyDelegate.width / 2
                y: historyDrag.active ? historyDrag.centroid.position.y : historyDelegate.height / 2
                width: 1
                height: 1
                Drag.source: historyDelegate
                Drag.keys: ["kolo/song"]
                Drag.supportedActions: Qt.CopyAction
                Drag.dragType: Drag.Internal
            }

            DragHandler {
                id: historyDrag
                target: null
                acceptedButtons: Qt.LeftButton
                onActiveChanged: {
                    if (active) {
                        historyDragProxy.Drag.active = true
                    } else {
                        historyDragProxy.Drag.drop()
                        historyDragProxy.Drag.active = false
                    }
                }
            }
        }
    }
}
