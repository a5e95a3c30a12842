import QtQuick
import QtTest

// Pictures of the panel in its three deck views and of the music window,
// kept with the test artifacts for review.
MusicCase {
    id: testCase
    name: "MusicPictures"

    function test_panelViews_data() {
        return [
            { tag: "A+B", show: false, a: false, b: false },
            { tag: "A+EQ", show: true, a: true, b: false },
            { tag: "EQ+B", show: true, a: false, b: true },
        ]
    }
    function test_panelViews(data) {
        operatorState.fillerTracks = tracks(12)
        operatorState.fillerDeckAPath = "/music/Track 2.mp3"
        operatorState.fillerDeckATitle = "Track 2"
        operatorState.fillerDeckBTitle = "Track 3"
        operatorState.fillerDeckADurationMilliseconds = 215000
        operatorState.fillerDeckAPositionMilliseconds = 65000
        operatorState.fillerDeckAEqualizerGains = [3, -2, 0, 6, -9]
        operatorState.fillerDeckBEqualizerGains = [-3, 2, 0, -6, 9]
        operatorState.showFillerDeckEqualizer = data.show
        operatorState.fillerDeckAEqualizerVisible = data.a
        operatorState.fillerDeckBEqualizerVisible = data.b
        const panel = createPanel(1000, 420)
        compare(panel.deckViewModeLabel(), data.tag)
        const image = grabImage(panel)
        compare(image.width, 1000)
        image.save(testSupport.artifactDir + "/music-panel-" + data.tag.replace("+", "-") + ".png")
    }

    function test_window() {
        operatorState.fillerTracks = tracks(40)
        operatorState.fillerDeckATitle = "Track 0"
        const panel = createPanel()
        operatorState.fillerDialogVisible = true
        const window = panel.musicWindow
        tryCompare(window, "visible", true)
        wait(50)
        window.width = 1400
        waitForRendering(window.contentItem)
        const image = grabImage(window.contentItem)
        verify(image.width > 0)
        image.save(testSupport.artifactDir + "/music-window.png")
    }
}
