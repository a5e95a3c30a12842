import QtQuick
import QtQuick.Controls
import QtTest
import KoloSonmill
import "../qml_fakes"
import "../qml_fakes/find.js" as Find

Item {
    id: stage
    width: 1200
    height: 400

    FakeDocument { id: fakeDocument }
    FakeEditor { id: fakeEditor }

    Component {
        id: panelComponent
        PlaybackPanel { width: 1000; document: fakeDocument; editor: fakeEditor; fixedFont: "Monospace" }
    }

    TestCase {
        name: "PlaybackPanel"
        when: windowShown

        property var panel: null

        function init() {
            fakeDocument.loaded = true
            fakeDocument.busy = false
            fakeDocument.fileName = "song.mp3"
            fakeDocument.fields = { "title": "Old Title" }
            fakeDocument.settings = {}
            fakeDocument.position = 0
            fakeDocument.duration = 200000
            fakeDocument.playing = false
            fakeDocument.spectrumAvailable = false
            fakeDocument.bands = []
            fakeDocument.calls = []
            fakeEditor.calls = []
            panel = createTemporaryObject(panelComponent, stage)
            testSupport.takeWarnings()
        }

        function cleanup() {
            compare(testSupport.takeWarnings(), [], "QML warnings")
        }

        function named(name) {
            return Find.named(panel, name)
        }

        function test_time_label_data() {
            return [
                { tag: "negative", ms: -1, text: "--:--" },
                { tag: "zero", ms: 0, text: "0:00" },
                { tag: "just under a minute", ms: 59999, text: "0:59" },
                { tag: "a minute", ms: 61000, text: "1:01" },
                { tag: "ten minutes", ms: 600000, text: "10:00" },
                { tag: "under an hour", ms: 3599999, text: "59:59" },
                { tag: "an hour", ms: 3600000, text: "1:00:00" },
                { tag: "hour minute second", ms: 3661500, text: "1:01:01" },
                { tag: "ten hours", ms: 36000000, text: "10:00:00" },
            ]
        }

        function test_time_label(data) {
            compare(panel.timeLabel(data.ms), data.text)
        }

        function test_no_file_open() {
            fakeDocument.loaded = false
            fakeDocument.fileName = ""
            fakeDocument.fields = {}
            fakeDocument.duration = 0
            compare(named("playbackTitle").text, "Open a track to begin")
            compare(named("playbackArtist").text, "Audio metadata and audio preparation")
            compare(named("playbackState").text, "No track")
            compare(named("audioLength").text, "--:--")
            verify(!named("openFolderButton").enabled)
            verify(!named("transportButton").enabled)
            verify(!named("stopButton").enabled)
            verify(!named("jogSlider").enabled)
            compare(named("jogSlider").to, 1)
            verify(!named("playbackDetailsMiniPanel").visible)
        }

        function test_loaded_file_without_tags() {
            fakeDocument.fields = {}
            compare(named("playbackTitle").text, "song.mp3")
            compare(named("playbackArtist").text, "Unknown artist")
        }

        function test_state_line_data() {
            return [
                { tag: "error wins", error: "Broken", loading: true, playing: true, text: "Playback error" },
                { tag: "loading", error: "", loading: true, playing: true, text: "Loading…" },
                { tag: "playing", error: "", loading: false, playing: true, text: "● Playing" },
                { tag: "stopped", error: "", loading: false, playing: false, text: "● Stopped" },
            ]
        }

        function test_state_line(data) {
            fakeDocument.playbackError = data.error
            fakeDocument.playbackLoading = data.loading
            fakeDocument.playing = data.playing
            compare(named("playbackState").text, data.text)
            compare(named("playbackErrorLine").visible, data.error !== "")
            verify(Qt.colorEqual(named("playbackState").color, data.error !== "" ? Theme.error : Theme.secondary))
            fakeDocument.playbackError = ""
            fakeDocument.playbackLoading = false
            fakeDocument.playing = false
        }

        function test_transport_goes_through_the_editor() {
            mouseClick(named("transportButton"))
            mouseClick(named("stopButton"))
            compare(fakeEditor.calls.map(call => call.name), ["togglePlayback", "stop"])
            compare(fakeDocument.callsNamed("togglePlayback").length, 0)
        }

        function test_drag_seeks_only_on_release() {
            fakeDocument.position = 10000
            const jog = named("jogSlider")
            const y = jog.height / 2
            mousePress(jog, jog.leftPadding + jog.availableWidth * 0.05, y)
            verify(jog.dragging)
            mouseMove(jog, jog.leftPadding + jog.availableWidth * 0.5, y)
            fakeDocument.position = 12000
            compare(named("playbackClockTime").text, "0:12")
            compare(named("elapsedTime").text, panel.timeLabel(jog.value))
            verify(jog.value > 90000)
            compare(fakeDocument.callsNamed("seek").length, 0)
            mouseRelease(jog, jog.leftPadding + jog.availableWidth * 0.5, y)
            compare(fakeDocument.callsNamed("seek").length, 1)
            verify(!jog.dragging)
        }

        function test_document_change_ends_a_drag_without_seeking() {
            const jog = named("jogSlider")
            mousePress(jog, jog.width / 2, jog.height / 2)
            verify(jog.dragging)
            fakeDocument.documentChanged()
            verify(!jog.dragging)
            mouseRelease(jog, jog.width / 2, jog.height / 2)
            compare(fakeDocument.callsNamed("seek").length, 0)
        }

        function test_keyboard_seeks_at_once() {
            const jog = named("jogSlider")
            jog.forceActiveFocus()
            keyClick(Qt.Key_Right)
            compare(fakeDocument.callsNamed("seek").map(call => call.args[0]), [1000])
        }

        function test_widths_data() {
            return [
                { tag: "900", width: 900, clock: true, meter: true, volume: 145 },
                { tag: "899", width: 899, clock: true, meter: false, volume: 145 },
                { tag: "850", width: 850, clock: true, meter: false, volume: 145 },
                { tag: "849", width: 849, clock: false, meter: false, volume: 86 },
            ]
        }

        function test_widths(data) {
            panel.width = data.width
            compare(named("playbackClock").visible, data.clock)
            compare(named("spectrumMeter").visible, data.meter)
            tryCompare(named("volumeSlider"), "width", data.volume)
        }

        function test_reduced_motion_hides_the_meter() {
            fakeDocument.settings = { "reducedMotion": true, "showSpectrum": true }
            verify(!named("spectrumMeter").visible)
        }

        function test_spectrum_segments_data() {
            return [
                { tag: "below a twelfth", level: 0.08, lit: 0 },
                { tag: "half", level: 0.5, lit: 6 },
                { tag: "almost full", level: 0.99, lit: 11 },
                { tag: "full", level: 1.0, lit: 12 },
            ]
        }

        function test_spectrum_segments(data) {
            fakeDocument.playing = true
            fakeDocument.spectrumAvailable = true
            fakeDocument.bands = [data.level]
            const meter = named("spectrumMeter")
            const bright = Find.all(meter, item => item.height === 3 && item.opacity > 0.5)
            compare(bright.length, data.lit)
            fakeDocument.playing = false
            compare(Find.all(meter, item => item.height === 3 && item.opacity > 0.5).length, 0)
        }

        function test_volume_tool_tip_reads_percent() {
            const volume = named("volumeSlider")
            compare(volume.percent, "25%")
            compare(volume.Accessible.description, "25%")
        }
    }
}
