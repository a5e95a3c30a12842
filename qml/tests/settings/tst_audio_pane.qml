import QtQuick
import QtTest

SettingsCase {
    name: "SettingsAudioPane"

    function rows(window) {
        const list = named(window, "audioOutputList")
        const shown = []
        for (let i = 0; i < list.count; ++i) {
            const row = list.itemAtIndex(i)
            shown.push([findNamed(row, "audioOutputTitle").text, findNamed(row, "audioOutputState").text])
        }
        return shown
    }

    function test_devices_data() {
        return [
            { tag: "system default", id: "", combo: 0,
              rows: [["System Default  Selected", "Default"], ["USB Interface", "Ready"]] },
            { tag: "usb", id: "usb", combo: 1,
              rows: [["System Default", "Default"], ["USB Interface  Selected", "Ready"]] },
            { tag: "gone", id: "bt", combo: 2,
              rows: [["System Default", "Default"], ["USB Interface", "Ready"],
                     ["Saved output unavailable  Selected", "Offline"]] },
        ]
    }

    function test_devices(data) {
        const window = openSettings({ settingsPaneIndex: 3, audioOutputDeviceId: data.id })
        compare(named(window, "audioOutputCombo").currentIndex, data.combo)
        compare(rows(window), data.rows)
    }

    function test_dotColours() {
        operatorState.audioOutputDevices = operatorState.audioOutputDevices.concat([
            { id: "hdmi", title: "HDMI", detail: "", connected: false, "default": false }])
        const window = openSettings({ settingsPaneIndex: 3, audioOutputDeviceId: "usb" })
        const list = named(window, "audioOutputList")
        const dots = [0, 1, 2].map(i => String(findNamed(list.itemAtIndex(i), "audioOutputDot").color))
        compare(dots, [String(Qt.color(operatorState.themeTextColor("#18A957"))),
                       String(Qt.color(operatorState.accentColor)),
                       String(Qt.color(operatorState.themeTextColor("#D33F3F")))])
    }

    function test_choosingInEitherPlace() {
        const window = openSettings({ settingsPaneIndex: 3 })
        const combo = named(window, "audioOutputCombo")
        combo.activated(1)
        compare(operatorState.audioOutputDeviceId, "usb")
        compare(combo.currentIndex, 1)
        combo.activated(7)
        compare(operatorState.audioOutputDeviceId, "usb", "an index outside the list does nothing")
        operatorState.takeRecorded()
        const list = named(window, "audioOutputList")
        mouseClick(list.itemAtIndex(1))
        compare(operatorState.audioOutputDeviceId, "usb")
        mouseClick(list.itemAtIndex(0))
        compare(operatorState.audioOutputDeviceId, "")
        compare(combo.currentIndex, 0)
        named(window, "audioRefreshButton").clicked()
        compare(operatorState.takeRecorded(), ["audioOutputDeviceId([\"\"])", "refreshAudioOutputDevices"])
    }
}
