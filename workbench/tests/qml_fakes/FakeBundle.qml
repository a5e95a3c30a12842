// Recording stand-in of the bundle session, in the role of the active editor too.
import QtQuick

FakeEditor {
    signal opened()
    signal operationFinished(string kind, bool ok)

    property bool loaded: false
    property bool busy: false
    property string fileName: ""
    property string filePath: ""
    property string status: ""
    property var tracks: []
    property bool previewReady: false
    property bool playing: false
    property double volume: 0.65

    function open(url) { record("open", [String(url)]) }
    function close() {
        record("close")
        loaded = false
        edited = false
    }
    function cancel() { record("cancel") }
    function saveCopy(url) { record("saveCopy", [url]) }
    function report(text) {
        record("report", [text])
        status = text
    }
    function togglePlayback() { record("togglePlayback") }
    function stop() { record("stop") }
    function scrubOutput(position) { record("scrubOutput", [position]) }
}
