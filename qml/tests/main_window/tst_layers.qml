import QtQuick
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowLayers"

    function test_stacking_data() {
        return [
            { tag: "frame", name: "themeFrame", z: -10 },
            { tag: "dismiss layer", name: "addSingerDismissLayer", z: 251 },
            { tag: "status strip", name: "bottomStatusStrip", z: 1000 },
            { tag: "toast", name: "operatorToast", z: 2200 },
            { tag: "drawer", name: "venueSingerDrawer", z: 0 }
        ]
    }

    function test_stacking(data) {
        compare(named(createMainWindow(), data.name).z, data.z)
    }

    function test_statusStripKeepsItsMinimumAndTheWorkspaceEdges() {
        const window = createMainWindow()
        const strip = named(window, "bottomStatusStrip")
        const viewport = named(window, "workspaceViewport")
        strip.implicitHeight = 0
        compare(strip.height, 37)
        strip.implicitHeight = 52
        compare(strip.height, 52)
        compare(strip.x, viewport.x)
        compare(strip.width, viewport.width)
        compare(viewport.y + viewport.height + 3 + strip.height + 10, window.contentItem.height)
    }

    function test_songSearchRequests_data() {
        return [
            { tag: "plain", overlay: false, library: false, opens: true },
            { tag: "library open", overlay: false, library: true, opens: false }
        ]
    }

    function test_songSearchRequests(data) {
        const window = createMainWindow()
        operatorState.library.dialogVisible = data.library
        operatorState.songSearchRequested()
        compare(named(window, "searchOverlay").visible, data.opens)
    }

    function test_aPressOutsideTheAddEntryOnlyClosesIt() {
        const window = createMainWindow()
        const singers = named(window, "singersPanel")
        const queue = named(window, "queuePanel")
        singers.addEntryVisible = true
        const layer = named(window, "addSingerDismissLayer")
        verify(layer.visible)
        const spot = queue.mapToItem(window.contentItem, queue.width / 2, queue.height / 2)
        mousePress(window.contentItem, spot.x, spot.y)
        mouseRelease(window.contentItem, spot.x, spot.y)
        verify(!singers.addEntryVisible)
        verify(!queue.activeFocus, "the press reached nothing beneath")
        verify(named(window, "operatorWorkspace").activeFocus)
    }

    function test_venueDrawerFollowsTheGateAndTheEditor() {
        const window = createMainWindow({ startupProfileSelectionRequired: true })
        const drawer = named(window, "venueSingerDrawer")
        verify(!drawer.visible, "hidden behind the gate")
        operatorState.startupProfileSelectionRequired = false
        verify(drawer.visible)
        window.themeEditorVisible = true
        tryVerify(function() { return drawer.leadingOffset > 290 }, 1000)
    }

    function test_drawerRequests() {
        const window = createMainWindow()
        const drawer = named(window, "venueSingerDrawer")
        drawer.open = true
        drawer.closeRequested()
        verify(!drawer.open)
        drawer.open = true
        operatorState.takeRecorded()
        drawer.manageRequested()
        verify(!drawer.open)
        compare(operatorState.takeRecorded(), ["showRemoteSingerManagement"])
    }
}
