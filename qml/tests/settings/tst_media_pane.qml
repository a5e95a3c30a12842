import QtQuick
import QtTest

SettingsCase {
    name: "SettingsMediaPane"

    function openMedia(library) {
        for (const key in library || {})
            operatorState.library[key] = library[key]
        return openSettings({ settingsPaneIndex: 2 })
    }

    function folder(index, active) {
        return { index: index, path: "/media/karaoke" + index, name: "karaoke" + index, active: active }
    }

    function test_buttonsFollowTheLibrary_data() {
        return [
            { tag: "no folders", library: {}, empty: true, rebuild: false, check: false },
            { tag: "none checked", library: { mediaFolderSources: [folder(0, false)], songCount: 4 }, empty: false,
              rebuild: false, check: true },
            { tag: "one checked, empty library", library: { mediaFolderSources: [folder(0, true)] }, empty: false,
              rebuild: true, check: false },
            { tag: "while indexing", library: { mediaFolderSources: [folder(0, true)], songCount: 4, indexing: true },
              empty: false, rebuild: false, check: false },
            { tag: "while checking", library: { mediaFolderSources: [folder(0, true)], songCount: 4,
                                                preflightInProgress: true }, empty: false, rebuild: true, check: false },
        ]
    }

    function test_buttonsFollowTheLibrary(data) {
        const window = openMedia(data.library)
        compare(named(window, "mediaFolderEmptyText").visible, data.empty)
        compare(named(window, "rebuildLibraryButton").enabled, data.rebuild)
        compare(named(window, "checkMediaButton").enabled, data.check)
        compare(named(window, "addMediaFolderButton").enabled, data.library.indexing !== true)
    }

    function test_statusBox_data() {
        return [
            { tag: "never ran", library: {}, visible: false },
            { tag: "loading saved", library: { indexing: true, indexProgressText: "Loading saved library (2 of 5)",
                                               indexProgressPercent: 40 },
              visible: true, heading: "Loading saved library", button: "Loading…", percent: "Estimated 40%" },
            { tag: "rebuilding before progress", library: { indexing: true, indexProgressText: "Scanning" },
              visible: true, heading: "Rebuilding library", button: "Rebuilding…", percent: "Estimated 0%" },
            { tag: "done", library: { indexProgressPercent: 100, indexProgressText: "Done" }, visible: true,
              heading: "Library ready", button: "Rebuild Library", percent: "100%" },
            { tag: "interrupted", library: { indexProgressPercent: 37 }, visible: true,
              heading: "Rebuild interrupted", button: "Rebuild Library" },
            { tag: "checking", library: { preflightInProgress: true, preflightSummary: "Checked 10 of 40" },
              visible: true, heading: "Checking media files", stage: "Checked 10 of 40", indeterminate: true },
        ]
    }

    function test_statusBox(data) {
        const window = openMedia(data.library)
        const box = named(window, "libraryRebuildStatus")
        compare(box.visible, data.visible)
        if (!data.visible)
            return
        compare(named(window, "libraryRebuildHeading").text, data.heading)
        if (data.button)
            compare(named(window, "rebuildLibraryButton").text, data.button)
        const percent = named(window, "libraryRebuildPercentage")
        compare(percent.visible, data.percent !== undefined)
        if (data.percent)
            compare(percent.text, data.percent)
        if (data.stage)
            compare(named(window, "libraryRebuildStage").text, data.stage)
        compare(named(window, "libraryRebuildProgress").indeterminate, data.indeterminate === true)
    }

    function test_countsUseLocaleGrouping() {
        const window = openMedia({ indexing: true, indexProgressProcessed: 1234 })
        const grouped = Number(1234).toLocaleString(Qt.locale(), "f", 0)
        compare(named(window, "libraryRebuildCounts").text, grouped + " songs found · discovering files")
        operatorState.library.indexProgressTotal = 5000
        compare(named(window, "libraryRebuildCounts").text,
                grouped + " / " + Number(5000).toLocaleString(Qt.locale(), "f", 0) + " songs in this step")
        compare(Number(1234).toLocaleString(Qt.locale("en_US"), "f", 0), "1,234")
    }

    function test_issuesShowTheRightPath() {
        const window = openMedia({ preflightSummary: "2 issues", preflightIssueRows: [
            { issue: "CDG graphics missing", title: "", artist: "", mediaPath: "/a.mp3", cdgPath: "/a.cdg" },
            { issue: "Media file missing", title: "Song", artist: "Band", mediaPath: "/b.mp3", cdgPath: "/b.cdg" }] })
        compare(named(window, "mediaIssueSummary").text, "2 issues")
        verify(named(window, "settingsMediaIssueList").visible)
        compare(named(window, "mediaIssuePath0").text, "/a.cdg")
        compare(named(window, "mediaIssuePath1").text, "/b.mp3")
        operatorState.library.preflightIssueRows = []
        compare(named(window, "mediaIssueSummary").text, "No issues found.")
    }

    function test_folderRowsCallTheLibrary() {
        const window = openMedia({ mediaFolderSources: [folder(3, true), folder(7, false)] })
        const box = named(window, "mediaFolderActive1")
        box.forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(!box.checked, "the library decides")
        named(window, "mediaFolderRemove0").clicked()
        compare(operatorState.takeRecorded(), ["library.setMediaFolderSourceActive([7,true])",
                                               "library.removeMediaFolderSource([3])"])
        compare(named(window, "mediaSourceList").currentIndex, 0)
    }

    function test_cacheSizeCommitsOnceOnRelease() {
        const window = openMedia()
        const row = named(window, "settings_anchor_common_word_cache_size")
        row.commitSliderValue(1249, true)
        compare(operatorState.commonSearchCacheWordLimit, 1200)
        operatorState.takeRecorded()
        const slider = named(window, "settings_anchor_common_word_cache_size_slider")
        slider.forceActiveFocus()
        const list = named(window, "settingsPageStack").children[2]
        list.contentItem.contentY = Math.max(0, row.y - 20)
        wait(0)
        mousePress(slider, 4, slider.height / 2)
        for (let x = 8; x < slider.width; x += 6)
            mouseMove(slider, x, slider.height / 2)
        mouseRelease(slider, slider.width - 2, slider.height / 2)
        compare(operatorState.takeRecorded().length, 1, "one save for the whole drag")
        compare(operatorState.commonSearchCacheWordLimit % 100, 0)
    }
}
