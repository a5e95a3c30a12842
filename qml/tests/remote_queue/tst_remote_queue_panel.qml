import QtQuick
import QtQuick.Controls
import QtTest

RemoteCase {
    id: testCase
    name: "RemoteQueuePanel"

    function request(state, extra) {
        const row = { state: state, singer: "Al", requestedBy: "192.168.1.20", createdAt: "12/18/26 9:05 PM",
                      title: "Song", artist: "Band", message: "" }
        for (const field in extra || {})
            row[field] = extra[field]
        return row
    }

    readonly property var fixtureRows: [
        request("pending", { message: "Waiting for DJ" }),
        request("failed", { artist: "", message: "Song is not in the library" }),
        request("queued", { singer: "<b>Bo</b>", title: "<img src=x>", artist: "<i>Cy</i>", message: "Added to the queue" }),
        request("denied")
    ]

    function openPanel(rows) {
        operatorState.remoteQueueRequestRows = rows === undefined ? fixtureRows : rows
        const panel = create("RemoteQueuePanel.qml")
        tryCompare(panel, "visible", true)
        waitForRendering(panel.contentItem)
        operatorState.takeRecorded()
        return panel
    }

    function test_rows_data() {
        return [
            { tag: "pending", row: 0, state: "PENDING", dot: "#d29922", border: true, retry: false,
              song: "Song - Band", message: "Waiting for DJ" },
            { tag: "failed without artist", row: 1, state: "FAILED", dot: "#d95c5c", border: true, retry: true,
              song: "Song", message: "Song is not in the library" },
            { tag: "queued, markup stays text", row: 2, state: "QUEUED", dot: "#4cbf78", border: false, retry: false,
              song: "<img src=x> - <i>Cy</i>", message: "Added to the queue", singer: "<b>Bo</b>" },
            { tag: "denied without message", row: 3, state: "DENIED", dot: "#4cbf78", border: false, retry: false,
              song: "Song - Band", message: "" }
        ]
    }

    function test_rows(data) {
        const panel = openPanel()
        const list = named(panel, "remotePolishList")
        list.currentIndex = -1
        const row = named(panel, "remoteRequestRow" + data.row)
        compare(named(row, "requestState").text, data.state)
        verify(Qt.colorEqual(named(row, "requestStateDot").color, data.dot))
        compare(row.showBorder, data.border, "border while idle")
        compare(named(row, "remoteRequestRetry" + data.row).visible, data.retry)
        compare(named(row, "requestSong").text, data.song)
        compare(named(row, "requestMessage").visible, data.message !== "")
        compare(named(row, "requestMessage").text, data.message)
        compare(named(row, "requestSinger").text, data.singer || "Al")
        compare(named(row, "requestedBy").text, "192.168.1.20")
        for (const name of ["requestState", "requestSinger", "requestedBy", "requestCreatedAt", "requestSong",
                            "requestMessage"])
            compare(named(row, name).textFormat, Text.PlainText, name + " comes from a phone")
        compare(named(row, "remoteRequestActions" + data.row).helpText, "Actions for request from " + (data.singer || "Al"))
        list.currentIndex = data.row
        verify(row.showBorder, "a current row has a border")
    }

    function test_retryAndDismiss() {
        const panel = openPanel()
        mouseClick(named(panel, "remoteRequestRetry1"))
        compare(operatorState.takeRecorded(), ["retryRemoteQueueRequest[1]"])

        const menu = named(panel, "remoteRequestMenu3")
        mouseClick(named(panel, "remoteRequestActions3"))
        tryCompare(menu, "opened", true)
        compare(panel.activeRequestMenu, menu)
        verify(panel.childDialogOpen)
        compare(named(panel, "remotePolishList").currentIndex, 3, "the row becomes current")
        const button = named(panel, "remoteRequestActions3")
        compare(menu.parent, button)
        compare(menu.y, button.height, "just below the button (kept inside the window sideways)")
        named(panel, "remoteRequestDismiss3").triggered()
        compare(operatorState.takeRecorded(), ["removeRemoteQueueRequest[3]"])
    }

    function test_escapeClosesTheMenuFirst() {
        const panel = openPanel()
        operatorState.focusedWindow = panel
        const menu = named(panel, "remoteRequestMenu0")
        named(panel, "remoteRequestRow0").openActions()
        tryCompare(menu, "opened", true)
        panel.dismissRequested()
        tryCompare(menu, "visible", false)
        compare(panel.activeRequestMenu, null)
        verify(!panel.childDialogOpen)
        compare(operatorState.takeRecorded(), [], "the window stays")
        panel.dismissRequested()
        compare(operatorState.takeRecorded(), ["hideRemoteQueue"])
        tryCompare(panel, "visible", false)
    }

    function test_hidingClosesTheMenu() {
        const panel = openPanel()
        const menu = named(panel, "remoteRequestMenu1")
        named(panel, "remoteRequestRow1").openActions()
        tryCompare(menu, "opened", true)
        operatorState.hideRemoteQueue()
        tryCompare(menu, "visible", false)
        compare(panel.activeRequestMenu, null)
    }

    function test_menuKeys_data() {
        return [
            { tag: "menu key", key: Qt.Key_Menu, modifiers: Qt.NoModifier, current: 2, opens: true },
            { tag: "shift f10", key: Qt.Key_F10, modifiers: Qt.ShiftModifier, current: 1, opens: true },
            { tag: "plain f10", key: Qt.Key_F10, modifiers: Qt.NoModifier, current: 1, opens: false },
            { tag: "no current row", key: Qt.Key_Menu, modifiers: Qt.NoModifier, current: -1, opens: false }
        ]
    }

    function test_menuKeys(data) {
        const panel = openPanel()
        const list = named(panel, "remotePolishList")
        list.currentIndex = data.current
        list.forceActiveFocus()
        keyClick(data.key, data.modifiers)
        if (data.opens) {
            tryCompare(named(panel, "remoteRequestMenu" + data.current), "opened", true)
            panel.activeRequestMenu.close()
        } else {
            wait(20)
            compare(panel.activeRequestMenu, null)
        }
    }

    function test_serverControls() {
        const panel = openPanel()
        const button = named(panel, "remoteServerButton")
        compare(button.text, "Start")
        compare(button.helpText, "Start the remote song-request server.")
        compare(named(panel, "remoteEnabledLabel").text, "Disabled")
        compare(named(panel, "remoteServerMaterial").materialLayer, "base")
        mouseClick(button)
        compare(operatorState.takeRecorded(), ["startRemoteQueue", "remoteQueueEnabled[true]"])
        compare(button.text, "Stop")
        compare(named(panel, "remoteEnabledLabel").text, "Enabled")
        verify(named(panel, "remoteEnabledBox").checked)
        compare(named(panel, "remoteServerMaterial").materialLayer, "active")
        compare(named(panel, "remoteServerMaterial").motionResponse, "live")

        mouseClick(named(panel, "remoteEnabledBox"))
        compare(operatorState.takeRecorded(), ["remoteQueueEnabled[false]"])
        compare(button.text, "Start")

        operatorState.remoteQueuePort = 8080
        operatorState.settingsPaneIndex = 3
        operatorState.takeRecorded()
        mouseClick(named(panel, "remoteSharingButton"))
        mouseClick(named(panel, "remoteManageButton"))
        compare(operatorState.takeRecorded(), ["showSettingsDialog[10]", "showRemoteSingerManagement"])
    }

    function test_portThatCannotOpen() {
        const panel = openPanel()
        operatorState.listenFailure = "The address is protected"
        const box = named(panel, "remoteEnabledBox")
        mouseClick(box)
        verify(!box.checked, "the box stays unticked")
        compare(named(panel, "remoteServerButton").text, "Start")
        compare(named(panel, "remoteQueueStatusText").text, "Remote queue server failed: The address is protected")
        operatorState.listenFailure = ""
        operatorState.remoteQueueEnabled = true
        verify(box.checked, "and follows the server afterwards")
    }

    function test_portBox() {
        const panel = openPanel()
        const box = named(panel, "remotePortBox")
        compare([box.from, box.to, box.value], [1, 65535, 8080])
        compare(box.textFromValue(65535), "65535", "no group separator")
        box.forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(operatorState.takeRecorded(), ["remoteQueuePort[8081]"])
        operatorState.remoteQueuePort = 65535
        operatorState.takeRecorded()
        keyClick(Qt.Key_Up)
        compare(box.value, 65535)
        compare(operatorState.takeRecorded(), [], "no port above 65535")
        operatorState.remoteQueuePort = 9000
        compare(box.value, 9000, "follows the state after an edit")
    }

    function test_clear() {
        const panel = openPanel()
        mouseClick(named(panel, "remoteClearButton"))
        compare(operatorState.takeRecorded(), ["clearRemoteQueueRequests"])
        compare(named(panel, "remotePolishList").count, 0)
        compare(operatorState.status, "Remote queue request log cleared")
    }

    function test_fullLog() {
        const rows = []
        for (let i = 0; i < 250; ++i)
            rows.push(request(i % 4 === 1 ? "failed" : "queued", { singer: "Singer " + i, title: "x".repeat(i % 7 === 0 ? 400 : 5) }))
        const panel = openPanel(rows)
        const list = named(panel, "remotePolishList")
        compare(list.count, 250)
        verify(named(panel, "remoteRequestRow0").height > 50, "a long title wraps and the row grows")
        verify(findNamed(panel, "remoteRequestRow200") === null, "rows far out of view are not built")
        list.forceActiveFocus()
        list.currentIndex = 0
        keyClick(Qt.Key_End)
        compare(list.currentIndex, 249)
        tryVerify(function() { return findNamed(panel, "remoteRequestRow249") !== null })
    }
}
