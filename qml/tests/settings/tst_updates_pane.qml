import QtQuick
import QtTest

SettingsCase {
    name: "SettingsUpdatesPane"

    // The controller is one object for the whole program run.
    function resetUpdates() {
        updates.reset()
        updates.accessConfigured = false
    }

    function test_channelShowsAccessBlock() {
        resetUpdates()
        const window = openSettings({ settingsPaneIndex: 12 })
        const combo = named(window, "updatesChannelCombo")
        const block = named(window, "updatesPrivateAccess")
        compare(combo.currentText, "Stable")
        verify(!block.visible)
        combo.activated(1)
        compare(updates.channel, "private")
        verify(block.visible)
        compare(combo.currentText, "Private developer")
        combo.activated(0)
        compare(updates.channel, "stable")
        verify(!block.visible)
    }

    function test_buttonsFollowTheController_data() {
        return [
            { tag: "stable idle", channel: "stable", check: true, download: false },
            { tag: "private without token", channel: "private", check: false, download: false },
            { tag: "private with token", channel: "private", access: true, check: true, download: false },
            { tag: "update ready", channel: "stable", available: true, check: true, download: true },
            { tag: "busy", channel: "stable", available: true, busy: true, check: false, download: false },
        ]
    }

    function test_buttonsFollowTheController(data) {
        resetUpdates()
        updates.channel = data.channel
        updates.accessConfigured = data.access === true
        updates.updateAvailable = data.available === true
        updates.busy = data.busy === true
        const window = openSettings({ settingsPaneIndex: 12 })
        compare(named(window, "updatesCheckButton").enabled, data.check)
        compare(named(window, "updatesDownloadButton").enabled, data.download)
        compare(named(window, "updatesClearTokenButton").enabled, data.access === true)
    }

    function test_tokenFieldHidesAndNeedsText() {
        resetUpdates()
        updates.channel = "private"
        const window = openSettings({ settingsPaneIndex: 12 })
        const field = named(window, "updateAccessTokenField")
        compare(field.echoMode, TextInput.Password)
        const use = named(window, "updatesUseTokenButton")
        field.text = "   "
        verify(!use.enabled)
        field.text = " abc "
        verify(use.enabled)
    }

    function test_progressShowsWhileDownloading_data() {
        return [
            { tag: "not started", progress: 0, shown: false },
            { tag: "halfway", progress: 0.5, shown: true },
            { tag: "done", progress: 1, shown: false },
        ]
    }

    function test_progressShowsWhileDownloading(data) {
        resetUpdates()
        updates.downloadProgress = data.progress
        const window = openSettings({ settingsPaneIndex: 12 })
        compare(named(window, "updatesDownloadProgress").visible, data.shown)
    }

    function test_checkNowAsksTheController() {
        resetUpdates()
        const window = openSettings({ settingsPaneIndex: 12 })
        updates.takeCalls()
        named(window, "updatesCheckButton").clicked()
        compare(updates.takeCalls(), ["checkForUpdates"])
    }
}
