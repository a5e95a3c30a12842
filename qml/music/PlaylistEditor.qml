// The current playlist in the Music window: selection held by the window,
// keyboard navigation, a row menu, drag-to-reorder with an insertion line and
// double-click to load onto the deck.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "../components/AccessibleListKeys.js" as AccessibleListKeys
import "MusicRules.js" as MusicRules

Rectangle {
    id: playlistEditor

    required property string deckName
    required property bool deckA
    property Item panel: null
    readonly property var fillerWindow: panel ? panel.musicWindow : null
    readonly property var tracks: operatorState.fillerTracks || []
    property int menuRow: -1

    function selectOnly(row) {
        if (!fillerWindow)
            return
        fillerWindow.setSelectedTrackRows([row])
        fillerWindow.trackSelectionAnchor = row
    }
    function removeTrack(row) {
        operatorState.removeFillerTracks([row])
        if (fillerWindow)
            fillerWindow.clearTrackSelection()
    }
    // t is the insertion point; the row right below the track leaves it in place.
    function moveTrackToDropTarget(source, target) {
        const finalRow = MusicRules.droppedTrackRow(source, target, true)
        if (finalRow >= 0)
            operatorState.moveFillerTrackTo(source, finalRow)
    }
    function scrollByWheel(angle) {
        const limit = Math.max(0, fullFillerList.contentHeight - fullFillerList.height)
        fullFillerList.contentY = Math.max(0, Math.min(limit, fullFillerList.contentY - angle / 120 * 42))
    }
    function openRowMenu(row) {
        selectOnly(row)
        menuRow = row
        fullRowMenu.popup()
    }

    color: "transparent"
    border.width: 0
    Layout.minimumHeight: 220

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        ListView {
            id: fullFillerList
            objectName: playlistEditor.deckA ? "polishPlaylistA" : "polishPlaylistB"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 0
            activeFocusOnTab: true
            cacheBuffer: Math.max(240, height * 2)
            model: playlistEditor.tracks
            currentIndex: {
                const rows = playlistEditor.fillerWindow ? playlistEditor.fillerWindow.selectedTrackRows : []
                return rows.length > 0 ? rows[rows.length - 1] : -1
            }
            Keys.onPressed: function(event) {
                const w = playlistEditor.fillerWindow
                AccessibleListKeys.handleNavigation(fullFillerList, event, {
                    select: function(row) { if (w) w.selectTrackRow(row, Qt.NoModifier) },
                    extend: function(row) { if (w) w.selectTrackRow(row, Qt.ShiftModifier) }
                })
            }

            footer: Item {
                width: fullFillerList.width
                height: fullFillerList.count === 0 ? 180 : 0
                visible: fullFillerList.count === 0

                Column {
                    anchors.centerIn: parent
                    spacing: 8
                    ThemeText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "No tracks in this playlist"
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(14, "small")
                        color: operatorState.textSecondaryColor
                    }
                    ThemeText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "Drop audio files here or add tracks"
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                        color: operatorState.textSecondaryColor
                    }
                    OperatorButton {
                        objectName: "fillerEmptyAddTracks"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 140
                        commandText: "Add Tracks"
                        commandIcon: "+"
                        onClicked: if (playlistEditor.panel) playlistEditor.panel.openTrackPicker()
                    }
                }
            }

            delegate: HoverRow {
                id: fullPlaylistDelegate
                required property int index
                required property var modelData
                readonly property int sourceRow: index
                readonly property var sourceDeckA: undefined
                readonly property bool upperHalf: fullRowDrop.dropY < height / 2

                rowIndex: index
                selected: playlistEditor.fillerWindow ? playlistEditor.fillerWindow.trackRowSelected(index) : false
                dropTarget: fullRowDrop.containsDrag
                transparentOddRows: true
                width: fullFillerList.width
                height: Math.max(34, rowBody.implicitHeight + 8)
                radius: 4

                PlaylistRowDrag {
                    id: rowBody
                    row: fullPlaylistDelegate
                    implicitHeight: rowContent.implicitHeight
                    Drag.active: fullRowMouse.drag.active

                    RowLayout {
                        id: rowContent
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 8

                        ThemeText {
                            Layout.preferredWidth: 28
                            horizontalAlignment: Text.AlignRight
                            text: fullPlaylistDelegate.index + 1
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                            color: operatorState.textSecondaryColor
                        }
                        ThemeText {
                            objectName: "fillerTrackTitle"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 3
                            text: MusicRules.trackTitle(fullPlaylistDelegate.modelData)
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                            color: operatorState.textPrimaryColor
                            elide: Text.ElideNone
                        }
                        Item {
                            Layout.preferredWidth: 30
                            Layout.preferredHeight: 28
                        }
                    }
                }

                MouseArea {
                    id: fullRowMouse
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    drag.target: rowBody
                    drag.axis: Drag.YAxis
                    drag.smoothed: false
                    onClicked: function(mouse) {
                        fullFillerList.forceActiveFocus()
                        if (mouse.button === Qt.RightButton)
                            playlistEditor.openRowMenu(fullPlaylistDelegate.index)
                        else if (playlistEditor.fillerWindow)
                            playlistEditor.fillerWindow.selectTrackRow(fullPlaylistDelegate.index, mouse.modifiers)
                    }
                    onDoubleClicked: operatorState.loadFillerTrackToDeck(fullPlaylistDelegate.index, playlistEditor.deckA)
                    onReleased: rowBody.finishDrag()
                    onWheel: function(wheel) {
                        playlistEditor.scrollByWheel(wheel.angleDelta.y)
                        wheel.accepted = true
                    }
                }

                // Over the mouse area, so that it takes its clicks first.
                OperatorButton {
                    objectName: "fillerTrackContextMenu"
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 30
                    height: 28
                    commandText: "Track actions"
                    commandIcon: "\u22EE"
                    commandLabelMode: "icon"
                    ToolTip.text: "Song actions"
                    ToolTip.visible: hovered
                    ToolTip.delay: 700
                    onClicked: playlistEditor.openRowMenu(fullPlaylistDelegate.index)
                }

                DropArea {
                    id: fullRowDrop
                    property real dropY: -1
                    anchors.fill: parent
                    keys: ["kolo-filler-track"]
                    onEntered: function(drag) { dropY = drag.y }
                    onPositionChanged: function(drag) { dropY = drag.y }
                    onExited: dropY = -1
                    onDropped: function(drop) {
                        const source = drop.source
                        const s = source && source.sourceRow !== undefined ? source.sourceRow : -1
                        const t = fullPlaylistDelegate.index + (dropY < fullPlaylistDelegate.height / 2 ? 0 : 1)
                        dropY = -1
                        drop.accept()
                        playlistEditor.moveTrackToDropTarget(s, t)
                    }
                }
                Rectangle {
                    objectName: "insertionLineTop"
                    width: parent.width
                    height: 2
                    anchors.top: parent.top
                    color: operatorState.accentColor
                    visible: fullRowDrop.containsDrag && fullPlaylistDelegate.upperHalf
                }
                Rectangle {
                    objectName: "insertionLineBottom"
                    width: parent.width
                    height: 2
                    anchors.bottom: parent.bottom
                    color: operatorState.accentColor
                    visible: fullRowDrop.containsDrag && !fullPlaylistDelegate.upperHalf
                }
            }
        }
    }

    OperatorContextMenu {
        id: fullRowMenu
        objectName: "fillerRowMenu"

        OperatorMenuItem {
            text: "Load to " + playlistEditor.deckName
            onTriggered: operatorState.loadFillerTrackToDeck(playlistEditor.menuRow, playlistEditor.deckA)
        }
        OperatorMenuItem {
            text: "Move Up"
            enabled: playlistEditor.menuRow > 0
            onTriggered: {
                const row = playlistEditor.menuRow
                operatorState.moveFillerTrack(row, -1)
                playlistEditor.selectOnly(row - 1)
            }
        }
        OperatorMenuItem {
            text: "Move Down"
            enabled: playlistEditor.menuRow < playlistEditor.tracks.length - 1
            onTriggered: {
                const row = playlistEditor.menuRow
                operatorState.moveFillerTrack(row, 1)
                playlistEditor.selectOnly(row + 1)
            }
        }
        OperatorMenuSeparator {}
        OperatorMenuItem {
            text: "Remove"
            onTriggered: playlistEditor.removeTrack(playlistEditor.menuRow)
        }
        OperatorMenuItem {
            text: "Select All"
            enabled: playlistEditor.tracks.length > 0
            onTriggered: if (playlistEditor.fillerWindow) playlistEditor.fillerWindow.selectAllTracks()
        }
    }
}
