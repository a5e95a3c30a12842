// One deck's track list in the main window's music panel: the loaded track
// highlighted, drag-to-reorder and double-click to load.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "MusicRules.js" as MusicRules

Rectangle {
    id: miniDeckList

    required property bool deckA
    readonly property var deckTracks: (deckA ? operatorState.fillerDeckATracks : operatorState.fillerDeckBTracks) || []
    readonly property string activeDeckPath: (deckA ? operatorState.fillerDeckAPath : operatorState.fillerDeckBPath) || ""

    // Deck-list rows skip the tracks this deck has consumed: both rows are
    // mapped to playlist rows before the move.
    function moveTrackToDropTarget(sourceRow, sourceDeckA, targetRow) {
        if (sourceRow < 0 || targetRow < 0)
            return
        const s = sourceDeckA === undefined ? sourceRow
                                            : operatorState.fillerPlaylistRowForDeckTrack(sourceRow, sourceDeckA)
        const t = operatorState.fillerPlaylistRowForDeckTrack(targetRow, deckA)
        const finalRow = MusicRules.droppedTrackRow(s, t, false)
        if (finalRow >= 0)
            operatorState.moveFillerTrackTo(s, finalRow)
    }
    function scrollByWheel(angle) {
        if (miniPlaylist.contentHeight <= miniPlaylist.height)
            return
        const limit = miniPlaylist.contentHeight - miniPlaylist.height
        const next = Math.max(0, Math.min(limit, miniPlaylist.contentY - angle / 120 * 42))
        if (Math.abs(next - miniPlaylist.contentY) > 0.5)
            miniPlaylist.contentY = next
    }

    color: operatorState.surfaceColor
    radius: 5
    border.width: 0
    Layout.minimumHeight: 80

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 5

        ListView {
            id: miniPlaylist
            objectName: miniDeckList.deckA ? "fillerMiniPlaylistA" : "fillerMiniPlaylistB"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 0
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: Math.max(240, height * 2)
            model: miniDeckList.deckTracks
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            delegate: HoverRow {
                id: miniPlaylistDelegate
                required property int index
                required property var modelData
                readonly property int sourceRow: index
                readonly property bool sourceDeckA: miniDeckList.deckA

                rowIndex: index
                selected: modelData === miniDeckList.activeDeckPath
                dropTarget: miniRowDrop.containsDrag
                transparentOddRows: true
                width: miniPlaylist.width
                height: Math.max(28, miniRowBody.implicitHeight + 8)

                PlaylistRowDrag {
                    id: miniRowBody
                    row: miniPlaylistDelegate
                    implicitHeight: miniRowContent.implicitHeight
                    Drag.active: miniRowMouse.drag.active

                    RowLayout {
                        id: miniRowContent
                        anchors.fill: parent
                        anchors.leftMargin: 5
                        anchors.rightMargin: 5
                        spacing: 4

                        ThemeText {
                            Layout.preferredWidth: 20
                            horizontalAlignment: Text.AlignRight
                            text: miniPlaylistDelegate.index + 1
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                            color: operatorState.textSecondaryColor
                        }
                        ThemeText {
                            Layout.fillWidth: true
                            text: MusicRules.trackTitle(miniPlaylistDelegate.modelData)
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                            color: operatorState.textPrimaryColor
                            elide: Text.ElideNone
                        }
                    }
                }

                MouseArea {
                    id: miniRowMouse
                    anchors.fill: parent
                    drag.target: miniRowBody
                    drag.axis: Drag.YAxis
                    drag.smoothed: false
                    onDoubleClicked: operatorState.loadFillerPlaylistTrackForDeck(miniPlaylistDelegate.index,
                                                                                  miniDeckList.deckA)
                    onReleased: miniRowBody.finishDrag()
                    onWheel: function(wheel) {
                        miniDeckList.scrollByWheel(wheel.angleDelta.y)
                        wheel.accepted = true
                    }
                }
                DropArea {
                    id: miniRowDrop
                    anchors.fill: parent
                    keys: ["kolo-filler-track"]
                    onDropped: function(drop) {
                        const source = drop.source
                        drop.accept()
                        if (source && source.sourceRow !== undefined)
                            miniDeckList.moveTrackToDropTarget(source.sourceRow, source.sourceDeckA,
                                                               miniPlaylistDelegate.index)
                    }
                }
            }
        }
    }
}
