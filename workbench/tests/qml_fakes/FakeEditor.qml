// Recording stand-in of the audio editor.
import QtQuick

QtObject {
    property bool ready: false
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
}
