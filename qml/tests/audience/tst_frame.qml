import QtQuick
import QtQuick.Window
import QtTest
import KoloQtQuick

AudienceTestCase {
    name: "AudienceFrame"

    function test_placement_follows_the_chosen_screen() {
        Object.assign(operatorState, { audienceScreenIndex: 1, audienceScreenX: -1280, audienceScreenY: 0 })
        const window = createWindow()
        showWindow(window)
        compare(Qt.point(window.x, window.y), Qt.point(-1240, 40))
        compare(window.screen.name, "Left")

        operatorState.toggleAudienceFullscreen()
        tryCompare(window, "visibility", Window.FullScreen)
        compare(window.screen.name, "Left")
        tryCompare(window, "width", 1280)

        operatorState.toggleAudienceFullscreen()
        tryCompare(window, "visibility", Window.Windowed)
        tryCompare(window, "x", -1240)
        compare(window.y, 40)
    }

    function test_closing_only_hides() {
        const window = createWindow()
        showWindow(window)
        operatorState.toggleAudienceFullscreen()
        tryCompare(window, "visibility", Window.FullScreen)
        operatorState.takeRecorded()
        window.close()
        compare(operatorState.takeRecorded(), ["hideAudience"])
        tryCompare(window, "visible", false)
        compare(operatorState.audienceFullscreen, false)
        operatorState.showAudience()
        tryCompare(window, "visibility", Window.Windowed)
    }

    function test_window_keys_data() {
        return [
            { tag: "control+a", key: Qt.Key_A, modifiers: Qt.ControlModifier, calls: [] },
            { tag: "shift+a", key: Qt.Key_A, modifiers: Qt.ShiftModifier, calls: [] },
            { tag: "alt+shift+a", key: Qt.Key_A, modifiers: Qt.AltModifier | Qt.ShiftModifier, calls: [] },
            { tag: "control+shift+a", key: Qt.Key_A, modifiers: Qt.ControlModifier | Qt.ShiftModifier,
              calls: ["hideAudience"] },
            { tag: "control+shift+alt+a", key: Qt.Key_A,
              modifiers: Qt.ControlModifier | Qt.ShiftModifier | Qt.AltModifier, calls: ["hideAudience"] },
            { tag: "keypad control+shift+f", key: Qt.Key_F,
              modifiers: Qt.ControlModifier | Qt.ShiftModifier | Qt.KeypadModifier,
              calls: ["toggleAudienceFullscreen"] },
            { tag: "meta+shift+f off macOS", key: Qt.Key_F, modifiers: Qt.MetaModifier | Qt.ShiftModifier,
              calls: Qt.platform.os === "osx" ? ["toggleAudienceFullscreen"] : [] },
            { tag: "control+shift+b", key: Qt.Key_B, modifiers: Qt.ControlModifier | Qt.ShiftModifier, calls: [] },
        ]
    }

    function test_window_keys(data) {
        const window = createWindow()
        showWindow(window)
        operatorState.takeRecorded()
        keyClick(data.key, data.modifiers)
        compare(operatorState.takeRecorded(), data.calls)
    }

    function test_macos_meta_counts_as_control() {
        compare(AudienceShortcuts.shortcutAction(Qt.Key_F, Qt.MetaModifier | Qt.ShiftModifier, "osx"), "fullscreen")
        compare(AudienceShortcuts.shortcutAction(Qt.Key_F, Qt.MetaModifier | Qt.ShiftModifier, "linux"), "")
    }

    function test_dragging_moves_only_a_windowed_window() {
        const window = createWindow()
        showWindow(window)
        const area = named(window.contentItem, "audienceDragArea")
        compare(area.cursorShape, Qt.SizeAllCursor)
        const start = Qt.point(window.x, window.y)
        mousePress(area, 100, 100)
        mouseMove(area, 130, 120)
        mouseRelease(area, 130, 120)
        tryCompare(window, "x", start.x + 30)
        compare(window.y, start.y + 20)

        mouseDoubleClickSequence(area, 200, 200)
        tryCompare(window, "visibility", Window.FullScreen)
        compare(area.cursorShape, Qt.ArrowCursor)
        const fullscreenAt = Qt.point(window.x, window.y)
        mousePress(area, 100, 100)
        mouseMove(area, 160, 160)
        mouseRelease(area, 160, 160)
        compare(Qt.point(window.x, window.y), fullscreenAt)
    }

    function test_delivery_reports() {
        const window = createWindow()
        const tracking = operatorState.adTracking
        showWindow(window)
        wait(0)
        tracking.reports = []
        wait(400)
        compare(tracking.reports.length, 0, "no ticks without an open card")

        tracking.currentToken = "t1"
        tryVerify(function() { return tracking.reports.length >= 2 }, 2000)
        tracking.currentToken = ""
        wait(300)
        tracking.reports = []
        tracking.currentToken = "t2"
        operatorState.hideAudience()
        wait(0)
        compare(tracking.reports.length, 1, "one report on the turn after the visibility change")
        compare(tracking.reports[0].token, "t2")
        tracking.currentToken = ""
    }

    function test_background_colour_and_image() {
        operatorState.audienceBackgroundColor = "#123456"
        const window = createWindow()
        showWindow(window)
        sameColor(window.color, "#123456")
        const image = named(window.contentItem, "audienceBackgroundImage")
        compare(image.visible, false)
        operatorState.audienceBackgroundImagePath = "/nowhere/broken.png"
        operatorState.audienceBackgroundImageUrl = "file:///nowhere/broken.png"
        compare(image.visible, true)
        compare(image.sourceSize, Qt.size(window.width, window.height))
        tryCompare(image, "status", Image.Error)
        testSupport.takeWarnings()
    }
}
