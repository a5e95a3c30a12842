// The profile, venue and session windows on the recording state of their
// tests, opened with as many rows as the benchmark asks for.
import QtQuick
import "../tests/support"

Item {
    id: scene

    property var operatorState: FakeSessionState {}
    property var window: null

    function create(file) {
        if (window)
            window.destroy()
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/" + file)
        window = component.createObject(scene)
        return window
    }

    function openProfiles(count) {
        const names = ["Default"]
        for (let i = 1; i < count; ++i)
            names.push((i % 3 === 0 ? "*" : "") + "DJ " + i)
        operatorState.profilesDialogVisible = false
        operatorState.setProfiles(names)
        create("DJProfilesDialog.qml")
        operatorState.showProfilesDialog()
    }

    function openVenues(count) {
        const names = []
        for (let i = 0; i < count; ++i)
            names.push("Venue " + i)
        operatorState.selectedDJProfileId = "id-DJ 1"
        operatorState.setProfiles(["Default", "DJ 1"])
        operatorState.setVenues(names, 0)
        create("DJVenuesDialog.qml").showVenues()
    }

    function openSession(count) {
        const rows = []
        for (let i = 0; i < count; ++i)
            rows.push({ played: "8:" + (i % 60) + " PM", singer: "Singer " + i, artist: "Artist " + i, title: "Song " + i })
        operatorState.sessionDialogVisible = false
        operatorState.historyRows = rows
        create("SessionManagementDialog.qml")
        operatorState.showSessionDialog()
    }
}
