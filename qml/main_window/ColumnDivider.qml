// A divider lane between two workspace columns. A drag writes the two
// fractions per move and persists them once, on release.
import QtQuick
import "workspace_layout.js" as WorkspaceLayout

MouseArea {
    id: divider

    required property Item columns
    // The first divider moves the singer/queue boundary, the second the
    // queue/playback boundary.
    required property bool first
    property real pressPosition: 0
    property real startingSingerFraction: 0
    property real startingQueueFraction: 0

    cursorShape: Qt.SplitHCursor

    function pointerX(mouse) { return mapToItem(columns, mouse.x, mouse.y).x }

    onPressed: function(mouse) {
        pressPosition = pointerX(mouse)
        startingSingerFraction = columns.singerWidth / columns.availableWidth
        startingQueueFraction = columns.queueWidth / columns.availableWidth
    }

    onPositionChanged: function(mouse) {
        const available = columns.availableWidth
        if (!pressed || available <= columns.minimumTotalWidth)
            return
        const delta = pointerX(mouse) - pressPosition
        if (first) {
            const singer = WorkspaceLayout.firstDividerSingerFraction(
                available, startingSingerFraction, startingQueueFraction, delta,
                layout.singerColumnMinWidth, columns.queueMinimumWidth)
            operatorState.mainSingerColumnFraction = singer
            operatorState.mainQueueColumnFraction = startingSingerFraction + startingQueueFraction - singer
        } else {
            operatorState.mainQueueColumnFraction = WorkspaceLayout.secondDividerQueueFraction(
                available, startingSingerFraction, startingQueueFraction, delta,
                columns.queueMinimumWidth, columns.playbackMinimumWidth)
        }
    }

    onReleased: operatorState.persistShellLayout()
}
