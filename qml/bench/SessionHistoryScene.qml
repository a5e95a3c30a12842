// The Session History window on the recording state of its tests: 500
// sessions and a 5,000-row log of the selected one. A search sets the text
// and the match rows at once, as the operator state publishes them.
import QtQuick
import "../tests/support"

Item {
    id: scene

    property var operatorState: FakeAdminState {}
    property var window: null
    property var matchSets: ({})

    function load() {
        const sessions = []
        for (let i = 0; i < 500; ++i)
            sessions.push({ name: "Session " + i, summary: (i % 40) + " singers", sessionDate: "2026-01-01",
                            sourceIndex: i, singerCount: i % 40, performedCount: i % 90, failedCount: 0 })
        const actions = []
        const few = []
        const many = []
        for (let i = 0; i < 5000; ++i) {
            const singer = i % 5 < 2 ? "Lonely Nelly " + i : "Singer " + i
            actions.push({ when: "9:" + (i % 60) + " PM", event: ["Added", "Queued", "Performed", "Failed"][i % 4],
                           singer: singer, title: "Song & Dance " + i, artist: "Band " + (i % 50), duration: "3:10" })
            if (i % 5 < 2)
                many.push(i)
            if (i % 500 === 7)
                few.push(i)
        }
        matchSets = { few: few, many: many }
        operatorState.auditSessionRows = sessions
        operatorState.auditActionRows = actions
        operatorState.auditAdminVisible = true
        window = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/AuditAdminPanel.qml")
            .createObject(null, { width: 1600, height: 1000 })
    }

    // `kind` is "few" (ten matches) or "many" (2,000); `text` differs per call.
    function search(kind, text) {
        operatorState.auditSessionSearchText = text
        operatorState.auditReportMatchRows = matchSets[kind].slice()
    }

    function markers() {
        let count = 0
        function walk(item) {
            if (item.objectName === "reportMarker")
                ++count
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(window.contentItem)
        return count
    }
}
