// Recording stand-in of the audio editor.
import QtQuick

QtObject {
    property bool ready: false
    property bool edited: false
    property bool canUndo: false
    property bool canRedo: false
    property bool canCopy: false
    property bool canPaste: false
    property double outputDuration: 0
    property double timelinePosition: 0
    property var calls: []

    function record(name, args) {
        calls = calls.concat([{ "name": name, "args": args || [] }])
    }
    function callsNamed(name) {
        return calls.filter(call => call.name === name)
    }

    function togglePlayback() { record("togglePlayback") }
    function stop() { record("stop") }
    function discardEdits() { record("discardEdits") }
    function prepare() { record("prepare") }

    function undo() { record("undo") }
    function redo() { record("redo") }
    function cut() { record("cut") }
    function copySelection() { record("copySelection") }
    function paste() { record("paste") }
    function select(start, end) { record("select", [start, end]) }
    function trim() { record("trim") }
    function removeSelection() { record("removeSelection") }
    function previewSelection() { record("previewSelection") }
    function exportTo(url) { record("exportTo", [url]) }
    function reset() { record("reset") }
}
