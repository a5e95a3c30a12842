import QtQuick
import QtTest

SettingsCase {
    name: "SettingsStatisticsAndRecoveryPanes"

    function test_statisticsControlsFollowSaving_data() {
        return [
            { tag: "saving off", members: { statisticsPersistenceEnabled: false, statisticsPlayCount: 3 },
              lists: false, capture: false, clear: false },
            { tag: "saving on, empty history", members: { statisticsPersistenceEnabled: true, statisticsPlayCount: 0 },
              lists: true, capture: false, clear: false },
            { tag: "saving on with history", members: { statisticsPersistenceEnabled: true, statisticsPlayCount: 2 },
              lists: true, capture: true, clear: false },
            { tag: "snapshots kept after saving stopped",
              members: { statisticsPersistenceEnabled: false, statisticsSnapshotRows: [{ label: "Friday" }] },
              lists: false, capture: false, clear: true },
        ]
    }

    function test_statisticsControlsFollowSaving(data) {
        const window = openSettings(Object.assign({ settingsPaneIndex: 9 }, data.members))
        for (const setting of ["statisticsSaveSingers", "statisticsSaveSongs", "statisticsSaveArtists"])
            compare(named(window, "settingsCheck_" + setting).enabled, data.lists, setting)
        compare(named(window, "statisticsCaptureButton").enabled, data.capture)
        compare(named(window, "statisticsClearButton").enabled, data.clear)
    }

    function test_turningSavingOnEnablesTopLists() {
        const window = openSettings({ settingsPaneIndex: 9 })
        const box = named(window, "settingsCheck_statisticsPersistenceEnabled")
        box.forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(operatorState.statisticsPersistenceEnabled)
        verify(named(window, "settingsCheck_statisticsSaveSongs").enabled)
    }

    function test_snapshotLimitStaysInRange() {
        const window = openSettings({ settingsPaneIndex: 9 })
        const spin = named(window, "settingsSpin_statisticsSnapshotLimit")
        compare([spin.from, spin.to], [25, 10000])
        spin.value = 40
        spin.valueModified()
        compare(operatorState.takeRecorded(), ["statisticsSnapshotLimit([40])"])
    }

    function test_buttonsCallTheOwner_data() {
        return [
            { tag: "open", pane: 9, button: "statisticsOpenButton", call: "showStatisticsDialog",
              members: {} },
            { tag: "capture", pane: 9, button: "statisticsCaptureButton", call: "captureStatisticsSnapshotNow",
              members: { statisticsPersistenceEnabled: true, statisticsPlayCount: 1 } },
            { tag: "clear at once", pane: 9, button: "statisticsClearButton", call: "clearStatisticsSnapshots",
              members: { statisticsSnapshotRows: [{ label: "Friday" }] } },
            { tag: "sessions", pane: 11, button: "recoverySessionButton", call: "showSessionDialog",
              members: {} },
        ]
    }

    function test_buttonsCallTheOwner(data) {
        const window = openSettings(Object.assign({ settingsPaneIndex: data.pane }, data.members))
        const button = named(window, data.button)
        verify(button.enabled)
        button.clicked()
        compare(operatorState.takeRecorded(), [data.call])
    }

    function test_recoveryPaneShowsAndWritesTheOwner() {
        const window = openSettings({ settingsPaneIndex: 11 })
        compare(named(window, "recoveryStatusText").text, "Event recovery autosaved")
        operatorState.recoveryStatus = "Session restored"
        compare(named(window, "recoveryStatusText").text, "Session restored")
        const box = named(window, "settingsCheck_automaticallyLoadLastSession")
        box.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(operatorState.takeRecorded(), ["automaticallyLoadLastSession([true])"])
        verify(box.checked)
    }
}
