// The expanded playback focal surface on the recording state of its tests,
// playing a two-singer song whose highlight and meters the benchmark moves.
import QtQuick
import QtQuick.Window
import "../tests/support"

Item {
    id: scene

    property var operatorState: FakePlaybackState {
        playbackStatus: "playing"
        currentTitle: "Bench Song"
        currentSinger: "Ann"
        currentPath: "/bench/song.mp3"
        playbackDurationMilliseconds: 200000
        lyricCues: [{ text: "la", voice: "Ann", startMs: 0, hasEnd: false, endMs: 0, words: [] }]
        lyricPresentation: projection
    }
    readonly property QtObject projection: QtObject {
        property var rows: []
        property var voiceNames: ["Ann", "Bob"]
        property string selectionKey: ""
        property real sourceTime: 0
    }
    property var window: null
    property var surface: null
    property int tick: 0

    function lyricRow(text, voice, end, upcoming) {
        return { text: text, voice: voice, upcoming: upcoming, highlight: { start: 0, end: end } }
    }

    function load() {
        window = Qt.createQmlObject('import QtQuick; Window { width: 1200; height: 560; visible: true }', scene)
        surface = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/playback/PlaybackFocalSurface.qml")
            .createObject(window.contentItem, { width: 1200, height: 560, expanded: true })
        highlightTick()
    }

    // One lyric frame: the sung line's highlight grows by a character.
    function highlightTick() {
        ++tick
        const line = "Every word of this line is sung in turn by the singer"
        projection.rows = [lyricRow(line, "Ann", tick % line.length, false),
                           lyricRow("And this is the line that comes next", "Bob", 0, true)]
        operatorState.presentationPositionMilliseconds = tick * 33
    }

    // One meter frame: the output peak and every band level move.
    function meterTick() {
        ++tick
        operatorState.mainAudioPipeline.peakAmplitude = 0.2 + 0.6 * Math.abs(Math.sin(tick / 5))
        const levels = []
        for (let i = 0; i < 15; ++i)
            levels.push(Math.abs(Math.sin((tick + i) / 4)))
        operatorState.equalizerMeterLevels = levels
    }

    function showEqualizer() { operatorState.showEqualizer() }
}
