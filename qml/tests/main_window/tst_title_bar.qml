import QtQuick
import QtQuick.Window
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowTitleBar"

    QtObject {
        id: platformStub
        property var calls: []
        function startSystemMove() { calls = calls.concat(["move"]); return false }
        function startSystemResize(edges) { calls = calls.concat(["resize(" + edges + ")"]); return false }
        function showMinimized() { calls = calls.concat(["minimize"]) }
    }

    function sizedWindow(width, members) {
        const window = createMainWindow(members)
        window.showNormal()
        window.width = width
        tryCompare(window.contentItem, "width", width)
        return window
    }

    // The menu bar's own size drives the mode; these pin it.
    function pinMenuBar(window, width, height) {
        const menus = named(window, "titleMenuBar")
        menus.implicitWidth = width
        menus.implicitHeight = height
    }

    function test_modeAndHeight_data() {
        return [
            { tag: "wide", width: 1000, compact: false, height: 36 },
            { tag: "just wide", width: 958, compact: false, height: 36 },
            { tag: "just compact", width: 957, compact: true, height: 66 },
            { tag: "narrow", width: 600, compact: true, height: 66 }
        ]
    }

    // The bar is 20 narrower than the window: compact below 938.
    function test_modeAndHeight(data) {
        const window = sizedWindow(data.width, { sessionDisplayName: "Friday" })
        pinMenuBar(window, 520, 30)
        const bar = named(window, "customTitleBar")
        compare(bar.width, data.width - 20)
        compare(window.compactTitleMenus, data.compact)
        verify(bar.sessionTitleName.contentHeight <= 24, "a name of ordinary height")
        compare(bar.height, data.height)
        const menuHost = bar.menuHost
        compare(menuHost.y, data.compact ? data.height - 30 : 0)
        const viewport = named(window, "workspaceViewport")
        compare(viewport.y, 10 + data.height + 8)
    }

    function test_buttonsSitAtTheRightEdgeAndFollowMaximizing() {
        const window = sizedWindow(1200)
        const bar = named(window, "customTitleBar")
        const controls = named(window, "titleWindowControls")
        const right = controls.mapToItem(bar, controls.width, 0).x
        verify(Math.abs(right - bar.width) <= 1, "buttons end at the bar's edge")
        const zoom = named(window, "titleButton_zoom")
        compare(zoom.width, 46)
        compare(zoom.Accessible.name, "Maximize")
        window.showMaximized()
        tryVerify(function() { return named(window, "titleButton_zoom").Accessible.name === "Restore" }, 1000)
        const title = named(window, "chromeSessionTitle")
        verify(title.mapToItem(bar, title.width, 0).x <= controls.mapToItem(bar, 0, 0).x + 1)
    }

    function test_hoverColours_data() {
        return [
            { tag: "close", action: "close", fill: "#c42b1c", glyph: "#ffffff" },
            { tag: "minimize", action: "minimize", fill: "selection", glyph: "primary" }
        ]
    }

    function test_hoverColours(data) {
        const window = sizedWindow(1200)
        const cell = named(window, "titleButton_" + data.action)
        mouseMove(cell, 2, 2)
        mouseMove(cell, cell.width / 2, cell.height / 2)
        const fill = data.fill === "selection" ? Qt.color(operatorState.selectionColor) : Qt.color(data.fill)
        tryVerify(function() { return Qt.colorEqual(cell.color, fill) }, 1000)
        const glyph = cell.children[cell.children.length - 2]
        const expected = data.glyph === "primary" ? operatorState.textPrimaryColor : data.glyph
        verify(Qt.colorEqual(glyph.color, expected))
    }

    function test_buttonActions() {
        const window = sizedWindow(1200, { quitProtectionEnabled: true })
        const bar = named(window, "customTitleBar")
        bar.platformWindow = platformStub
        platformStub.calls = []
        mouseClick(named(window, "titleButton_minimize"))
        compare(platformStub.calls, ["minimize"])
        mouseClick(named(window, "titleButton_close"))
        tryCompare(named(window, "quitConfirmation"), "visible", true)
    }

    function test_pressOnEmptyBarStartsASystemMove() {
        const window = sizedWindow(1200)
        const bar = named(window, "customTitleBar")
        bar.platformWindow = platformStub
        platformStub.calls = []
        mousePress(bar, bar.width - 200, 4)
        mouseRelease(bar, bar.width - 200, 4)
        compare(platformStub.calls, ["move"])
    }

    function test_hiddenBehindTheGate() {
        const window = createMainWindow({ startupProfileSelectionRequired: true })
        const bar = named(window, "customTitleBar")
        compare(bar.height, 0)
        verify(!bar.visible)
        compare(named(window, "workspaceViewport").y, 10)
    }

    function test_sessionNameOpensTheSessionDialog() {
        const window = sizedWindow(1200, { sessionDisplayName: "Friday" })
        const name = named(window, "sessionTitleName")
        compare(name.Accessible.name, "Session properties for Friday")
        operatorState.takeRecorded()
        mouseClick(name)
        compare(operatorState.takeRecorded(), ["showSessionDialog"])
    }
}
