import QtQuick
import QtTest

MusicCase {
    id: testCase
    name: "MusicWindow"

    property var panel: null

    function openWindow(width) {
        panel = createPanel()
        const window = panel.musicWindow
        operatorState.fillerDialogVisible = true
        tryCompare(window, "visible", true)
        wait(50)  // the window places and sizes itself once shown
        window.width = width || 1400
        waitForRendering(window.contentItem)
        return window
    }

    function test_everySelfCheckNameIsThere() {
        const window = openWindow()
        compare(window.title, "Kolo Music")
        for (const name of ["fillerDialogHeader", "fillerDialogDeckModeSelector", "fillerDialogActions",
                            "fillerDialogOrderSelector", "polishPlaylistA", "polishPlaylistB", "fillerAutoFadeA",
                            "fillerAutoFadeB"])
            find(window.contentItem, name)
    }

    function test_selection() {
        operatorState.fillerTracks = tracks(8)
        const window = openWindow()
        window.selectTrackRow(5, Qt.NoModifier)
        window.selectTrackRow(2, Qt.ShiftModifier)
        compare(window.selectedTrackRows, [2, 3, 4, 5])
        compare(window.trackSelectionAnchor, 5)
        verify(window.trackRowSelected(3))
        window.selectTrackRow(3, Qt.ControlModifier)
        compare(window.selectedTrackRows, [2, 4, 5])
        compare(window.trackSelectionAnchor, 3)
        verify(!window.trackRowSelected(3))
        window.selectAllTracks()
        compare(window.selectedTrackRows.length, 8)
        compare(window.trackSelectionAnchor, 0)
        operatorState.fillerTracks = []
        window.selectAllTracks()
        compare(window.selectedTrackRows, [])
        compare(window.trackSelectionAnchor, -1)
    }

    function test_headerGoesIconOnlyWhenNarrow() {
        operatorState.fillerCommandLabelMode = "text"
        const window = openWindow(800)
        const selector = find(window.contentItem, "fillerDialogDeckModeSelector")
        compare(selector.commandLabelMode, "icon")
        compare(selector.width, 42)
        window.width = 1400
        tryCompare(selector, "commandLabelMode", "text")
        compare(selector.commandText, "Deck view: A+B")
    }

    function test_settingsSheet() {
        operatorState.fillerMode = "after"
        const window = openWindow()
        const sheet = find(window.contentItem, "fillerSettingsPopup")
        sheet.open()
        tryCompare(sheet, "opened", true)
        verify(window.childDialogOpen)
        compare(find(sheet.contentItem, "fillerSettingsMode").currentIndex, 0)
        const showEq = find(sheet.contentItem, "fillerSettingsShowDeckEq")
        mouseClick(showEq)
        compare(operatorState.showFillerDeckEqualizer, true)
        compare(operatorState.fillerDeckAEqualizerVisible, true)
        compare(panel.deckViewModeLabel(), "A+EQ")
        sheet.close()
        tryCompare(window, "childDialogOpen", false)
    }

    function test_optionsMenuTexts() {
        operatorState.fillerMode = "manual"
        operatorState.fillerDeckMode = "single"
        const window = openWindow()
        mouseClick(find(window.contentItem, "fillerDialogActions"))
        const actions = find(window, "fillerDialogActionsMenu")
        tryCompare(actions, "opened", true)
        compare(actions.itemAt(1).text, "Mode: After")
        verify(!actions.itemAt(4).enabled)
        actions.close()
    }

    function test_editorDropsAndMenu() {
        operatorState.fillerTracks = tracks(6)
        const window = openWindow()
        const list = find(window.contentItem, "polishPlaylistA")
        const editor = list.parent.parent
        editor.moveTrackToDropTarget(0, 4)
        editor.moveTrackToDropTarget(5, 1)
        editor.moveTrackToDropTarget(2, 3)
        editor.moveTrackToDropTarget(2, 2)
        compare(operatorState.recordedNamed("moveFillerTrackTo"), ['moveFillerTrackTo([0,3])', 'moveFillerTrackTo([5,1])'])
        editor.removeTrack(4)
        compare(operatorState.recordedNamed("removeFillerTracks"), ['removeFillerTracks([[4]])'])
    }

    function test_rowDragAcrossTheEditor() {
        operatorState.fillerTracks = tracks(6)
        const window = openWindow()
        const list = find(window.contentItem, "polishPlaylistA")
        const from = list.itemAtIndex(0)
        const to = list.itemAtIndex(3)
        const start = from.mapToItem(window.contentItem, from.width / 3, from.height / 2)
        const end = to.mapToItem(window.contentItem, to.width / 3, to.height * 0.75)
        mousePress(window.contentItem, start.x, start.y)
        for (let step = 1; step <= 10; ++step, wait(10))
            mouseMove(window.contentItem, start.x, start.y + (end.y - start.y) * step / 10)
        mouseRelease(window.contentItem, end.x, end.y)
        compare(operatorState.recordedNamed("moveFillerTrackTo"), ['moveFillerTrackTo([0,3])'])
    }

    function test_emptyPlaylistShowsTheFooter() {
        const window = openWindow()
        const button = find(window.contentItem, "fillerEmptyAddTracks")
        verify(button.visible)
    }

    function test_playlistTools() {
        operatorState.fillerTracks = []
        const window = openWindow()
        const strip = find(window.contentItem, "playlistToolsButton").parent.parent
        const popup = strip.toolsPopup
        popup.open()
        tryCompare(popup, "opened", true)
        verify(window.childDialogOpen)
        const rename = find(popup.contentItem, "playlistToolsRename")
        const field = find(popup.contentItem, "stripPlaylistNameDraft")
        field.text = "   "
        verify(!rename.enabled)
        verify(!find(popup.contentItem, "playlistToolsDelete").enabled)
        mouseClick(find(popup.contentItem, "playlistToolsNew"))
        compare(operatorState.recordedNamed("createFillerPlaylist"), ['createFillerPlaylist(["   "])'])
        tryCompare(popup, "opened", false)
        verify(!window.childDialogOpen)
    }
}
