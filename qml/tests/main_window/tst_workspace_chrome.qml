import QtQuick
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowWorkspaceChrome"

    // The names the workflow self-checks look for.
    function test_selfCheckNamesArePlaced_data() {
        return [
            { tag: "confirm", name: "tonightBarConfirm" },
            { tag: "filters", name: "songSearchFiltersToggle" },
            { tag: "utility panel", name: "compactUtility" },
            { tag: "tonight bar", name: "tonightBarContent" }
        ]
    }

    function test_selfCheckNamesArePlaced(data) {
        verify(named(createMainWindow(), data.name) !== null, data.name)
    }

    function test_searchOpensAndClosesBackToTheWorkspace() {
        const window = createMainWindow()
        const overlay = named(window, "searchOverlay")
        window.openSongSearch("abc")
        verify(overlay.visible)
        tryVerify(function() { return named(window, "quickSongSearchField").activeFocus }, 2000)
        compare(named(window, "quickSongSearchField").text, "abc")
        overlay.clearOrClose()
        overlay.clearOrClose()
        verify(!overlay.visible)
        tryVerify(function() { return named(window, "operatorWorkspace").activeFocus }, 2000)
    }

    function test_historyKeyTogglesThePanelPage() {
        const window = createMainWindow()
        const panel = named(window, "compactUtility")
        window.dispatchHotkey("showHistoryTab")
        compare(panel.selectedPanel, "history")
        window.dispatchHotkey("showHistoryTab")
        compare(panel.selectedPanel, "soundboard")
    }
}
