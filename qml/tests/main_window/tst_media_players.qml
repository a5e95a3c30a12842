import QtQuick
import QtMultimedia
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowMediaPlayers"

    function players(window) {
        return { karaoke: named(window, "karaokeMediaPlayer"), soundboard: named(window, "soundboardMediaPlayer") }
    }

    function pipelineCalls() {
        return operatorState.takeMediaCalls().filter(function(c) { return c.indexOf("pipeline.setTransportState") !== 0 })
    }

    function test_creationHandsThePlayerToTheTapAndSetsTheRouteVolumeOnce() {
        const window = createMainWindow({ effectiveMusicVolume: 0.6 })
        const karaoke = players(window).karaoke
        verify(operatorState.mainAudioBufferOutput.attached === karaoke)
        compare(operatorState.routeVolumes[0], 0.6)
        compare(karaoke.qtPlaybackAudio.volume, 0, "the player's own sound stays silent")
    }

    function test_endOfMediaFinishesTheStreamOnlyWhilePlaying_data() {
        return [
            { tag: "playing", status: "playing", reached: true, calls: ["pipeline.finishStream"] },
            { tag: "paused", status: "paused", reached: false, calls: [] },
            { tag: "stopped", status: "stopped", reached: false, calls: [] }
        ]
    }

    function test_endOfMediaFinishesTheStreamOnlyWhilePlaying(data) {
        const karaoke = players(createMainWindow({ playbackStatus: data.status })).karaoke
        operatorState.takeMediaCalls()
        karaoke.handleMediaStatus(MediaPlayer.EndOfMedia)
        compare(karaoke.reachedEnd, data.reached)
        compare(pipelineCalls(), data.calls)
    }

    function test_aSongAtItsEndIsRestartedOnlyByAFreshPlayRequest() {
        const karaoke = players(createMainWindow({ currentPath: "/songs/a.mp4", playbackStatus: "playing" })).karaoke
        karaoke.handleMediaStatus(MediaPlayer.EndOfMedia)
        operatorState.playbackControlsChanged()
        operatorState.playbackControlsChanged()
        verify(karaoke.reachedEnd, "a stale playing never clears the end")
        verify(karaoke.playbackState !== MediaPlayer.PlayingState)
        operatorState.playbackStatus = "paused"
        operatorState.playbackControlsChanged()
        verify(karaoke.reachedEnd)
        operatorState.playbackStatus = "playing"
        operatorState.playbackControlsChanged()
        verify(!karaoke.reachedEnd)
        compare(karaoke.lastRequestedState, "playing")
    }

    function test_drainClosesThePerformanceOnlyAfterTheEnd() {
        const karaoke = players(createMainWindow({ playbackStatus: "playing" })).karaoke
        operatorState.takeMediaCalls()
        operatorState.mainAudioPipeline.drained()
        compare(pipelineCalls(), [], "a drain without the end is ignored")
        karaoke.handleMediaStatus(MediaPlayer.EndOfMedia)
        operatorState.mainAudioPipeline.drained()
        compare(pipelineCalls(), ["pipeline.finishStream", "finishCurrentPlayback"])
    }

    function test_recoveryTarget_data() {
        return [
            { tag: "beyond the duration", requested: 90000, duration: 60000, target: 60000 },
            { tag: "unknown duration", requested: 90000, duration: 0, target: 90000 },
            { tag: "negative duration", requested: 90000, duration: -1, target: 90000 },
            { tag: "fraction cut off", requested: 1234.9, duration: 60000, target: 1234 }
        ]
    }

    function test_recoveryTarget(data) {
        const karaoke = players(createMainWindow()).karaoke
        compare(karaoke.recoveryTarget(data.requested, data.duration), data.target)
    }

    function test_aRestoreWaitsUntilTheMediaAllowsASeek() {
        const karaoke = players(createMainWindow({ playbackPositionMilliseconds: 42000 })).karaoke
        compare(karaoke.pendingRecoveryPosition, 42000, "kept from creation: nothing is loaded")
        operatorState.restorePlaybackPositionRequested(9000)
        compare(karaoke.pendingRecoveryPosition, 9000)
        verify(!karaoke.presentationAdvancing(), "the clock waits for the seek")
    }

    function test_seekRequestClearsTheEndAndResetsThePipeline() {
        const karaoke = players(createMainWindow({ playbackStatus: "playing" })).karaoke
        karaoke.handleMediaStatus(MediaPlayer.EndOfMedia)
        operatorState.takeMediaCalls()
        operatorState.seekRequested(5000)
        verify(!karaoke.reachedEnd)
        compare(pipelineCalls(), ["pipeline.reset"])
    }

    function test_playerErrorsAreForwarded_data() {
        return [
            { tag: "no error", code: MediaPlayer.NoError, text: "x", calls: [] },
            { tag: "empty text", code: MediaPlayer.ResourceError, text: "", calls: ["reportPlaybackError()"] },
            { tag: "format", code: MediaPlayer.FormatError, text: "bad", calls: ["reportPlaybackError(bad)"] }
        ]
    }

    function test_playerErrorsAreForwarded(data) {
        const karaoke = players(createMainWindow()).karaoke
        operatorState.takeMediaCalls()
        karaoke.handleError(data.code, data.text)
        compare(pipelineCalls(), data.calls)
    }

    function test_routeVolumeFollowsAtOnceUnlessCrossfadingWhilePlaying_data() {
        return [
            { tag: "no crossfade", crossfade: false, status: "playing", immediate: true },
            { tag: "crossfade while paused", crossfade: true, status: "paused", immediate: true },
            { tag: "crossfade while playing", crossfade: true, status: "playing", immediate: false }
        ]
    }

    function test_routeVolumeFollowsAtOnceUnlessCrossfadingWhilePlaying(data) {
        createMainWindow({ crossfadeEnabled: data.crossfade, playbackStatus: data.status, effectiveMusicVolume: 0.2 })
        operatorState.effectiveMusicVolume = 1
        const last = function() { return operatorState.routeVolumes[operatorState.routeVolumes.length - 1] }
        compare(last() === 1, data.immediate)
        tryCompare(operatorState, "effectiveMusicVolume", 1)
        tryVerify(function() { return last() === 1 }, 500)
    }

    function test_soundboardPlaysEachClipFromMemoryOnce() {
        const soundboard = players(createMainWindow()).soundboard
        operatorState.soundboard.mediaDevice = testSupport.memoryDevice("clip")
        operatorState.soundboard.mediaUrl = "memory:/clip-a.wav"
        operatorState.changed()
        operatorState.changed()
        compare(soundboard.loadedSoundboardUrl, "memory:/clip-a.wav")
        operatorState.soundboard.mediaUrl = "memory:/clip-b.wav"
        operatorState.changed()
        compare(soundboard.loadedSoundboardUrl, "memory:/clip-b.wav")
        operatorState.soundboard.mediaDevice = null
        operatorState.soundboard.mediaUrl = "memory:/clip-c.wav"
        operatorState.changed()
        compare(soundboard.loadedSoundboardUrl, "", "a clip without its device is not played")
    }

    function test_soundboardEndsAndReportsThroughTheSoundboard() {
        const soundboard = players(createMainWindow()).soundboard
        operatorState.takeMediaCalls()
        soundboard.handleMediaStatus(MediaPlayer.EndOfMedia)
        soundboard.handleError(MediaPlayer.NoError, "")
        soundboard.handleError(MediaPlayer.ResourceError, "gone")
        compare(pipelineCalls(), ["soundboard.finishClip", "soundboard.reportError(gone)"])
    }

    function test_selfCheckRunsLoadNoMedia() {
        testSupport.setUiSmokeMode(true)
        operatorState = null
        const window = createMainWindow({ currentPath: "/songs/a.mp4", currentMediaUrl: "memory:/a.mp4",
                                          currentMediaDevice: testSupport.memoryDevice("song") })
        operatorState.soundboard.mediaDevice = testSupport.memoryDevice("clip")
        operatorState.soundboard.mediaUrl = "memory:/clip.wav"
        operatorState.currentMediaSourceChanged()
        operatorState.changed()
        const both = players(window)
        compare(String(both.karaoke.source), "")
        compare(String(both.soundboard.source), "")
        testSupport.setUiSmokeMode(false)
    }
}
