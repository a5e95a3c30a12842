// The library window on the recording state of its tests, with pages the
// benchmark publishes.
import QtQuick
import "../tests/support"

Item {
    id: scene

    property var operatorState: FakeLibraryState {}
    property var window: null
    property int generation: 0

    function page(count) {
        ++generation
        const rows = []
        for (let i = 0; i < count; ++i)
            rows.push({ id: generation * 100000 + i, number: i + 1, title: "Song " + i, artist: "Artist " + i,
                        format: i % 3 === 0 ? "MP4" : "MP3", provider: i % 7 === 0 ? "SBI" : "",
                        preflight: i % 5 === 0 ? "Ready" : "", filename: "song" + i + ".mp3",
                        path: "/songs/song" + i + ".mp3" })
        return rows
    }

    function load() {
        operatorState.library.searchDebounceMilliseconds = 50
        operatorState.library.dialogVisible = true
        window = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/LibraryDialog.qml")
            .createObject(null, { width: 1200, height: 800 })
    }

    function publish(count) {
        operatorState.library.rows = page(count)
        operatorState.changed()
    }

    function searchCount() {
        return operatorState.takeRecorded().filter(function(call) { return call.startsWith("searchPage") }).length
    }

    function rowItems() {
        const list = window.resultsList
        let count = 0
        for (let i = 0; i < list.count; ++i)
            if (list.itemAtIndex(i) !== null)
                ++count
        return count
    }
}
