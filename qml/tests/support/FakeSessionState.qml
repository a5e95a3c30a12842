// A recording operator state for the Session Properties window: the session
// members it reads, and renameSession with the state's normalising and its
// refusal while the recovery files are protected.
import QtQuick

FakeProfilesState {
    id: fake

    property bool sessionDialogVisible: false
    property string sessionCustomName: ""
    property string calculatedName: "Alex \u2014 12/18/26 8:00 PM"
    readonly property string sessionDisplayName: sessionCustomName !== "" ? sessionCustomName : calculatedName
    readonly property int sessionNameMaximumLength: 160
    property string sessionStartText: "Friday, December 18, 2026 8:00:00 PM"
    property string recoveryStatus: "Event recovery autosaved"
    property bool recoveryProtected: false
    property string activeDJVenueName: ""
    property var singerRows: []
    property var queueRows: []
    property var historyRows: []
    property string currentTitle: ""
    property var recoveryArchiveRows: []
    property bool automaticallyLoadLastSession: true
    property bool saveSessionOnQuit: true
    property QtObject library: QtObject {
        property bool indexing: false
    }

    onAutomaticallyLoadLastSessionChanged: record("automaticallyLoadLastSession", [automaticallyLoadLastSession])
    onSaveSessionOnQuitChanged: record("saveSessionOnQuit", [saveSessionOnQuit])

    function showSessionDialog() { record("showSessionDialog", []); sessionDialogVisible = true; changed() }
    function hideSessionDialog() { record("hideSessionDialog", []); sessionDialogVisible = false; changed() }
    function refreshRecoveryArchives() { record("refreshRecoveryArchives", []) }
    function saveEventRecovery() { record("saveEventRecovery", []) }
    function showHistoryDialog() { record("showHistoryDialog", []) }
    function archiveCurrentSessionAndStartFresh() { record("archiveCurrentSessionAndStartFresh", []) }
    function openRecoveryArchivesFolder() { record("openRecoveryArchivesFolder", []) }
    function importLegacySession(path) { record("importLegacySession", [path]); return true }
    function restoreRecoveryArchive(index) {
        record("restoreRecoveryArchive", [index])
        return index >= 0 && index < recoveryArchiveRows.length
    }
    function renameSession(name) {
        record("renameSession", [name])
        if (recoveryProtected)
            return false
        sessionCustomName = name.replace(/\s+/g, " ").trim().slice(0, sessionNameMaximumLength)
        finish(sessionCustomName === "" ? "Session uses the calculated name" : "Session renamed")
        return true
    }
}
