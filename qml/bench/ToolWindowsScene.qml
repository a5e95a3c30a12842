// The soundboard and media preflight windows on the recording state of their
// tests, with clip sets and problem lists the benchmark publishes.
import QtQuick
import "../tests/support"

Item {
    id: scene

    property var operatorState: FakeToolWindowsState {}
    property var window: null
    property int generation: 0

    function loadSoundboard() {
        operatorState.soundboard.load([{ name: "Bench", clips: [] }])
        operatorState.soundboard.dialogVisible = true
        window = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/SoundboardDialog.qml")
            .createObject(null, { width: 1200, height: 800 })
    }

    function loadPreflight() {
        operatorState.library.preflightIssuesVisible = true
        window = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/MediaPreflightDialog.qml")
            .createObject(null, { width: 1000, height: 700 })
    }

    function publishClips(count) {
        ++generation
        const names = []
        const paths = []
        for (let i = 0; i < count; ++i) {
            names.push((i % 9 === 0 ? "Long applause and cheering clip " : "Clip ") + generation + "-" + i)
            paths.push("/sounds/clip" + i + ".mp3")
        }
        operatorState.soundboard.replaceClips(names, paths)
    }

    function renameClip(index) {
        ++generation
        const names = operatorState.soundboard.clips.slice()
        names[index] = "Renamed " + generation
        operatorState.soundboard.replaceClips(names, operatorState.soundboard.paths.slice())
        return window.clipGrid.grid.tileHeight
    }

    function publishIssues(count) {
        ++generation
        const rows = []
        for (let i = 0; i < count; ++i)
            rows.push({ issue: i % 3 === 0 ? "Missing CDG" : "Unreadable media", title: "Song " + generation + "-" + i,
                        artist: i % 2 ? "Artist " + i : "", detail: i % 4 === 0 ? "Header is truncated" : "",
                        mediaPath: "/media/song" + i + ".mp3", cdgPath: "/media/song" + i + ".cdg" })
        operatorState.library.preflightIssueRows = rows
    }

    function scrollIssues(step) {
        const list = window.issueList
        list.contentY = Math.min(list.contentHeight - list.height, list.contentY + step)
    }
}
