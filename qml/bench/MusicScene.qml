// The music panel on the recording state of its tests, with a playlist the
// benchmark sizes, and its window opened on demand.
import QtQuick
import QtQuick.Window
import "../tests/music"

Item {
    id: scene

    property var operatorState: FakeMusicState {}
    property var window: null
    property var panel: null

    function load(trackCount) {
        window = Qt.createQmlObject('import QtQuick; Window { width: 1200; height: 600; visible: true }', scene)
        const tracks = []
        for (let i = 0; i < trackCount; ++i)
            tracks.push("/music/Artist " + (i % 97) + " - Track " + i + ".mp3")
        operatorState.fillerTracks = tracks
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/FillerDecksPanel.qml")
        panel = component.createObject(window.contentItem, { width: 1200, height: 600 })
    }
    function progressTick(tick) {
        operatorState.fillerDeckAStatus = "playing"
        operatorState.fillerDeckAPositionMilliseconds = tick * 100
        operatorState.fillerDeckADurationMilliseconds = 240000
    }
}
