import QtQuick
import QtQuick.Window
import QtQuick.Controls
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowModes"

    SignalSpy { id: quitSpy; signalName: "quitAccepted" }

    function test_startUpAppliesTheStoredMode_data() {
        return [
            { tag: "maximized", mode: "maximized", hotbar: false, fullscreen: false, visibility: Window.Maximized, bar: "tonight" },
            { tag: "fullscreen", mode: "fullscreen", hotbar: false, fullscreen: true, visibility: Window.FullScreen, bar: "tonight" },
            { tag: "unknown mode", mode: "normal", hotbar: true, fullscreen: false, visibility: Window.Maximized, bar: "hotkeys" }
        ]
    }

    function test_startUpAppliesTheStoredMode(data) {
        const window = createMainWindow({ operatorWindowOpenMode: data.mode, functionKeyHotbarVisible: data.hotbar })
        verify(window.visible)
        compare(window.operatorFullscreen, data.fullscreen)
        tryCompare(window, "visibility", data.visibility)
        compare(window.assistBarMode, data.bar)
        compare(operatorState.operatorWindowOpenMode, data.mode, "start-up stores nothing")
    }

    function test_startUpWindowsOpenOnceAfterTheGate() {
        const window = createMainWindow({ startupProfileSelectionRequired: true, startupWindows: { "equalizer": true } })
        const gate = named(window, "profileLoginPanel")
        compare(gate.activations, 1, "the start-up step brings the gate forward")
        wait(700)
        compare(operatorState.takeRecorded().indexOf("openStartupWindows"), -1, "held back behind the gate")
        operatorState.startupProfileSelectionRequired = false
        tryVerify(function() { return operatorState.recorded.indexOf("openStartupWindows") >= 0 }, 1000)
        wait(700)
        // The playback panel opens its equaliser window on its own as well.
        const calls = operatorState.takeRecorded()
        compare(calls.filter(function(c) { return c === "openStartupWindows" }).length, 1)
        verify(calls.lastIndexOf("showEqualizer") > calls.indexOf("openStartupWindows"), calls)
    }

    function test_quitRequests_data() {
        return [
            { tag: "protected", protection: true, gate: false, dialog: true, quits: 0 },
            { tag: "unprotected", protection: false, gate: false, dialog: false, quits: 1 },
            { tag: "behind the gate", protection: false, gate: true, dialog: false, quits: 0 },
            { tag: "behind a locked gate", protection: true, gate: true, locked: true, dialog: false, quits: 1 }
        ]
    }

    function test_quitRequests(data) {
        const window = createMainWindow({ quitProtectionEnabled: data.protection, startupProfileSelectionRequired: data.gate,
                                          profileSecurityLocked: data.locked === true })
        quitSpy.target = window
        quitSpy.clear()
        const confirmation = named(window, "quitConfirmation")
        window.close()
        window.requestQuit()
        tryCompare(confirmation, "visible", data.dialog)
        verify(window.visible, "a close request never closes the window")
        compare(quitSpy.count, data.quits * 2)
        if (data.gate && !data.locked)
            compare(named(window, "profileLoginPanel").activations, 3)
    }

    function test_acceptedQuitEndsWithoutAskingAgain() {
        const window = createMainWindow()
        quitSpy.target = window
        quitSpy.clear()
        const confirmation = named(window, "quitConfirmation")
        const opened = createTemporaryObject(signalSpyComponent, testCase, { target: confirmation, signalName: "opened" })
        window.requestQuit()
        tryCompare(confirmation, "opened", true)
        window.requestQuit()
        wait(50)
        compare(opened.count, 1, "one confirmation")
        confirmation.accept()
        compare(quitSpy.count, 1)
        verify(window.quitApproved)
        window.requestQuit()
        compare(quitSpy.count, 2)
        tryCompare(confirmation, "visible", false)
    }

    Component { id: signalSpyComponent; SignalSpy {} }

    function test_assistBarCyclesAndFollowsTheSetting() {
        const window = createMainWindow()
        const seen = []
        for (let i = 0; i < 3; ++i) {
            window.cycleAssistBar()
            seen.push(window.assistBarMode + ":" + operatorState.functionKeyHotbarVisible)
        }
        compare(seen, ["hotkeys:true", "hidden:false", "tonight:false"])
        window.cycleAssistBar()
        operatorState.functionKeyHotbarVisible = false
        operatorState.changed()
        compare(window.assistBarMode, "hidden", "turned off elsewhere")
        operatorState.functionKeyHotbarVisible = true
        operatorState.changed()
        compare(window.assistBarMode, "hotkeys")
        compare(window.assistBarMenuText, "Hide Top Bar")
    }

    function test_title_data() {
        return [
            { tag: "session", session: "Friday", profile: "House", venue: "Pub", title: "Kolo - Friday" },
            { tag: "profile and venue", session: "", profile: "House", venue: "Pub", title: "Kolo - House - Pub" },
            { tag: "venue only", session: "", profile: "", venue: "Pub", title: "Kolo - Pub" },
            { tag: "nothing", session: "", profile: "", venue: "", title: "Kolo" }
        ]
    }

    function test_title(data) {
        const window = createMainWindow({ sessionDisplayName: data.session, profileName: data.profile,
                                          activeDJVenueName: data.venue })
        compare(window.title, data.title)
    }

    function test_zoomFromFullscreenEndsMaximized() {
        const window = createMainWindow({ operatorWindowOpenMode: "fullscreen" })
        tryCompare(window, "visibility", Window.FullScreen)
        window.toggleWindowZoom()
        compare(operatorState.operatorWindowOpenMode, "maximized")
        compare(window.operatorFullscreen, false)
        tryCompare(window, "visibility", Window.Maximized)
    }

    function test_platformFullscreenIsReadBackAsTheOperatorsChoice() {
        const window = createMainWindow()
        tryCompare(window, "visibility", Window.Maximized)
        window.showFullScreen()
        tryCompare(operatorState, "operatorWindowOpenMode", "fullscreen")
        verify(window.operatorFullscreen)
        window.showNormal()
        tryCompare(operatorState, "operatorWindowOpenMode", "maximized")
        verify(!window.operatorFullscreen)
    }

    function test_fullscreenMenuReveal() {
        const window = createMainWindow({ operatorWindowOpenMode: "fullscreen" })
        tryCompare(window, "visibility", Window.FullScreen)
        verify(!window.customChromeVisible)
        mouseMove(window.contentItem, 200, 2)
        tryCompare(window, "fullscreenMenuRevealed", true)
        verify(window.customChromeVisible)
        const menuBar = named(window, "titleMenuBar")
        mouseMove(window.contentItem, 600, menuBar.height + 4)
        verify(window.fullscreenMenuRevealed, "still within the bar's reach")
        mouseMove(window.contentItem, 600, menuBar.height + 40)
        tryCompare(window, "fullscreenMenuRevealed", false)
    }

    function test_progressTimerRunsInSmokeModeWithASong() {
        testSupport.setUiSmokeMode(true)
        const window = createMainWindow({ currentPath: "/songs/a.mp4" })
        tryVerify(function() { return operatorState.recorded.indexOf("updatePlaybackProgress") >= 0 }, 1000)
    }
}
