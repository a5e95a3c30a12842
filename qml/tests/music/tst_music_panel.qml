import QtQuick
import QtTest

MusicCase {
    id: testCase
    name: "MusicPanel"

    function test_everySelfCheckNameIsThere() {
        const panel = createPanel()
        for (const name of ["musicHeader", "fillerDeckModeSelector", "fillerModeSelector", "fillerTransitionSelector",
                            "fillerTrackBehaviorSelector", "fillerOrderSelector", "fillerMiniDecks", "fillerCardA",
                            "fillerCardB", "fillerCardVolumeA", "fillerCardVolumeB", "fillerMediaPlayerA",
                            "fillerMediaPlayerB"])
            find(panel, name)
    }

    function test_headerColumns_data() {
        return [
            { tag: "narrow", width: 899, columns: 4 },
            { tag: "at 900", width: 900, columns: 8 },
        ]
    }
    function test_headerColumns(data) {
        const panel = createPanel(data.width)
        compare(find(panel, "musicHeader").columns, data.columns)
    }

    function test_viewModesShowTheirDecks_data() {
        return [
            { tag: "dual", show: false, a: false, b: false, cards: true, eqA: false, eqB: false },
            { tag: "A+EQ", show: true, a: true, b: false, cards: false, eqA: true, eqB: false },
            { tag: "EQ+B", show: true, a: false, b: true, cards: false, eqA: false, eqB: true },
            { tag: "both equalisers", show: true, a: true, b: true, cards: true, eqA: false, eqB: false },
        ]
    }
    function test_viewModesShowTheirDecks(data) {
        operatorState.showFillerDeckEqualizer = data.show
        operatorState.fillerDeckAEqualizerVisible = data.a
        operatorState.fillerDeckBEqualizerVisible = data.b
        const panel = createPanel()
        compare(find(panel, "fillerCardA").visible, data.cards)
        compare(find(panel, "fillerCardB").visible, data.cards)
        compare(find(panel, "fillerEqA").visible, data.eqA)
        compare(find(panel, "fillerEqB").visible, data.eqB)
        compare(find(panel, "fillerDeckModeSelector").commandText, panel.deckViewModeLabel())
    }

    function test_selectorsAct() {
        operatorState.fillerMode = "manual"
        const panel = createPanel()
        const mode = find(panel, "fillerModeSelector")
        compare(mode.commandText, "After")
        mouseClick(mode)
        compare(operatorState.fillerMode, "off")
        mouseClick(find(panel, "fillerTrackBehaviorSelector"))
        compare(operatorState.fillerTrackBehavior, "delete")
        mouseClick(find(panel, "fillerOrderSelector"))
        compare(operatorState.fillerShuffle, true)
        compare(find(panel, "fillerOrderSelector").commandText, "Shuffle")
        mouseClick(find(panel, "fillerTransitionSelector"))
        compare(operatorState.fillerAutoTransitionEnabled, true)
        mouseClick(find(panel, "fillerDeckModeSelector"))
        mouseClick(find(panel, "fillerOpenWindowButton"))
        compare(operatorState.takeRecorded(), ["cycleFillerDeckView", "showFillerDialog"])
    }

    function test_transitionSelectorOnlyForDualDecks() {
        const panel = createPanel()
        verify(find(panel, "fillerTransitionSelector").visible)
        operatorState.fillerDeckMode = "single"
        verify(!find(panel, "fillerTransitionSelector").visible)
    }

    function test_collapseHidesTheDecks() {
        const panel = createPanel()
        waitForRendering(panel)
        const expanded = panel.implicitHeight
        mouseClick(find(panel, "fillerCollapseButton"))
        compare(operatorState.fillerPanelCollapsed, true)
        verify(!panel.revealed)
        verify(!find(panel, "fillerMiniDecks").visible)
        tryVerify(function() { return panel.implicitHeight < expanded })
        mouseClick(find(panel, "fillerCollapseButton"))
        verify(panel.revealed)
    }

    function test_droppedFilesGoToTheirDeckInOrder() {
        const panel = createPanel()
        panel.acceptDroppedUrls(["file:///m/a.mp3", "file:///m/b.mp3", "http://example.invalid/c.mp3"], false)
        compare(operatorState.takeRecorded(), [
            'addFillerPathToDeck(["file:///m/a.mp3",false])',
            'addFillerPathToDeck(["file:///m/b.mp3",false])',
            'addFillerPathToDeck(["http://example.invalid/c.mp3",false])'])
        panel.acceptDroppedUrls([], true)
        compare(operatorState.takeRecorded(), [])
    }

    function test_crossfaderFollowsTheCurve() {
        operatorState.fillerCrossfader = -1
        const panel = createPanel()
        compare(panel.deckAFader, 1)
        compare(panel.deckBFader, 0)
        operatorState.fillerCrossfader = 0
        operatorState.fillerCrossfaderCurve = "equalPower"
        fuzzyCompare(panel.deckAFader, 0.7071, 0.0001)
    }

    // A row drag must pass the deck's file drop area above the rows.
    function test_miniRowDragReachesTheRowTargets() {
        operatorState.fillerTracks = tracks(6)
        const panel = createPanel(1000, 600)
        const list = find(find(panel, "compactDeckBContent"), "fillerMiniPlaylistB")
        const from = list.itemAtIndex(0)
        const to = list.itemAtIndex(3)
        verify(from && to)
        const start = from.mapToItem(testCase, from.width / 2, from.height / 2)
        const end = to.mapToItem(testCase, to.width / 2, to.height / 2)
        mousePress(testCase, start.x, start.y)
        for (let step = 1; step <= 10; ++step, wait(10))
            mouseMove(testCase, start.x, start.y + (end.y - start.y) * step / 10)
        mouseRelease(testCase, end.x, end.y)
        verify(!find(panel, "deckDropHighlight").visible)
        compare(operatorState.recordedNamed("moveFillerTrackTo"), ['moveFillerTrackTo([0,2])'])
    }

    // Rows after consumed tracks: both rows are mapped to playlist rows.
    function test_miniDropMapsDeckRowsToPlaylistRows() {
        operatorState.fillerTracks = tracks(6)
        operatorState.deckRowMap = [2, 3, 5]
        const panel = createPanel(1000, 600)
        const mini = find(panel, "fillerMiniPlaylistA").parent.parent
        mini.moveTrackToDropTarget(0, true, 2)
        mini.moveTrackToDropTarget(2, true, 0)
        mini.moveTrackToDropTarget(0, true, 1)
        compare(operatorState.recordedNamed("moveFillerTrackTo"), ['moveFillerTrackTo([2,4])', 'moveFillerTrackTo([5,2])'])
    }

    function test_progressCreatesNoDelegates() {
        operatorState.fillerTracks = tracks(50)
        const panel = createPanel()
        const list = find(panel, "fillerMiniPlaylistA")
        const first = list.itemAtIndex(0)
        for (let i = 0; i < 10; ++i)
            operatorState.fillerDeckAPositionMilliseconds = i * 100
        compare(list.itemAtIndex(0), first)
    }
}
