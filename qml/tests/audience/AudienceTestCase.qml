// The playback test frame on the audience fake, with the window made and
// shown the way the operator window does it.
import QtQuick
import "../playback"
import "../support"

PlaybackTestCase {
    id: audienceCase

    Component { id: audienceFake; FakeAudienceState {} }

    function init() {
        testSupport.takeWarnings()
        operatorState = audienceFake.createObject(audienceCase)
    }

    function createWindow(properties) {
        const window = create("AudienceWindow.qml", properties || {})
        window.transientParent = null
        return window
    }

    function showWindow(window) {
        operatorState.showAudience()
        tryVerify(function() { return window.visible && window.active }, 3000, "audience window shown")
        tryVerify(function() { return named(window.contentItem, "audienceRoot").activeFocus }, 3000, "root focused")
    }

    // A song on stage: playing, titled, with the given extra state.
    function perform(state) {
        Object.assign(operatorState, { playbackStatus: "playing", audiencePerformanceActive: true,
                                       currentTitle: "Song", currentPath: "/m/song.mp3",
                                       audienceNowPlayingLine: "Ann - Song" }, state || {})
    }
}
