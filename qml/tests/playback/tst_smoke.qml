import QtQuick
import QtTest

PlaybackTestCase {
    name: "PlaybackSmoke"

    function test_panel_and_surface_load_cleanly() {
        const panel = create("PlaybackPanel.qml", { width: 1000, height: 600 })
        verify(named(panel, "playbackHeader"))
        operatorState.showEqualizer()
        wait(20)
        operatorState.showRemoteRequests()
        wait(20)
    }
}
