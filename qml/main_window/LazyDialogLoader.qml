// Creates its window the first time the flag turns on and keeps it; a load
// abandoned when the flag drops starts again on the next request.
import QtQuick

Loader {
    id: loader

    property bool shown: false
    property bool loadedOnce: false
    property bool pendingFocus: false
    // The settings window defers loadedOnce and runs the action waiting for it.
    property bool runsSettingsActions: false

    function markLoaded() { loadedOnce = true }
    function restoreFocusWhenHidden() {
        if (item && !item.visible)
            Qt.callLater(root.restoreOperatorFocus)
    }

    active: loadedOnce || shown
    asynchronous: !(runsSettingsActions && Qt.platform.os === "windows")

    onLoaded: {
        // As every hosted window: no transient parent, focus back on hiding.
        item.transientParent = null
        item.visibleChanged.connect(loader.restoreFocusWhenHidden)
        if (runsSettingsActions) {
            Qt.callLater(loader.markLoaded)
            root.runPendingSettingsDialogAction()
        } else {
            loadedOnce = true
        }
        if (pendingFocus && shown)
            root.focusLazyDialog(loader)
        pendingFocus = false
    }
}
