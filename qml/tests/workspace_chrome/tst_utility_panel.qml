import QtQuick
import QtTest
import KoloQtQuick

WorkspaceChromeCase {
    id: testCase
    name: "CompactUtilityPanel"

    property var panel: null

    function button(text) {
        return findItem(panel, function(node) { return node.text === text && node.clicked !== undefined && node.visible })
    }
    function grid() { return findItem(panel, function(node) { return node.cellWidth !== undefined }) }
    function history() {
        return findItem(panel, function(node) { return node.highlightFollowsCurrentItem !== undefined && node.cellWidth === undefined })
    }
    function expandButton() { return button("\u231C\u231F") }

    function historyRows(count) {
        const rows = []
        for (let i = 0; i < count; ++i)
            rows.push({ singer: "Singer " + i, artist: i === 1 ? "" : "Artist " + i, title: "Title " + i, played: "9:0" + i + " PM" })
        return rows
    }

    function init() {
        resetState()
        operatorState.soundboard.clips = ["Airhorn", "Applause", "Drumroll", "Rimshot", "Crickets"]
        operatorState.historyRows = historyRows(3)
        panel = createChrome("CompactUtilityPanel.qml", { width: 720, height: 320 })
        waitForRendering(panel)
        operatorState.takeRecorded()
    }

    // Each step: a control, then the page, the expansion and the calls it made.
    function test_pageSwitching() {
        const steps = [
            { act: "Effects", page: "effects", full: false, calls: [] },
            { act: "expand", page: "effects", full: true, calls: [] },
            { act: "Effects", page: "effects", full: true, calls: [] },
            { act: "showHistory", page: "history", full: true, calls: ["soundboard.stop"] },
            { act: "showHistory", page: "soundboard", full: true, calls: [] },
            { act: "Soundboard", page: "soundboard", full: false, calls: [] },
            { act: "expand", page: "soundboard", full: false, calls: ["soundboard.showDialog"] },
            { act: "History", page: "history", full: false, calls: ["soundboard.stop"] },
            { act: "expand", page: "history", full: false, calls: ["showHistoryDialog"] }
        ]
        for (const step of steps) {
            if (step.act === "showHistory")
                panel.showHistory()
            else if (step.act === "expand")
                mouseClick(expandButton())
            else
                mouseClick(button(step.act))
            compare(panel.selectedPanel, step.page, step.act)
            compare(panel.effectsFullscreen, step.full, step.act)
            compare(operatorState.takeRecorded(), step.calls, step.act)
        }
    }

    function test_expandToolTip_data() {
        return [
            { tag: "soundboard", page: "soundboard", full: false, tip: "Open soundboard" },
            { tag: "history", page: "history", full: false, tip: "Open history" },
            { tag: "effects", page: "effects", full: false, tip: "Expand effects panel" },
            { tag: "effects expanded", page: "effects", full: true, tip: "Restore effects panel" }
        ]
    }

    function test_expandToolTip(data) {
        panel.selectedPanel = data.page
        panel.effectsFullscreen = data.full
        compare(expandButton().helpText, data.tip)
    }

    function test_collapseToggle() {
        const toggle = button("v")
        compare(toggle.helpText, "Collapse utility panel")
        mouseClick(toggle)
        verify(operatorState.utilityPanelCollapsed)
        verify(!panel.revealed)
        verify(!grid().parent.visible, "the page area hides")
        compare(panel.collapsedHeight, operatorState.interfaceControlHeight + 16)
        compare(button(">").helpText, "Reveal utility panel")
        panel.showHistory()
        verify(!operatorState.utilityPanelCollapsed, "showing history reveals the panel")
        compare(panel.selectedPanel, "history")
    }

    function test_tileCellWidths_data() {
        return [
            { tag: "narrow", width: 90, cell: 104 },
            { tag: "two columns", width: 310, cell: 150 },
            { tag: "four columns", width: 500, cell: 125 },
            { tag: "nine columns", width: 1000, cell: 1000 / 9 }
        ]
    }

    function test_tileCellWidths(data) {
        fuzzyCompare(panel.tileCellWidth(data.width), data.cell, 1e-9)
        // The header keeps the panel wider than the narrowest rows: the grid is checked at its own width.
        compare(grid().cellWidth, panel.tileCellWidth(grid().width))
        compare(grid().itemAtIndex(0).width, grid().cellWidth - 8)
    }

    function test_gridKeysAndClicks() {
        const view = grid()
        view.forceActiveFocus()
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        compare(operatorState.takeRecorded(), ["playSoundboardClip(1)", "playSoundboardClip(1)"])
        mouseClick(view.itemAtIndex(3))
        compare(operatorState.takeRecorded(), ["playSoundboardClip(3)"])
        compare(view.currentIndex, 1, "a click plays without moving the current tile")

        operatorState.soundboard.clips = []
        view.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), [])
    }

    function test_activeClipAndLongNames() {
        operatorState.soundboard.clips = ["Short", "A clip name far too long to fit on one line of its tile at all"]
        operatorState.soundboard.activeClip = "Short"
        waitForRendering(panel)
        const view = grid()
        verify(view.itemAtIndex(0).selected)
        verify(!view.itemAtIndex(1).selected)
        compare(view.itemAtIndex(0).height, 58)
        verify(view.itemAtIndex(1).height > 58, "a long name wraps and the tile grows")
    }

    function test_manyLongClipNames() {
        const clips = []
        for (let i = 0; i < 500; ++i)
            clips.push(i + " " + "clip ".repeat(40))
        operatorState.soundboard.clips = clips
        const view = grid()
        view.forceActiveFocus()
        keyClick(Qt.Key_End)
        compare(view.currentIndex, 499)
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), ["playSoundboardClip(499)"])
    }

    function test_historyRowsAndKeys() {
        mouseClick(button("History"))
        const list = history()
        waitForRendering(list)
        verify(findText(list.itemAtIndex(0), "Artist 0 - Title 0") !== null)
        verify(findText(list.itemAtIndex(1), "Title 1") !== null, "an empty artist shows the title alone")
        operatorState.takeRecorded()
        list.forceActiveFocus()
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), ["replayHistoryEntry([1,-1])"], "the singer index goes as it is")
        keyClick(Qt.Key_Enter)
        compare(list.currentIndex, 1, "Enter is no key of the list")
        compare(operatorState.takeRecorded(), [])

        operatorState.selectedSingerIndex = 2
        mouseClick(list.itemAtIndex(2))
        compare(list.currentIndex, 2)
        mouseClick(button("Re-add"))
        mouseClick(button("Reveal"))
        mouseDoubleClickSequence(list.itemAtIndex(0))
        compare(operatorState.takeRecorded(), ["reAddHistoryEntry([2,2])", "revealHistoryEntry(2)", "replayHistoryEntry([0,2])"])
    }

    function test_historyContextMenuActsOnItsRow() {
        mouseClick(button("History"))
        const list = history()
        waitForRendering(list)
        operatorState.takeRecorded()
        mouseClick(list.itemAtIndex(2), 10, 10, Qt.RightButton)
        const data = list.itemAtIndex(2).data
        let item = null
        for (let i = 0; i < data.length; ++i)
            item = data[i].popup !== undefined ? data[i] : item
        tryVerify(function() { return item.opened }, 1000)
        item.itemAt(1).triggered()
        compare(operatorState.takeRecorded(), ["reAddHistoryEntry([2,-1])"])
        compare(list.currentIndex, 0, "the menu leaves the current row")
        item.close()
    }

    function test_historyActionsNeedARow() {
        operatorState.historyRows = []
        mouseClick(button("History"))
        verify(!button("Replay").enabled)
        verify(!button("Reveal").enabled)
    }
}
