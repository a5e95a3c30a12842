import QtQuick
import QtTest
import KoloQtQuick

ToolWindowCase {
    name: "RecordingDialog"

    function openRecording(members) {
        for (const key in members || {})
            operatorState.recording[key] = members[key]
        return openWindow("RecordingDialog.qml", function(state) { state.recording.showDialog() })
    }

    function device(ordinal, name, extra) {
        const track = { id: "in" + ordinal, name: name, kind: "deviceInput", sourceKind: "microphoneOrLineInput",
                        default: false, trackOrdinal: ordinal, minimumSampleRate: 44100, maximumSampleRate: 48000,
                        minimumChannelCount: 1, maximumChannelCount: 2, recordable: true }
        for (const key in extra || {})
            track[key] = extra[key]
        return track
    }

    function source(ordinal, name) {
        return { id: "src" + ordinal, name: name, kind: "appAudioSource", sourceKind: "karaokeMix",
                 trackOrdinal: ordinal, minimumSampleRate: 48000, maximumSampleRate: 48000, maximumChannelCount: 2,
                 recordable: true, foundationOnly: false }
    }

    function test_windowAndItsWidthCap() {
        const window = openRecording()
        compare(window.objectName, "recordingWindow")
        compare(window.title, "Kolo Recording")
        compare(KoloThemeLibrary.labelPixelSize, 13)
        compare(window.maximumAutoWidth, 1316)
        compare(window.maximumAutoHeight, 0)
        mouseClick(named(window, "dialogCloseButton"))
        verify(!window.visible)
        compare(operatorState.takeRecorded(), ["recording.hideDialog"])
    }

    function test_armedState_data() {
        return [
            { tag: "ready", armed: false, text: "Start Recording", state: "Ready", call: "recording.start" },
            { tag: "armed", armed: true, text: "Stop Recording", state: "Armed", call: "recording.stop" },
        ]
    }

    function test_armedState(data) {
        const window = openRecording({ armed: data.armed })
        const button = named(window, "recordingStartStop")
        compare(button.text, data.text)
        compare(button.prominent, !data.armed)
        compare(button.destructive, data.armed)
        compare(named(window, "recordingStateText").text, data.state)
        compare(String(named(window, "recordingIndicator").color),
                String(Qt.color(data.armed ? operatorState.playbackHotColor : operatorState.borderColor)))
        mouseClick(button)
        compare(operatorState.takeRecorded(), [data.call])
    }

    function test_actionButtonsAndFolderChooser() {
        const window = openRecording()
        compare(named(window, "recordingDestination").text, "/home/kj/Music/Kolo Recordings")
        mouseClick(named(window, "recordingOpenFolder"))
        mouseClick(named(window, "recordingPreview"))
        mouseClick(named(window, "recordingResetFolder"))
        compare(operatorState.takeRecorded(), ["recording.openDestinationFolder", "recording.openPreview",
                                               "recording.resetDestinationFolder"])
        compare(window.folderDialog.title, "Choose Recording Folder")
        mouseClick(named(window, "recordingChooseFolder"))
        verify(window.folderDialog.visible)
        window.folderDialog.selectedFolder = "file:///tmp"
        window.folderDialog.accepted()
        window.folderDialog.close()
        compare(operatorState.takeRecorded(), ['recording.setDestinationFolderUrl(["file:///tmp"])'])
        operatorState.recording.status = "Recording folder must be an absolute path"
        compare(named(window, "recordingStatus").text, "Recording folder must be an absolute path")
    }

    function test_formatIndex_data() {
        return [
            { tag: "known", format: "flac", index: 1 },
            { tag: "unknown falls back to the first", format: "ogg", index: 0 },
        ]
    }

    function test_formatIndex(data) {
        const window = openRecording({ defaultFormat: data.format })
        compare(window.formatBox.currentIndex, data.index)
        compare(operatorState.takeRecorded(), [], "showing a format sets none")
        window.formatBox.activated(data.index)
        compare(operatorState.takeRecorded(),
                ['recording.setDefaultFormat(["' + operatorState.recording.formatOptions[data.index].id + '"])'],
                "the current entry is passed on too")
        compare(window.optionIndex([], "flac"), 0)
    }

    function test_emptyFormatOptions() {
        const window = openRecording({ formatOptions: [] })
        window.formatBox.activated(0)
        compare(operatorState.takeRecorded(), [])
    }

    function test_checkBoxesCallTheirSetters_data() {
        return [
            { tag: "split", name: "recordingSplitTracks", property: "splitTracks", setter: "setSplitTracks" },
            { tag: "inputs", name: "recordingDeviceInputs", property: "includeDeviceInputs",
              setter: "setIncludeDeviceInputs" },
            { tag: "sources", name: "recordingAppSources", property: "includeAppSources",
              setter: "setIncludeAppSources" },
            { tag: "auto start", name: "recordingStartWithPlayback", property: "autoStartWithPerformance",
              setter: "setAutoStartWithPerformance" },
            { tag: "open folder", name: "recordingOpenFolderAfterStop", property: "openFolderAfterStop",
              setter: "setOpenFolderAfterStop" },
        ]
    }

    function test_checkBoxesCallTheirSetters(data) {
        const window = openRecording()
        const box = named(window, data.name)
        const before = operatorState.recording[data.property]
        compare(box.checked, before)
        box.forceActiveFocus()
        box.toggle()
        box.toggled()
        compare(operatorState.takeRecorded(), ["recording." + data.setter + "([" + !before + "])"])
    }

    function test_trackRows() {
        const window = openRecording({
            capabilities: { deviceTracks: [device(0, "USB Mic", { default: true }), device(9, "Line In")],
                            sourceTracks: [source(99, "Main <b>mix</b>")] } })
        const list = named(window, "recordingTrackList")
        compare(list.count, 3)
        const expected = [["01", "USB Mic", "Default"], ["10", "Line In", "Input"], ["100", "Main <b>mix</b>", "App"]]
        for (let i = 0; i < expected.length; ++i) {
            compare(named(window, "recordingTrackNumber" + i).text, expected[i][0])
            compare(named(window, "recordingTrackName" + i).text, expected[i][1])
            compare(named(window, "recordingTrackName" + i).textFormat, Text.PlainText)
            compare(named(window, "recordingTrackTag" + i).text, expected[i][2])
        }
        compare(named(window, "recordingTrackDetail0").text, "microphoneOrLineInput  44100-48000 Hz  2 ch")
    }

    function test_trackListHeight_data() {
        return [
            { tag: "no track lists", capabilities: {}, count: 0, height: 124 },
            { tag: "sources only", capabilities: { sourceTracks: [source(2, "A"), source(3, "B")] }, count: 2,
              first: "03" },
            { tag: "many devices", capabilities: { deviceTracks: Array.from({ length: 40 },
                                                                            (_, i) => device(i, "In " + i)) },
              count: 40, height: 280 },
        ]
    }

    function test_trackListHeight(data) {
        const window = openRecording({ capabilities: data.capabilities })
        const list = named(window, "recordingTrackList")
        compare(list.count, data.count)
        if (data.height !== undefined)
            compare(list.height, data.height)
        else
            verify(list.height >= 124 && list.height <= 280)
        if (data.first !== undefined)
            compare(named(window, "recordingTrackNumber0").text, data.first)
    }
}
