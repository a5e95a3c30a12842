// A recording operator state for the remote queue panel, the remote singer
// dialog and the venue singer drawer: the members they read, and operations
// that log their calls and report a change as the real ones do.
import QtQuick
import KoloTestSupport

FakeOperatorState {
    id: fake

    property var recorded: []

    function record(name, args) {
        recorded = recorded.concat([args === undefined ? name : name + JSON.stringify(args)])
    }

    function takeRecorded() {
        const taken = recorded
        recorded = []
        return taken
    }

    function report(status) {
        fake.status = status
        fake.changed()
    }

    property string status: ""
    property int settingsPaneIndex: 0
    property string activeDJVenueName: ""

    // Request server and request rows.
    property bool remoteQueueVisible: true
    property bool remoteQueueEnabled: false
    property int remoteQueuePort: 8080
    property string remoteQueueStatus: "Remote queue server stopped"
    property var remoteQueueRequestRows: []
    // When set, the server cannot listen.
    property string listenFailure: ""

    onRemoteQueueEnabledChanged: {
        record("remoteQueueEnabled", [remoteQueueEnabled])
        if (remoteQueueEnabled && listenFailure !== "") {
            remoteQueueEnabled = false
            remoteQueueStatus = "Remote queue server failed: " + listenFailure
            report(remoteQueueStatus)
        }
    }
    onRemoteQueuePortChanged: record("remoteQueuePort", [remoteQueuePort])

    function showRemoteQueue() { remoteQueueVisible = true; record("showRemoteQueue"); report("Remote Queue visible") }
    function hideRemoteQueue() { remoteQueueVisible = false; record("hideRemoteQueue"); report("Remote Queue hidden") }
    function startRemoteQueue() { record("startRemoteQueue"); remoteQueueEnabled = true }
    function stopRemoteQueue() { record("stopRemoteQueue"); remoteQueueEnabled = false }
    function showSettingsDialog() { record("showSettingsDialog", [settingsPaneIndex]) }
    function clearRemoteQueueRequests() {
        record("clearRemoteQueueRequests")
        remoteQueueRequestRows = []
        report("Remote queue request log cleared")
    }
    function removeRemoteQueueRequest(index) { record("removeRemoteQueueRequest", [index]) }
    function retryRemoteQueueRequest(index) { record("retryRemoteQueueRequest", [index]) }

    // Singer logins.
    property bool remoteSingerManagementVisible: false
    property string remoteSingerManagementFocusKey: ""
    property var remoteSingerRows: []

    function showRemoteSingerManagement() {
        record("showRemoteSingerManagement")
        remoteSingerManagementVisible = true
        report("Remote singers visible")
    }
    function showRemoteSingerManagementForSinger(name) {
        record("showRemoteSingerManagementForSinger", [name])
        remoteSingerManagementFocusKey = String(name).trim().toLowerCase()
        remoteSingerManagementVisible = true
        report("Remote singer visible: " + name)
    }
    function hideRemoteSingerManagement() {
        record("hideRemoteSingerManagement")
        remoteSingerManagementVisible = false
        remoteSingerManagementFocusKey = ""
        report("Remote singers hidden")
    }
    function clearRemoteSingerManagementFocus() { remoteSingerManagementFocusKey = "" }
    function resetRemoteSingerCode(index, code, confirmation) {
        record("resetRemoteSingerCode", [index, code, confirmation])
        report("Use a 6 digit code")
    }
    function setRemoteSingerTags(index, tags) {
        record("setRemoteSingerTags", [index, tags])
        report("Updated singer tags")
    }
    function setRemoteSingerVenueRegular(index, regular) {
        record("setRemoteSingerVenueRegular", [index, regular])
        report("Could not update venue regular")
    }
    function deleteRemoteSinger(index) {
        record("deleteRemoteSinger", [index])
        const rows = remoteSingerRows.slice()
        rows.splice(index, 1)
        remoteSingerRows = rows
        report("Remote singer deleted")
    }
}
