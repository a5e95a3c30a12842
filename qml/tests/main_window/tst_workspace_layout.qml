import QtQuick
import QtTest
import "../../main_window/workspace_layout.js" as WorkspaceLayout

MainWindowCase {
    id: testCase
    name: "MainWindowWorkspaceLayout"

    function near(actual, expected, what) {
        verify(Math.abs(actual - expected) < 0.01, what + ": " + actual + " is not " + expected)
    }

    function test_columnWidths_data() {
        return [
            { tag: "1280 window", a: 1244, fs: 0.36, fq: 0.22, qmin: 200, widths: [424, 200, 620] },
            { tag: "1920 window", a: 1884, fs: 0.36, fq: 0.22, qmin: 200, widths: [678.24, 414.48, 791.28] },
            { tag: "320 drawer", a: 924, fs: 0.36, fq: 0.22, qmin: 200, widths: [202.4, 176, 545.6] },
            { tag: "exactly the minimum", a: 1050, fs: 0.36, fq: 0.22, qmin: 200, widths: [230, 200, 620] },
            { tag: "fractions 0.8", a: 1884, fs: 0.8, fq: 0.8, qmin: 200, widths: [1064, 200, 620] },
            { tag: "fractions 0.05", a: 1884, fs: 0.05, fq: 0.05, qmin: 200, widths: [230, 200, 1454] },
            { tag: "wide queue header", a: 1244, fs: 0.36, fq: 0.22, qmin: 260, widths: [364, 260, 620] },
            { tag: "wide header raises the narrow threshold", a: 1100, fs: 0.36, fq: 0.22, qmin: 260,
              widths: [230 * 1100 / 1110, 260 * 1100 / 1110, 620 * 1100 / 1110] },
            { tag: "drawers take everything", a: 1, fs: 0.36, fq: 0.22, qmin: 200, widths: [230 / 1050, 200 / 1050, 1] },
            { tag: "not a number", a: NaN, fs: 0.36, fq: 0.22, qmin: 200, widths: [230 / 1050, 200 / 1050, 1] }
        ]
    }

    function test_columnWidths(data) {
        const w = WorkspaceLayout.columnWidths(data.a, data.fs, data.fq, 230, data.qmin, 620)
        near(w.singer, data.widths[0], "singer")
        near(w.queue, data.widths[1], "queue")
        near(w.playback, data.widths[2], "playback")
    }

    function test_dividerFractions_data() {
        return [
            { tag: "first, far left", first: true, delta: -5000, singer: 230 / 1244 },
            { tag: "first, far right", first: true, delta: 5000, singer: (424 + 200 - 200) / 1244 },
            { tag: "first, 50 left", first: true, delta: -50, singer: 374 / 1244 },
            { tag: "second, far left", first: false, delta: -5000, queue: 200 / 1244 },
            { tag: "second, far right", first: false, delta: 5000, queue: 1 - 424 / 1244 - 620 / 1244 },
            { tag: "second, 10 right", first: false, delta: 10, queue: 200 / 1244 }
        ]
    }

    // From the 1280 px split (424, 200, 620): the pair keeps its sum, the
    // playback column its minimum.
    function test_dividerFractions(data) {
        const a = 1244
        const fs = 424 / a
        const fq = 200 / a
        if (data.first) {
            const singer = WorkspaceLayout.firstDividerSingerFraction(a, fs, fq, data.delta, 230, 200)
            near(singer * a, data.singer * a, "singer")
            near((fs + fq - singer) * a + singer * a, 624, "pair")
        } else {
            near(WorkspaceLayout.secondDividerQueueFraction(a, fs, fq, data.delta, 200, 620) * a, data.queue * a, "queue")
        }
    }

    function test_playbackStackHeights_data() {
        return [
            { tag: "both revealed", stack: 700, k: 300, m: 200, kr: true, mr: true, heights: [372.96, 319.04] },
            { tag: "playback collapsed", stack: 700, k: 300, m: 200, kr: false, mr: true, heights: [38, 654] },
            { tag: "both collapsed", stack: 700, k: 300, m: 200, kr: false, mr: false, heights: [38, 38] },
            { tag: "minimums overflow", stack: 308, k: 300, m: 200, kr: true, mr: true, heights: [180, 120] },
            { tag: "zero and NaN heights", stack: 700, k: 0, m: NaN, kr: true, mr: true, heights: [38 + 616 * 0.38, 38 + 616 * 0.62] },
            { tag: "no stack", stack: 0, k: 300, m: 200, kr: true, mr: true, heights: [0, 0] }
        ]
    }

    function test_playbackStackHeights(data) {
        const kmin = WorkspaceLayout.panelMinimum(data.kr, data.k, 38)
        const mmin = WorkspaceLayout.panelMinimum(data.mr, data.m, 38)
        const weight = (data.kr ? 0.38 : 0) + (data.mr ? 0.62 : 0)
        near(WorkspaceLayout.stackHeight(data.stack, 8, kmin, mmin, data.kr, 0.38, 0.38, weight), data.heights[0], "playback")
        near(WorkspaceLayout.stackHeight(data.stack, 8, kmin, mmin, data.mr, 0.24 + 0.38, 0.38, weight), data.heights[1], "music")
    }

    function test_hotbarKeyWidth_data() {
        return [
            { tag: "12 keys fit", width: 1170, count: 12, key: (1170 - 88) / 12 },
            { tag: "too narrow", width: 600, count: 12, key: 88 },
            { tag: "no entries", width: 1170, count: 0, key: 1170 },
            { tag: "40 entries", width: 1170, count: 40, key: 88 }
        ]
    }

    function test_hotbarKeyWidth(data) {
        near(WorkspaceLayout.hotbarKeyWidth(data.width, 8, data.count), data.key, "key")
    }

    Component {
        id: fieldComponent
        TextInput { width: 100; height: 20 }
    }

    function sizedWindow(width, members) {
        const window = createMainWindow(members)
        window.showNormal()
        window.width = width
        window.height = 800
        tryCompare(window.contentItem, "width", width)
        return window
    }

    function test_columnsFollowTheWindow_data() {
        return [ { tag: "1280", width: 1280 }, { tag: "1920", width: 1920 }, { tag: "minimum", width: 1180 },
                 { tag: "4K", width: 3840 } ]
    }

    // The queue panel's header width takes part in the queue minimum.
    function test_columnsFollowTheWindow(data) {
        const window = sizedWindow(data.width)
        const viewport = named(window, "workspaceViewport")
        compare(viewport.width, data.width - 20)
        compare(viewport.contentWidth, viewport.width)
        compare(viewport.contentHeight, viewport.height)
        const queueMinimum = Math.max(200, named(window, "queuePanel").minimumHeaderWidth)
        const w = WorkspaceLayout.columnWidths(data.width - 20 - 16, 0.36, 0.22, 230, queueMinimum, 620)
        const panels = [["singersPanel", w.singer], ["queuePanel", w.queue], ["playbackPanel", w.playback],
                        ["fillerPanel", w.playback]]
        for (let i = 0; i < panels.length; ++i) {
            const panel = named(window, panels[i][0])
            verify(Math.abs(panel.width - panels[i][1]) <= 1, panels[i][0] + " " + panel.width + " " + panels[i][1])
            const corner = panel.mapToItem(viewport, panel.width, panel.height)
            verify(corner.x <= viewport.width + 1 && corner.y <= viewport.height + 1, panels[i][0] + " inside the viewport")
        }
    }

    function test_aDragWritesTwoFractionsPerMoveAndPersistsOnce() {
        const window = sizedWindow(1920)
        const divider = named(window, "firstColumnDivider")
        const playbackWidth = named(window, "playbackPanel").width
        operatorState.fractionWrites = 0
        operatorState.takeRecorded()
        mousePress(divider, 4, 100)
        mouseMove(divider, -6, 100, -1, Qt.LeftButton)
        mouseMove(divider, -46, 100, -1, Qt.LeftButton)
        mouseRelease(divider, -46, 100)
        compare(operatorState.fractionWrites, 4)
        compare(operatorState.takeRecorded().filter(function(c) { return c === "persistShellLayout" }).length, 1)
        verify(Math.abs(named(window, "singersPanel").width - 628.24) <= 1, "the singers give up 50")
        compare(named(window, "playbackPanel").width, playbackWidth, "the playback column holds still")
    }

    function test_aNarrowWindowIgnoresDividerMoves() {
        const window = sizedWindow(1280)
        named(window, "venueSingerDrawer").open = true
        tryCompare(named(window, "venueSingerDrawer"), "width", 320)
        const divider = named(window, "secondColumnDivider")
        operatorState.fractionWrites = 0
        mousePress(divider, 4, 100)
        mouseMove(divider, 60, 100, -1, Qt.LeftButton)
        mouseRelease(divider, 60, 100)
        compare(operatorState.fractionWrites, 0)
    }

    function test_workspaceKeys_data() {
        return [
            { tag: "letter with a singer", key: Qt.Key_A, text: "a", modifiers: Qt.NoModifier, singer: 0, search: "a" },
            { tag: "keypad digit", key: Qt.Key_5, text: "5", modifiers: Qt.KeypadModifier, singer: 0, search: "5" },
            { tag: "space with a singer", key: Qt.Key_Space, text: " ", modifiers: Qt.NoModifier, singer: 0, search: "" },
            { tag: "letter without a singer", key: Qt.Key_A, text: "a", modifiers: Qt.NoModifier, singer: -1, search: null },
            { tag: "shifted letter", key: Qt.Key_A, text: "A", modifiers: Qt.ControlModifier, singer: 0, search: null },
            { tag: "punctuation", key: Qt.Key_Comma, text: ",", modifiers: Qt.NoModifier, singer: 0, search: null }
        ]
    }

    function test_workspaceKeys(data) {
        const window = createMainWindow({ selectedSingerIndex: data.singer, singerRows: [{}, {}, {}] })
        // Space belongs to the playback key otherwise.
        operatorState.hotkeys = ({})
        named(window, "operatorWorkspace").forceActiveFocus()
        const event = { key: data.key, text: data.text, modifiers: data.modifiers, accepted: false }
        window.handleWorkspaceKey(event)
        const overlay = named(window, "searchOverlay")
        compare(overlay.visible, data.search !== null)
        compare(event.accepted, data.search !== null || data.key === Qt.Key_Space)
        if (data.search !== null)
            compare(named(window, "quickSongSearchField").text, data.search)
    }

    function test_spaceWithoutASingerIsSwallowed() {
        const window = createMainWindow({ selectedSingerIndex: -1 })
        const event = { key: Qt.Key_Space, text: " ", modifiers: Qt.NoModifier, accepted: false }
        window.handleWorkspaceKey(event)
        verify(event.accepted)
        verify(!named(window, "searchOverlay").visible)
    }

    function test_escapeResetsTapTempoEvenWhileTyping() {
        const window = createMainWindow({ effectsTapOverrideActive: true })
        const field = createTemporaryObject(fieldComponent, window.contentItem)
        field.forceActiveFocus()
        const event = { key: Qt.Key_Escape, text: "", modifiers: Qt.NoModifier, accepted: false }
        operatorState.takeRecorded()
        window.handleWorkspaceKey(event)
        verify(event.accepted)
        compare(operatorState.takeRecorded(), ["resetEffectsTapTempo"])
    }

    function test_keysBelongToAFocusedField() {
        const window = createMainWindow({ selectedSingerIndex: 0, singerRows: [{}, {}] })
        const field = createTemporaryObject(fieldComponent, window.contentItem)
        field.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_Home)
        compare(field.text, "a")
        verify(!named(window, "searchOverlay").visible)
    }

    function test_hotbarKeysShareTheRow() {
        const rows = []
        for (let i = 1; i <= 12; ++i)
            rows.push({ id: i === 1 ? "openSearch" : "key" + i, label: "F" + i })
        const window = sizedWindow(1280, { functionKeyHotbarVisible: true, functionKeyHotbarRows: rows })
        const key = named(window, "hotbarAction_openSearch")
        near(key.width, (1170 - 88) / 12, "key width")
        compare(named(window, "hotbarClose").width, 66)
        mouseClick(key)
        verify(named(window, "searchOverlay").visible, "a key runs its action")
    }

    function test_tonightBarHostClosesOnceTheSessionIsReadyWithoutAds() {
        const window = createMainWindow({ sessionReadyConfirmed: false })
        const host = named(window, "tonightBar")
        verify(host.height > 0)
        operatorState.sessionReadyConfirmed = true
        verify(host.height > 0, "it slides rather than jumps")
        tryCompare(host, "height", 0, 1000)
        operatorState.upcomingAudienceAdSlots = [{ "at": 1 }]
        tryVerify(function() { return host.height > 40 }, 1000)
    }
}
