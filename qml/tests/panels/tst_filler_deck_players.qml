import QtQuick
import QtTest
import KoloTestSupport

TestCase {
    id: testCase
    name: "FillerDeckPlayers"
    when: windowShown
    visible: true
    width: 400
    height: 300

    property var operatorState: null
    property var panel: null

    Component {
        id: processorComponent
        QtObject {
            property var calls: []
            signal drained()
            function reset() { calls = calls.concat(["reset"]) }
            function setTransportState(s) { calls = calls.concat(["transport:" + s]) }
            function finishStream() { calls = calls.concat(["finishStream"]) }
            function setSpectralMeterEnabled(on) { calls = calls.concat(["meter:" + on]) }
        }
    }

    Component {
        id: stateComponent
        FakeOperatorState {
            property var recorded: []
            function record(name, args) { recorded = recorded.concat([name + "(" + JSON.stringify(args) + ")"]) }
            function recordedNamed(prefix) { return recorded.filter(r => r.startsWith(prefix)) }

            property string fillerDeckAStatus: "idle"
            property string fillerDeckBStatus: "idle"
            property string fillerDeckAPath: ""
            property string fillerDeckBPath: ""
            property url fillerDeckAMediaUrl: ""
            property url fillerDeckBMediaUrl: ""
            property var fillerDeckAMediaDevice: null
            property var fillerDeckBMediaDevice: null
            property real fillerDeckAGain: 1
            property real fillerDeckBGain: 1
            property real fillerVolume: 1
            property real appVolume: 1
            property real fillerCrossfader: -1
            property string fillerCrossfaderCurve: "linear"
            property real fillerFadeInSeconds: 0
            property real fillerFadeOutSeconds: 0
            property bool showFillerDeckEqualizer: false
            property bool fillerDeckAEqualizerVisible: false
            property bool fillerDeckBEqualizerVisible: false
            property bool fillerDialogVisible: false
            property var fillerAudioPipelineA: null
            property var fillerAudioPipelineB: null
            property var fillerDeckAAudioBufferOutput: null
            property var fillerDeckBAudioBufferOutput: null
            signal fillerMediaSourceChanged(bool deckA)
            signal playbackControlsChanged()

            function setFillerAudioRouteVolume(deckA, v) { record("route", [deckA, Math.round(v * 1000) / 1000]) }
            function updateFillerDeckProgress(deckA, p, d) { record("progress", [deckA]) }
            function completeFillerFadeOut(deckA) { record("completeFadeOut", [deckA]) }
            function finishFillerDeck(deckA) { record("finish", [deckA]) }
            function reportFillerError(deckA, m) { record("error", [deckA, m]) }
        }
    }

    function init() {
        testSupport.takeWarnings()
        operatorState = stateComponent.createObject(testCase)
        operatorState.fillerAudioPipelineA = processorComponent.createObject(testCase)
        operatorState.fillerAudioPipelineB = processorComponent.createObject(testCase)
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/FillerDecksPanel.qml")
        compare(component.status, Component.Ready, component.errorString())
        panel = createTemporaryObject(component, testCase)
        verify(panel !== null)
    }

    function cleanup() {
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function setDeckA(status, path) {
        operatorState.fillerDeckAPath = path
        operatorState.fillerDeckAStatus = status
        operatorState.changed()
    }

    function test_creationLoadsAndSilencesBothDecks() {
        compare(panel.deckAPlayer.objectName, "fillerMediaPlayerA")
        compare(panel.deckBPlayer.objectName, "fillerMediaPlayerB")
        compare(panel.deckAAudio.volume, 0)
        compare(operatorState.fillerAudioPipelineA.calls.slice(0, 3), ["meter:false", "reset", "transport:idle"])
        compare(panel.deckAPlayer.source.toString(), "")
    }

    function test_fades_data() {
        return [
            { tag: "fade-in of 0 s is instant", status: "fadingIn", fadeIn: 0, fadeOut: 0, editing: false, ms: 0 },
            { tag: "fade-in", status: "fadingIn", fadeIn: 0.2505, fadeOut: 0, editing: false, ms: 251 },
            { tag: "fade-out of 0 s lasts a second", status: "fadingOut", fadeIn: 0, fadeOut: 0, editing: false, ms: 1000 },
            { tag: "fade-out", status: "fadingOut", fadeIn: 0, fadeOut: 2.5, editing: false, ms: 2500 },
            { tag: "editing the gain fades in at once", status: "fadingIn", fadeIn: 3, fadeOut: 0, editing: true, ms: 0 },
            { tag: "editing the gain fades out at once", status: "fadingOut", fadeIn: 0, fadeOut: 3, editing: true, ms: 0 },
        ]
    }

    function test_fades(data) {
        operatorState.fillerFadeInSeconds = data.fadeIn
        operatorState.fillerFadeOutSeconds = data.fadeOut
        panel.deckAAudio.volumeEditing = data.editing
        setDeckA("playing", "/m/a.mp3")
        compare(panel.deckAAudio.fadeLevel, 1)
        setDeckA(data.status, "/m/a.mp3")
        compare(panel.deckAAudio.fadeAnimation.duration, data.ms)
        if (data.status === "fadingIn")
            tryCompare(panel.deckAAudio, "fadeLevel", 1, 3000)
        else
            tryCompare(panel.deckAAudio, "fadeLevel", 0, 3000)
    }

    function test_aRepeatedNotificationDoesNotRestartAFade() {
        operatorState.fillerFadeInSeconds = 5
        setDeckA("fadingIn", "/m/a.mp3")
        wait(200)
        const level = panel.deckAAudio.fadeLevel
        verify(level > 0)
        operatorState.changed()
        verify(panel.deckAAudio.fadeLevel >= level)
        setDeckA("fadingIn", "/m/b.mp3")
        verify(panel.deckAAudio.fadeLevel < level)
    }

    function test_fadeOutCompletesAfterItsFloorOfOneSecond() {
        setDeckA("playing", "/m/a.mp3")
        operatorState.recorded = []
        setDeckA("fadingOut", "/m/a.mp3")
        wait(700)
        compare(operatorState.recordedNamed("completeFadeOut"), [])
        tryVerify(() => operatorState.recordedNamed("completeFadeOut").length === 1, 1500)
        compare(operatorState.recordedNamed("completeFadeOut"), ["completeFadeOut([true])"])
    }

    function test_processorSeesPlayingDuringBothFades() {
        const processor = operatorState.fillerAudioPipelineA
        for (const s of ["fadingIn", "fadingOut", "paused", "playing"])
            setDeckA(s, "/m/a.mp3")
        compare(processor.calls.filter(c => c.startsWith("transport:")).slice(-4),
                ["transport:playing", "transport:playing", "transport:paused", "transport:playing"])
    }

    function test_routeVolumeFollowsEveryFactor() {
        setDeckA("playing", "/m/a.mp3")
        operatorState.recorded = []
        operatorState.fillerVolume = 0.5
        operatorState.fillerDeckAGain = 0.5
        operatorState.fillerCrossfader = 0
        compare(operatorState.recordedNamed("route([true"), ["route([true,0.5])", "route([true,0.25])",
                                                             "route([true,0.125])"])
    }

    function test_anEmptyPathLeavesThePlayerStopped() {
        setDeckA("playing", "")
        compare(panel.deckAPlayer.playbackState, 0)
        compare(panel.deckAPlayer.position, 0)
    }

    function test_drainedFinishesOnlyAfterTheEndOfMedia() {
        const processor = operatorState.fillerAudioPipelineA
        processor.drained()
        compare(operatorState.recordedNamed("finish"), [])
        panel.deckAPlayer.reachedEnd = true
        processor.drained()
        compare(operatorState.recordedNamed("finish"), ["finish([true])"])
    }

    function test_progressIsReportedOnlyWhileADeckIsActive() {
        wait(250)
        compare(operatorState.recordedNamed("progress"), [])
        setDeckA("fadingOut", "/m/a.mp3")
        tryVerify(() => operatorState.recordedNamed("progress").length >= 2, 1000)
        compare(operatorState.recordedNamed("progress").slice(0, 2), ["progress([true])", "progress([false])"])
        setDeckA("idle", "/m/a.mp3")
        const count = operatorState.recordedNamed("progress").length
        wait(250)
        compare(operatorState.recordedNamed("progress").length, count)
    }

    function test_meterRunsOnlyWhileTheEqualizerViewIsShown() {
        operatorState.showFillerDeckEqualizer = true
        operatorState.fillerDeckBEqualizerVisible = true
        compare(operatorState.fillerAudioPipelineB.calls.slice(-1), ["meter:true"])
        compare(panel.spectralMeterVisibleA, false)
    }
}
