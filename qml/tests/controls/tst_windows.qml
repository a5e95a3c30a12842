import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "StandAloneWindows"

    readonly property string splashUrl: "qrc:/qt/qml/KoloQtQuick/qml/StartupSplash.qml"
    readonly property string repairUrl: "qrc:/qt/qml/KoloQtQuick/qml/UpdateRepairStartup.qml"

    function createWindow(url, properties) {
        const component = Qt.createComponent(url)
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, null, properties || {})
        verify(window)
        return window
    }

    // --- Start-up splash ---

    function test_splashTimings_data() {
        return [
            { tag: "off", mode: "off", hold: 80, fade: 0, finish: 120, hide: 20 },
            { tag: "quick", mode: "quick", hold: 420, fade: 160, finish: 620, hide: 180 },
            { tag: "subtle", mode: "subtle", hold: 650, fade: 230, finish: 920, hide: 250 },
            { tag: "standard", mode: "standard", hold: 900, fade: 320, finish: 1260, hide: 340 },
            { tag: "long", mode: "long", hold: 1250, fade: 460, finish: 1750, hide: 480 },
            { tag: "fast reads as subtle", mode: "fast", hold: 650, fade: 230, finish: 920, hide: 250 },
            { tag: "OFF is not off", mode: "OFF", hold: 650, fade: 230, finish: 920, hide: 250 },
            { tag: "empty reads as subtle", mode: "", hold: 650, fade: 230, finish: 920, hide: 250 }
        ]
    }

    function test_splashTimings(data) {
        const splash = createWindow(splashUrl)
        compare(splash.finishMilliseconds, 920, "subtle until the start-up writes the mode")
        splash.animationMode = data.mode
        compare(splash.holdMilliseconds, data.hold)
        compare(splash.fadeMilliseconds, data.fade)
        compare(splash.finishMilliseconds, data.finish)
        compare(splash.animationEnabled, data.mode !== "off")
        const timers = splash.data.filter ? [] : []
        for (let i = 0; i < splash.data.length; ++i)
            if (splash.data[i].interval !== undefined)
                timers.push(splash.data[i].interval)
        compare(timers, [data.hold, data.hide])
    }

    function test_splashInitialState() {
        const splash = createWindow(splashUrl)
        compare(splash.stage, "Preparing Kolo")
        compare(splash.progress, 0.2)
        compare([splash.width, splash.height], [520, 260])
        verify(splash.visible)
        compare(splash.flags & (Qt.SplashScreen | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint),
                Qt.SplashScreen | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
    }

    function test_splashFinishesInOrder() {
        const splash = createWindow(splashUrl, { animationMode: "long" })
        splash.finishSplash()
        compare(splash.opacity, 1, "held first")
        tryVerify(function() { return splash.opacity < 1 }, 3000, "fading after the hold")
        verify(splash.visible, "hidden only after the fade")
        tryCompare(splash, "visible", false, 3000)
        compare(splash.opacity, 0)
    }

    function test_secondFinishRestartsTheHold() {
        const splash = createWindow(splashUrl, { animationMode: "long" })
        splash.finishSplash()
        wait(700)
        splash.finishSplash()
        wait(700)
        compare(splash.opacity, 1, "the hold restarted at the second call")
        tryVerify(function() { return splash.opacity < 1 }, 3000)
    }

    function test_splashCentresOnItsScreen_data() {
        return [
            { tag: "primary", at: [0, 0], x: 700, y: 410 },
            { tag: "left of the primary", at: [-1000, 100], x: -1280 + 380, y: 230 }
        ]
    }

    function test_splashCentresOnItsScreen(data) {
        compare(Qt.application.screens.length, 2, "two offscreen screens")
        // A window's screen is the one under its position when it is built.
        const splash = createWindow(splashUrl, { x: data.at[0], y: data.at[1] })
        compare([splash.x, splash.y], [data.x, data.y])
    }

    function test_splashLoadsWithoutContextProperties() {
        const seen = testSupport.loadInBareEngine(splashUrl,
            { "appVersion": "1.3.6", "stage": "Ready", "progress": 7, "animationMode": "off" }, "finishSplash")
        verify(seen.created)
        compare(seen.warnings, [])
        compare(seen.finishMilliseconds, 120)
        compare(seen.stage, "Ready")
    }

    function test_identityPanelClampsProgress_data() {
        return [
            { tag: "above one", progress: 7, fraction: 1 },
            { tag: "below zero", progress: -1, fraction: 0 },
            { tag: "not a number", progress: NaN, fraction: 0 },
            { tag: "half", progress: 0.5, fraction: 0.5 }
        ]
    }

    function test_identityPanelClampsProgress(data) {
        const panel = createTemporaryQmlObject(
            "import QtQuick; import KoloQtQuick; KoloIdentityPanel { width: 400; height: 200; showProgress: true }",
            stage)
        panel.progress = data.progress
        const fills = findAll(panel, function(item) { return item.color !== undefined && item.parent
                                                       && item.parent.height === 5 && item.height === 5 })
        compare(fills.length, 1)
        tryCompare(fills[0], "width", fills[0].parent.width * data.fraction, 1000)
    }

    // --- Update repair ---

    function test_repairWindow() {
        const notice = createWindow(repairUrl, { repairMessage: "An update repair was interrupted." })
        compare(notice.objectName, "updateRepairStartupWindow")
        compare(notice.title, "Kolo \u2014 Update Repair")
        compare([notice.width, notice.height, notice.minimumWidth, notice.minimumHeight], [600, 300, 480, 300])
        sameColor(notice.color, "#20242a", "window colour")
        const seen = testSupport.loadInBareEngine(repairUrl, { "repairMessage": "x" }, "")
        verify(seen.created)
        compare(seen.warnings, [])
        compare(seen.repairMessage, "x")
    }

    function repairButton(notice) {
        return findAll(notice.contentItem, function(item) { return item.activeFocusOnTab === true })[0]
    }

    function test_repairKeysClose_data() {
        return [
            { tag: "Return", key: Qt.Key_Return, closes: true },
            { tag: "keypad Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier, closes: true },
            { tag: "Space", key: Qt.Key_Space, closes: true },
            { tag: "Escape", key: Qt.Key_Escape, closes: false }
        ]
    }

    function test_repairKeysClose(data) {
        const notice = createWindow(repairUrl)
        const button = repairButton(notice)
        tryCompare(button, "activeFocus", true)
        const frame = button.children[0]
        compare(frame.border.width, 2)
        sameColor(frame.border.color, "#83b6ff", "focus border")
        keyClick(data.key, data.modifiers || Qt.NoModifier, -1, notice)
        compare(notice.visible, !data.closes)
    }

    function test_repairMouse() {
        const notice = createWindow(repairUrl)
        const button = repairButton(notice)
        mousePress(button, 10, 10)
        sameColor(button.children[0].color, "#3a4b61", "held")
        mouseMove(notice.contentItem, 5, 5)
        mouseRelease(notice.contentItem, 5, 5)
        verify(notice.visible, "a release outside does not close")
        sameColor(button.children[0].color, "#304158", "resting")
        mouseClick(button)
        verify(!notice.visible)
    }

    function test_repairLayoutFollowsResize() {
        const notice = createWindow(repairUrl, { repairMessage: "word ".repeat(200) })
        notice.width = 900
        notice.height = 500
        const texts = findAll(notice.contentItem, function(item) { return item.wrapMode === Text.Wrap })
        compare(texts.length, 2)
        for (const text of texts) {
            compare(text.x, 28)
            tryCompare(text, "width", 900 - 56)
        }
        verify(texts[1].lineCount > 1, "long messages wrap")
        const button = repairButton(notice)
        compare([button.x + button.width, button.y + button.height], [900 - 28, 500 - 28])
    }

    // --- About ---

    Component {
        id: ownerComponent
        Window { visible: true }
    }
    Component {
        id: aboutComponent
        AboutDialog {}
    }

    function test_aboutGeometry_data() {
        return [
            { tag: "full HD owner", owner: [0, 0, 1920, 1080], geometry: [690, 398, 540, 285] },
            { tag: "small owner", owner: [100, 100, 500, 300], geometry: [140, 140, 420, 240] },
            { tag: "tiny owner", owner: [0, 0, 200, 100], geometry: [40, 40, 280, 240] }
        ]
    }

    function test_aboutGeometry(data) {
        const owner = createTemporaryObject(ownerComponent, null, {
            x: data.owner[0], y: data.owner[1], width: data.owner[2], height: data.owner[3]
        })
        const about = createTemporaryObject(aboutComponent, null, { transientParent: owner })
        operatorState.showAboutDialog()
        tryCompare(about, "visible", true)
        tryVerify(function() { return about.x === data.geometry[0] && about.y === data.geometry[1] }, 2000,
                  "centred over the owner")
        compare([about.x, about.y, about.width, about.height], data.geometry)
        compare([about.minimumWidth, about.maximumWidth], [data.geometry[2], data.geometry[2]])
        compare(about.title, "About Kolo Karaoke")
    }

    function test_aboutVersionLink() {
        updates.updateAvailable = true
        const about = createTemporaryObject(aboutComponent, null)
        operatorState.showAboutDialog()
        tryCompare(about, "visible", true)
        operatorState.takeCalls()
        const version = findAll(about.contentItem, function(item) {
            return item.text !== undefined && String(item.text).indexOf("Version 1.3.6") === 0
        })[0]
        compare(version.text, "Version 1.3.6\nUpdate available")
        waitForRendering(about.contentItem)
        mouseClick(version)
        compare(operatorState.takeCalls(), ["hideAboutDialog"])
        compare(updates.takeCalls(), ["openReview"])
        verify(!about.visible)
    }

    function test_aboutCloseRequests() {
        const about = createTemporaryObject(aboutComponent, null)
        operatorState.showAboutDialog()
        tryCompare(about, "visible", true)
        operatorState.takeCalls()
        about.close()
        compare(operatorState.takeCalls(), ["hideAboutDialog"])
        operatorState.showAboutDialog()
        const close = findAll(about.contentItem, function(item) { return item.objectName === "dialogCloseButton" })[0]
        mouseClick(close)
        compare(operatorState.takeCalls(), ["showAboutDialog", "hideAboutDialog"])
    }

    // --- Update review ---

    Component {
        id: reviewComponent
        UpdateReviewDialog {}
    }

    function openReview() {
        const review = createTemporaryObject(reviewComponent, stage)
        review.open()
        tryCompare(review, "opened", true)
        return review
    }

    function primaryOf(review) {
        return findAll(review.contentItem, function(item) { return item.objectName === "updatePrimaryAction" })[0]
    }

    function test_primaryAction_data() {
        return [
            { tag: "idle", state: {}, text: "Check for Updates", enabled: true, prominent: true, call: "checkForUpdates" },
            { tag: "offer", state: { updateAvailable: true, availableVersion: "1.4.0" }, text: "Download Update",
              enabled: true, prominent: true, call: "downloadUpdate" },
            { tag: "checking", state: { busy: true }, text: "Checking\u2026", enabled: false, prominent: true },
            { tag: "downloading", state: { busy: true, updateAvailable: true }, text: "Downloading\u2026",
              enabled: false, prominent: true },
            { tag: "downloaded, not ready", state: { updateAvailable: true, downloadedPath: "/tmp/u.bin" },
              text: "Downloaded", enabled: false, prominent: true },
            { tag: "ready but blocked", state: { updateAvailable: true, downloadedPath: "/tmp/u.bin", installReady: true },
              text: "Install and Restart\u2026", enabled: false, prominent: true },
            { tag: "installing wins", state: { installing: true, busy: true, updateAvailable: true },
              text: "Cancel Update", enabled: true, prominent: false, call: "cancelInstallation" }
        ]
    }

    function test_primaryAction(data) {
        for (const key in data.state)
            updates[key] = data.state[key]
        const review = openReview()
        const primary = primaryOf(review)
        compare(primary.text, data.text)
        compare(primary.enabled, data.enabled)
        compare(primary.prominent, data.prominent)
        mouseClick(primary)
        compare(updates.takeCalls(), data.call ? [data.call] : [])
        review.close()
    }

    function test_idleReviewShowsOnlyTheBasics() {
        const review = openReview()
        const shown = findAll(review.contentItem, function(item) {
            return item.visible && item.text !== undefined && item.objectName === "" && item.textFormat !== undefined
        }).map(function(item) { return item.text })
        compare(shown[0], "Installed: 1.3.6  \u2022  Channel: stable")
        verify(shown.indexOf("Ready to check for updates") >= 0)
        verify(shown.every(function(text) { return text.indexOf("Available:") !== 0 }))
        const bars = findAll(review.contentItem, function(item) { return item.indeterminate !== undefined })
        verify(!bars[0].visible)
        review.close()
    }

    function test_progressBar() {
        updates.busy = true
        updates.updateAvailable = true
        const review = openReview()
        const bar = findAll(review.contentItem, function(item) { return item.indeterminate !== undefined })[0]
        verify(bar.visible)
        verify(bar.indeterminate, "total size not known yet")
        updates.downloadProgress = 0.25
        verify(!bar.indeterminate)
        compare(bar.value, 0.25)
        review.close()
    }

    function test_installConfirmationKeepsTheCapturedVersion() {
        updates.updateAvailable = true
        updates.availableVersion = "1.4.0"
        updates.downloadedPath = "/tmp/u.bin"
        updates.installReady = true
        updates.installationBlockReason = ""
        const review = openReview()
        mouseClick(primaryOf(review))
        const root = testCase.Window.window.contentItem
        const okButtons = function() {
            return findAll(root, function(item) { return item.text === "Install and Restart" && item.clicked !== undefined })
        }
        tryCompare(okButtons(), "length", 1, 2000, "OK reads Install and Restart")
        // The offer moves on while the confirmation is open.
        updates.availableVersion = "1.4.1"
        const ok = okButtons()
        const titles = findAll(testCase.Window.window.contentItem, function(item) {
            return item.text !== undefined && String(item.text).indexOf("Install Kolo ") === 0
        })
        compare(titles[0].text, "Install Kolo 1.4.0?")
        compare(titles[0].textFormat, Text.PlainText)
        mouseClick(ok[0])
        compare(updates.takeCalls(), ["approveInstallAndRestart:1.4.0"])
        verify(review.visible, "the review stays open behind the confirmation")
        review.close()
    }

    function test_blockedAndMockTexts() {
        updates.manualUpdateTest = true
        updates.updateAvailable = true
        updates.downloadedPath = "/tmp/u.bin"
        updates.installReady = true
        updates.installationBlockReason = "This mock update is for readiness review only. Installation and restart are disabled."
        const review = openReview()
        const texts = findAll(review.contentItem, function(item) { return item.visible && item.textFormat !== undefined })
            .map(function(item) { return item.text })
        verify(texts.indexOf(updates.installationBlockReason) >= 0)
        verify(texts.some(function(text) { return text.indexOf("Manual mock test:") === 0 }))
        verify(!primaryOf(review).enabled)
        review.close()
    }

    function test_reviewButtons() {
        const review = openReview()
        const spy = createTemporaryObject(spyComponent, stage, { target: review, signalName: "settingsRequested" })
        const buttons = findAll(review.contentItem, function(item) {
            return item.prominent !== undefined && (item.text === "Update Settings\u2026" || item.text === "Close")
        })
        compare(buttons.length, 2)
        mouseClick(buttons[0])
        compare(spy.count, 1)
        mouseClick(buttons[1])
        tryCompare(review, "visible", false)
    }

    function test_reviewFollowsASmallWindow() {
        const review = openReview()
        compare(review.width, Math.min(620, stage.width - 40))
        compare(review.height, Math.min(420, stage.height - 40))
        review.close()
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
