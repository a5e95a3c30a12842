import QtQuick
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowRemoteWindows"

    function loaderShowing(window, objectName) {
        return findHosted(window, function(o) { return o.item !== undefined && o.item && o.item.objectName === objectName })
    }

    // The windows the main window hosts by these names, on the state's rows.
    function test_hostedWindowsShowTheirRows() {
        const window = createMainWindow({
            remoteQueueRequestRows: [{ state: "failed", singer: "Al", title: "Song", message: "Not found" }],
            remoteSingerRows: [{ key: "al", name: "Al", hasCode: true, venueRegular: true, tagText: "", inRotation: false }]
        })
        operatorState.showRemoteQueue()
        tryVerify(function() { return loaderShowing(window, "remotePolishWindow") !== null }, 5000)
        const panel = loaderShowing(window, "remotePolishWindow").item
        tryCompare(panel, "visible", true)
        tryCompare(findNamed(panel.contentItem, "remotePolishList"), "count", 1)

        operatorState.showRemoteSingerManagement()
        tryVerify(function() { return loaderShowing(window, "remoteSingerManagementDialog") !== null }, 5000)
        const dialog = loaderShowing(window, "remoteSingerManagementDialog").item
        tryCompare(dialog, "selectedKey", "al")
        compare(dialog.selectedRow.name, "Al")

        const drawer = named(window, "venueSingerDrawer")
        drawer.open = true
        tryCompare(drawer, "width", 320)
        compare(drawer.filteredRows.length, 1)
    }

    // Esc in the main window hides the open remote singer dialog.
    function test_escapeFromTheMainWindowHidesTheSingerDialog() {
        const window = createMainWindow({ remoteSingerRows: [] })
        operatorState.showRemoteSingerManagement()
        tryVerify(function() { return loaderShowing(window, "remoteSingerManagementDialog") !== null }, 5000)
        const dialog = loaderShowing(window, "remoteSingerManagementDialog").item
        tryCompare(dialog, "visible", true)
        // The dialog comes up focused, late; the main window is raised after that.
        tryCompare(window, "active", false, 20000)
        bringForward(window)
        operatorState.focusedWindow = window
        operatorState.takeRecorded()
        keyClick(Qt.Key_Escape)
        compare(operatorState.takeRecorded(), ["hideRemoteSingerManagement"])
    }
}
