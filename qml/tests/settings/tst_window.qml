import QtQuick
import QtTest

SettingsCase {
    name: "SettingsWindow"

    function test_fixedSizeFromTheDialogMonitor_data() {
        return [
            { tag: "large monitor", width: 1280, height: 720, x: -1280, want: [1280, 720] },
            { tag: "tiny area", width: 200, height: 100, x: 0, want: [360, 260] },
            { tag: "no monitor yet", width: 0, height: 0, x: 0, want: [360, 260] },
        ]
    }

    function test_fixedSizeFromTheDialogMonitor(data) {
        const window = openSettings({ dialogScreenWidth: data.width, dialogScreenHeight: data.height,
                                      dialogScreenX: data.x })
        tryCompare(window, "x", data.x)
        compare([window.width, window.height], data.want)
        compare([window.minimumWidth, window.minimumHeight], data.want)
        compare([window.maximumWidth, window.maximumHeight], data.want)
        compare(window.modality, Qt.NonModal)
        verify(window.flags & Qt.FramelessWindowHint)
    }

    function test_reopensOnTheChosenMonitor() {
        const window = openSettings()
        operatorState.hideSettingsDialog()
        operatorState.dialogScreenX = -1280
        operatorState.dialogScreenWidth = 1280
        operatorState.dialogScreenHeight = 720
        operatorState.showSettingsDialog()
        tryCompare(window, "x", -1280)
        tryCompare(window, "height", 720)
    }

    function test_closeButtonAndEscape() {
        const window = openSettings()
        mouseClick(named(window, "settingsCloseButton"))
        compare(operatorState.takeRecorded(), ["hideSettingsDialog", "hidden"])
        verify(!window.visible)
        operatorState.showSettingsDialog()
        operatorState.focusedWindow = window
        window.requestActivate()
        tryCompare(window, "active", true)
        operatorState.takeRecorded()
        keyClick(Qt.Key_Escape)
        compare(operatorState.takeRecorded(), ["hideSettingsDialog", "hidden"])
    }

    function test_escapeIsIgnoredWhileAnotherWindowHasFocus() {
        const window = openSettings()
        operatorState.focusedWindow = null
        keyClick(Qt.Key_Escape)
        compare(operatorState.takeRecorded(), [])
        verify(window.visible)
    }

    function test_railFollowsAndSetsThePane() {
        const window = openSettings({ settingsPaneIndex: 0 })
        const list = named(window, "settingsNavigationList")
        compare(list.count, 15)
        const titles = []
        for (let i = 0; i < list.count; ++i)
            titles.push(list.itemAtIndex(i) ? list.itemAtIndex(i).title : "?")
        compare(titles.slice(0, 4), ["General", "Appearance", "Theme", "Media"])
        list.positionViewAtIndex(9, ListView.Contain)
        const ads = list.itemAtIndex(9)
        compare(ads.title, "Ads")
        mouseClick(ads)
        compare(operatorState.settingsPaneIndex, 13)
        verify(ads.checked)
        compare(named(window, "settingsPageStack").currentIndex, 13)
        compare(window.currentSettingsPaneName, "Ads")
    }

    function test_paneSelectors_data() {
        return [
            { tag: "general", call: "showGeneralTab", pane: 0 },
            { tag: "theme", call: "showThemeTab", pane: 1 },
            { tag: "media", call: "showMediaTab", pane: 2 },
            { tag: "audio", call: "showAudioTab", pane: 3 },
            { tag: "audience", call: "showAudienceTab", pane: 7 },
            { tag: "keyboard", call: "showKeyboardTab", pane: 8 },
            { tag: "recovery", call: "showRecoveryTab", pane: 11 },
            { tag: "ads", call: "showAdsTab", pane: 13 },
            { tag: "scheduled ads", call: "showAudienceScheduledAds", pane: 13 },
        ]
    }

    function test_paneSelectors(data) {
        const window = openSettings({ settingsPaneIndex: 5 })
        window[data.call]()
        compare(operatorState.settingsPaneIndex, data.pane)
    }

    function test_componentMetric_data() {
        return [
            { tag: "present", metrics: { button: { radius: "6" } }, want: 6 },
            { tag: "missing key", metrics: { button: {} }, want: 3 },
            { tag: "missing component", metrics: {}, want: 3 },
            { tag: "not a number", metrics: { button: { radius: "x" } }, want: 3 },
        ]
    }

    function test_componentMetric(data) {
        const window = openSettings({ themeComponentMetrics: data.metrics })
        compare(window.componentMetric("button", "radius", 3), data.want)
    }

    function test_monitorNumbers_data() {
        return [
            { tag: "three monitors", rows: [
                { number: 1, x: 0, y: 0, width: 1920, height: 1080 },
                { number: 2, x: 1920, y: 0, width: 1280, height: 720 },
                { number: 3, x: -800, y: 0, width: 800, height: 600 }],
              want: [[0, 1920, 1080], [1920, 1280, 720], [-800, 800, 600]] },
            { tag: "row without geometry", rows: [{ number: 1 }], want: [[0, 320, 240]] },
            { tag: "no monitors", rows: [], want: [] },
        ]
    }

    function test_monitorNumbers(data) {
        const window = openSettings({ dialogScreenRows: data.rows })
        const before = Qt.application.screens.length
        window.monitorNumbersVisible = true
        const shown = []
        let windows = null
        for (let i = 0; i < window.data.length; ++i) {
            if (window.data[i] && window.data[i].objectName === "settingsMonitorNumbers")
                windows = window.data[i]
        }
        for (let i = 0; i < windows.count; ++i)
            shown.push([windows.objectAt(i).x, windows.objectAt(i).width, windows.objectAt(i).height])
        compare(shown, data.want)
        window.monitorNumbersVisible = false
        wait(0)
        compare(windows.count, 0)
        compare(Qt.application.screens.length, before)
    }

    function test_shortcutCacheFollowsTheHotkeys() {
        operatorState.hotkeyRows = [{ id: "addSinger", title: "Add singer", sequence: "Ctrl+N" }]
        const window = openSettings()
        compare(window.shortcutGroupRows("global").length, 1)
        compare(window.shortcutGroupRows("nope"), [])
        operatorState.hotkeyRows = operatorState.hotkeyRows.concat([{ id: "openSearch", sequence: "Ctrl+F" }])
        compare(window.shortcutGroupRows("global").length, 1, "only rebuilt on the announcement")
        operatorState.hotkeysChanged()
        compare(window.shortcutGroupRows("global").map(r => r.id), ["addSinger", "openSearch"])
    }
}
