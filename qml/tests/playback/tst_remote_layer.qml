import QtQuick
import QtTest

PlaybackTestCase {
    name: "RemoteRequestsLayer"

    function remoteSurface(rows) {
        operatorState.remoteQueueRequestRows = rows
        operatorState.remoteRequestsVisible = true
        return createSurface()
    }

    // The list lays its rows out on the next polish.
    function rowsOf(surface) {
        const list = named(surface, "remoteRequestList")
        const collect = function() {
            return findAll(list, function(node) { return node.objectName === "remoteRequestRow" })
                .sort(function(a, b) { return a.y - b.y })
        }
        tryVerify(function() { return collect().length === operatorState.remoteQueueRequestRows.length }, 1000)
        waitForRendering(list)
        return collect()
    }

    function test_empty_list() {
        const surface = remoteSurface([])
        verify(named(surface, "remoteRequestsEmptyText").visible)
        operatorState.remoteQueueRequestRows = [{ state: "pending", singer: "ann", title: "Song" }]
        verify(!named(surface, "remoteRequestsEmptyText").visible)
    }

    function test_row_looks_data() {
        return [
            { tag: "pending addable", row: { state: "pending", canAdd: true }, badge: "Waiting", add: true, deny: true,
              word: false, strip: 4, fill: "#8a6414" },
            { tag: "pending not addable", row: { state: "pending", canAdd: false }, badge: "Waiting", add: false,
              deny: true, word: false, strip: 4, fill: "#8a6414" },
            { tag: "queued", row: { state: "queued" }, badge: "Queued", add: false, deny: false, word: "QUEUED",
              strip: 2, fill: "#197a45" },
            { tag: "denied", row: { state: "denied" }, badge: "Denied", add: false, deny: false, word: "DENIED",
              strip: 2, fill: "#8f2c35" },
            { tag: "failed", row: { state: "failed" }, badge: "Issue", add: false, deny: true, word: false, strip: 2,
              fill: "#8f2c35" },
            { tag: "other", row: { state: "held" }, badge: "Waiting", add: false, deny: false, word: "HELD", strip: 2,
              fill: "#8a6414" },
            { tag: "no keys", row: {}, badge: "Waiting", add: false, deny: false, word: "", strip: 2, fill: "#8a6414" }
        ]
    }
    function test_row_looks(data) {
        const surface = remoteSurface([data.row])
        const row = rowsOf(surface)[0]
        const badge = named(row, "remoteStateBadge")
        compare(badge.label, data.badge)
        sameColor(badge.color, data.fill)
        compare(named(row, "remoteAddButton").visible, data.add, "Add")
        compare(named(row, "remoteDenyButton").visible, data.deny, "Deny")
        const word = named(row, "remoteStateWord")
        compare(word.visible, data.word !== false, "state word")
        if (data.word !== false)
            compare(word.text, data.word)
        compare(named(row, "remoteStateStrip").width, data.strip)
    }

    function test_row_texts_data() {
        return [
            { tag: "empty singer", row: { state: "pending", singer: "" }, letter: "?", duration: "Unknown" },
            { tag: "lower-case singer", row: { state: "pending", singer: "ann", duration: "3:30" }, letter: "A",
              duration: "3:30" }
        ]
    }
    function test_row_texts(data) {
        const row = rowsOf(remoteSurface([data.row]))[0]
        compare(named(row, "remoteAvatarLetter").text, data.letter)
        compare(named(row, "remoteRequestDuration").text, data.duration)
    }

    function test_regular_badge() {
        const surface = remoteSurface([{ state: "pending", venueRegular: true }, { state: "pending" }])
        const rows = rowsOf(surface)
        verify(named(rows[0], "regularBadge").visible)
        verify(!named(rows[1], "regularBadge").visible)
        verify(named(rows[1], "remoteStateBadge").x < named(rows[0], "remoteStateBadge").x)
    }

    function test_columns_line_up_whatever_the_state() {
        const rows = rowsOf(remoteSurface([{ state: "pending", canAdd: true, duration: "4:29" },
                                           { state: "queued", duration: "4:09" }, { state: "failed" }]))
        const durations = rows.map(function(row) {
            const label = named(row, "remoteRequestDuration")
            return label.mapToItem(row, 0, 0).x
        })
        compare(durations[1], durations[0])
        compare(durations[2], durations[0])
    }

    function test_long_titles_grow_the_row() {
        const longTitle = "A very long requested song title that keeps going ".repeat(6)
        const surface = remoteSurface([{ state: "pending", title: "Short" }, { state: "pending", title: longTitle }])
        const rows = rowsOf(surface)
        compare(rows[0].height, 62)
        verify(rows[1].height > 62, "grew to " + rows[1].height)
        compare(named(rows[1], "remoteRequestTitle").text, longTitle, "nothing is cut")
    }

    function test_actions_pass_the_row_index() {
        const surface = remoteSurface([{ state: "queued" }, { state: "pending", canAdd: true }, { state: "failed" }])
        const rows = rowsOf(surface)
        clickCentre(named(rows[1], "remoteAddButton"))
        clickCentre(named(rows[1], "remoteDenyButton"))
        clickCentre(named(rows[2], "remoteDenyButton"))
        compare(operatorState.takeRecorded(), ["acceptRemoteQueueRequest(1)", "denyRemoteQueueRequest(1)",
                                               "denyRemoteQueueRequest(2)"])
    }
}
