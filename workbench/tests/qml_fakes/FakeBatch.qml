// Recording stand-in of the batch session.
import QtQuick

QtObject {
    signal changed()
    signal selectionChanged()

    property bool busy: false
    property bool reviewed: false
    property bool confirmationPending: false
    property int readyCount: 0
    property string status: ""
    property var rows: []
    property var selectedPaths: []
    property var calls: []

    function record(name, args) {
        calls = calls.concat([{ "name": name, "args": args || [] }])
    }
    function callsNamed(name) {
        return calls.filter(call => call.name === name)
    }
    function setPending(pending) {
        confirmationPending = pending
        changed()
    }

    function review(allLoaded, operations) { record("review", [allLoaded, operations]) }
    function selectAll() { record("selectAll") }
    function invalidate() {
        record("invalidate")
        rows = []
        reviewed = false
    }
    function requestApply() { record("requestApply") }
    function confirmApply() {
        record("confirmApply")
        setPending(false)
    }
    function cancelConfirmation() {
        record("cancelConfirmation")
        setPending(false)
    }
    function cancel() { record("cancel") }
}
