// A recording operator state for the main window's chrome (toast, status
// strip, transport bar, help windows): the members they read, with the
// real state's defaults, and operations that log their calls.
import QtQuick
import KoloTestSupport

FakeOperatorState {
    id: fake

    property var recorded: []

    function record(name, args) {
        recorded = recorded.concat([args === undefined ? name : name + "(" + JSON.stringify(args) + ")"])
    }

    function takeRecorded() {
        const taken = recorded
        recorded = []
        return taken
    }

    // Toasts: the text first, then the serial, as one raise.
    property string toastMessage: ""
    property int toastSerial: 0
    function raiseToast(text) {
        const trimmed = String(text).trim()
        if (trimmed === "")
            return
        toastMessage = trimmed
        toastSerial += 1
    }

    // Rotation summary and the app volume bar.
    property var singers: []
    property var queue: []
    property string rotationQueueDurationText: "00:00:00"
    property real appVolume: 1
    property real effectiveMusicVolume: 1
    property real fillerVolume: 1
    property real fillerDeckAGain: 1
    property real fillerDeckBGain: 1
    property QtObject mainAudioPipeline: QtObject { property real peakAmplitude: 0 }
    property QtObject fillerAudioPipelineA: QtObject { property real peakAmplitude: 0 }
    property QtObject fillerAudioPipelineB: QtObject { property real peakAmplitude: 0 }

    // Transport.
    property string currentTitle: ""
    property string currentSinger: ""
    property string currentPath: ""
    property string playbackStatus: "stopped"
    property real playbackPositionMilliseconds: 0
    property real playbackDurationMilliseconds: 0
    property string primaryPlaybackButtonTitle: "Load next"
    property string toolbarCommandLabelMode: "both"
    property bool showRemainingTime: false
    property int jogSeconds: 5
    property real musicVolume: 0.5
    function seekPlayback(position) { record("seekPlayback", position) }
    function jogPlayback(seconds) { record("jogPlayback", seconds) }
    function previousPerformance() { record("previousPerformance") }
    function activatePrimaryPlaybackControl() { record("activatePrimaryPlaybackControl") }
    function playPause() { record("playPause") }
    function nextPerformance() { record("nextPerformance") }

    // Help window: the settings pane it opens.
    property int settingsPaneIndex: 0
    property bool settingsDialogVisible: false
    function showSettingsDialog() {
        record("showSettingsDialog", settingsPaneIndex)
        settingsDialogVisible = true
    }
}
