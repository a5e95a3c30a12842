// Stand-in until the queue panel lands: the entry points the window calls.
import QtQuick

FocusScope {
    property bool queueContextVisible: false
    property bool partnersEditorVisible: false
    property int currentRow: -1
    property int lastMove: 0

    function closeContextMenu() {
        if (!queueContextVisible)
            return false
        queueContextVisible = false
        return true
    }

    function contextMenuContainsPoint(sourceItem, x, y) { return false }
    function focusQueue() { forceActiveFocus() }
    function selectRelative(delta) { currentRow += delta }
    function moveSelected(delta) { lastMove = delta }
}
