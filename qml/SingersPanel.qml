// Stand-in until the singers panel lands: the entry points the window calls.
import QtQuick

FocusScope {
    property bool addEntryVisible: false
    property bool singerContextVisible: false
    property bool dialogOpen: false
    property int currentRow: -1
    property int lastMove: 0
    property bool timingTooltipsEnabled: true

    signal addSongRequested()

    function closeContextMenu() {
        if (!singerContextVisible)
            return false
        singerContextVisible = false
        return true
    }

    function contextMenuContainsPoint(sourceItem, x, y) { return false }
    function addEntryContainsPoint(sourceItem, x, y) { return false }
    function showAddEntry() { Qt.callLater(function() { addEntryVisible = true }) }
    function toggleAddEntry() { addEntryVisible = !addEntryVisible }
    function hideAddEntry() { addEntryVisible = false; forceActiveFocus() }
    function selectRelative(delta) { currentRow += delta }
    function selectAbsolute(index) { currentRow = index }
    function moveSelected(delta) { lastMove = delta }
}
