// The song search overlay in a window and the shortcuts dialog, on the
// recording state of their tests, driven by the benchmark.
import QtQuick
import QtQuick.Window
import KoloQtQuick
import "../tests/support"

Item {
    id: scene

    property var operatorState: FakeWorkspaceChromeState {}
    property var window: null
    property var overlay: null
    property var dialog: null
    property int edits: 0

    function load(results) {
        const rows = []
        for (let i = 0; i < results; ++i)
            rows.push(i + " " + "Song title and artist ".repeat(46))
        operatorState.library.catalogue = rows
        window = Qt.createQmlObject('import QtQuick; Window { width: 1200; height: 900; visible: true }', scene)
        overlay = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/SearchOverlay.qml")
            .createObject(window.contentItem, { width: 1200, height: 900 })
        operatorState.shortcutsDialogVisible = true
        dialog = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/ShortcutsDialog.qml").createObject(scene)
    }

    function openSearch() { overlay.openWithText("") }
    function closeSearch() { overlay.closeOverlay() }

    // An accepted key change: the table is rebuilt from new rows.
    function changeKey() {
        edits += 1
        operatorState.setHotkeySequence("jogForward", edits % 2 === 0 ? "Ctrl+J" : "Ctrl+K")
    }
}
