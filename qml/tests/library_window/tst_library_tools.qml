import QtQuick
import QtTest

LibraryWindowCase {
    name: "LibraryTools"

    // Folders of this test's own tree; "Karaoke #1" holds a folder, a media
    // file and another file, "Empty" only a hidden file.
    readonly property string fixturePath: decodeURIComponent(String(Qt.resolvedUrl("browser")).replace(/^file:\/\//, ""))

    function toolsWindow(members) {
        const window = createLibraryWindow(members)
        mouseClick(named(window, "libraryToolsTab"))
        compare(window.activeTab, "tools")
        verify(named(window, "mediaFolderField").activeFocus)
        verify(!window.searchField.visible)
        waitForRendering(window.contentItem)
        return window
    }

    function browserRows(window) {
        const list = named(window, "folderBrowserList")
        const rows = []
        for (let i = 0; i < list.count; ++i) {
            const item = list.itemAtIndex(i)
            rows.push(item.fileName + (item.fileIsDir ? "/" : item.mediaFile ? " (media)" : ""))
        }
        return rows
    }

    function browserRow(window, name) {
        const list = named(window, "folderBrowserList")
        for (let i = 0; i < list.count; ++i)
            if (list.itemAtIndex(i).fileName === name)
                return list.itemAtIndex(i)
        fail("no browser row " + name)
    }

    function test_browserStartsAtThePrimaryFolderAndOpensFoldersWithAHash() {
        const window = toolsWindow({ mediaFolder: fixturePath })
        const list = named(window, "folderBrowserList")
        tryCompare(list, "count", 2)
        compare(browserRows(window), ["Empty/", "Karaoke #1/"])
        mouseDoubleClickSequence(browserRow(window, "Karaoke #1"), 30, 10)
        tryCompare(list, "count", 3)
        compare(browserRows(window), ["Deep/", "Song.MP4 (media)", "readme"])
        compare(named(window, "folderBrowserPath").text, fixturePath + "/Karaoke #1")
        mouseDoubleClickSequence(browserRow(window, "Song.MP4"), 30, 10)
        compare(list.count, 3, "a double-click on a file does nothing")
        operatorState.library.mediaFolder = "/"
        compare(named(window, "folderBrowserPath").text, fixturePath + "/Karaoke #1",
                "navigation replaces the start rule")
        mouseClick(named(window, "folderBrowserUp"))
        tryCompare(list, "count", 2)
    }

    function test_emptyFolderAndNoTargets() {
        const window = toolsWindow({ mediaFolder: fixturePath + "/Empty" })
        tryCompare(named(window, "folderBrowserEmptyText"), "visible", true)
        verify(named(window, "mediaSourceEmptyText").visible)
        operatorState.library.mediaFolderSources = [{ index: 0, path: "/a", name: "a", active: true, primary: true }]
        verify(!named(window, "mediaSourceEmptyText").visible)
    }

    function test_upIsDisabledAtTheTop() {
        const window = toolsWindow({ mediaFolder: "" })
        compare(named(window, "folderBrowserPath").text, "/")
        verify(!named(window, "folderBrowserUp").enabled)
    }

    // Each Add passes an address that names the folder, "#" and all.
    function test_addButtonsAddFoldersNotFiles() {
        const folder = fixturePath + "/Karaoke #1"
        const window = toolsWindow({ mediaFolder: folder })
        tryCompare(named(window, "folderBrowserList"), "count", 3)
        const clicks = [[findNamed(browserRow(window, "Deep"), "folderBrowserRowAdd"), folder + "/Deep"],
                        [findNamed(browserRow(window, "Song.MP4"), "folderBrowserRowAdd"), folder],
                        [findNamed(browserRow(window, "readme"), "folderBrowserRowAdd"), folder],
                        [named(window, "folderBrowserAdd"), folder],
                        [named(window, "libraryAddBrowserFolder"), folder]]
        for (let i = 0; i < clicks.length; ++i) {
            mouseClick(clicks[i][0])
            const calls = operatorState.takeRecorded()
            compare(calls.length, 1, String(i))
            const url = JSON.parse(calls[0].replace(/^addMediaFolderSource\(/, "").replace(/\)$/, ""))[0]
            verify(url.startsWith("file:///"), url)
            compare(window.mediaBrowserDisplayPath(url), clicks[i][1], String(i))
        }
    }

    function test_drops_data() {
        return [
            { tag: "browser folder row", drop: { source: { dragKind: "mediaFolder", dragFolderUrl: "file:///m/a" } },
              calls: ['addMediaFolderSource(["file:///m/a"])'], accepted: true },
            { tag: "two folders from the desktop, in order",
              drop: { hasUrls: true, urls: ["file:///m/b", "file:///m/a"] },
              calls: ['addMediaFolderSource(["file:///m/b"])', 'addMediaFolderSource(["file:///m/a"])'], accepted: true },
            { tag: "web addresses are not folders",
              drop: { hasUrls: true, urls: ["https://example.com/songs", "file:///m/c.mp3"] },
              calls: ['addMediaFolderSource(["file:///m/c.mp3"])'], accepted: true },
            { tag: "only web addresses", drop: { hasUrls: true, urls: ["http://example.com/"] }, calls: [],
              accepted: false },
            { tag: "no urls", drop: { hasUrls: false, urls: [] }, calls: [], accepted: false },
        ]
    }

    function test_drops(data) {
        const window = toolsWindow()
        const drop = data.drop
        drop.accepted = false
        drop.acceptProposedAction = function() { drop.accepted = true }
        window.addDroppedMediaTargets(drop)
        compare(operatorState.takeRecorded(), data.calls)
        compare(drop.accepted, data.accepted)
    }

    function test_draggingABrowserFolderOntoTheTargetsAddsIt() {
        const window = toolsWindow({ mediaFolder: fixturePath })
        tryCompare(named(window, "folderBrowserList"), "count", 2)
        const source = browserRow(window, "Empty")
        const box = named(window, "mediaSourceDropBox")
        const target = box.mapToItem(source, box.width / 2, box.height / 2)
        mousePress(source, 40, 10)
        for (let step = 1; step <= 10; ++step)
            mouseMove(source, 40 + (target.x - 40) * step / 10, 10 + (target.y - 10) * step / 10)
        mouseRelease(source, target.x, target.y)
        const calls = operatorState.takeRecorded()
        compare(calls.length, 1)
        verify(calls[0].indexOf("/library_window/browser/Empty") > 0, calls[0])
    }

    function test_targetRows() {
        const window = toolsWindow({ mediaFolderSources: [
            { index: 0, path: "/m/one", name: "one", active: true, primary: true },
            { index: 1, path: "/m/two #2", name: "two #2", active: false, primary: false }] })
        const list = named(window, "mediaSourceList")
        tryCompare(list, "count", 2)
        const second = list.itemAtIndex(1)
        verify(list.itemAtIndex(0).selected, "the primary folder is highlighted")
        verify(!second.selected)
        const check = findNamed(second, "mediaSourceActive")
        compare(check.helpText, "Inactive media target")
        mouseClick(check)
        mouseClick(findNamed(second, "mediaSourceRemove"))
        compare(operatorState.takeRecorded(), ["setMediaFolderSourceActive([1,true])", "removeMediaFolderSource([1])"])
        operatorState.library.indexing = true
        verify(!findNamed(second, "mediaSourceRemove").enabled)
    }

    function test_preflightButton_data() {
        return [
            { tag: "issues during indexing", issues: 2, indexing: true, songs: 5, text: "Issues", enabled: true,
              call: "showPreflightIssues" },
            { tag: "ready", issues: 0, indexing: false, songs: 5, text: "Preflight", enabled: true, call: "runPreflight" },
            { tag: "indexing", issues: 0, indexing: true, songs: 5, text: "Preflight", enabled: false },
            { tag: "no songs", issues: 0, indexing: false, songs: 0, text: "Preflight", enabled: false },
        ]
    }

    function test_preflightButton(data) {
        const window = toolsWindow({ preflightIssueCount: data.issues, indexing: data.indexing, songCount: data.songs,
                                     commandLabelMode: "text" })
        const button = named(window, "libraryPreflightButton")
        compare(button.commandText, data.text)
        compare(button.enabled, data.enabled)
        if (data.enabled) {
            mouseClick(button)
            compare(operatorState.takeRecorded(), [data.call])
        }
    }

    function test_toolsRowWidthsFollowTheLabelMode_data() {
        return [
            { tag: "icon", mode: "icon", widths: [38, 38, 38, 38, 38] },
            { tag: "text", mode: "text", widths: [96, 72, 68, 68, 96] },
            { tag: "both", mode: "both", widths: [96, 72, 68, 68, 96] },
        ]
    }

    function test_toolsRowWidthsFollowTheLabelMode(data) {
        const window = toolsWindow({ commandLabelMode: data.mode })
        const names = ["libraryRebuild", "libraryExportText", "libraryExportCsv", "libraryExportPdf",
                       "libraryPreflightButton"]
        for (let i = 0; i < names.length; ++i)
            compare(named(window, names[i]).width, data.widths[i], names[i])
    }

    function test_emptyLibraryCannotExportAndRebuildNeedsAnActiveFolder() {
        const window = toolsWindow({ songCount: 0, activeMediaFolderSourceCount: 0 })
        compare(named(window, "librarySongCount").text, "0 indexed songs")
        for (const name of ["libraryExportText", "libraryExportCsv", "libraryExportPdf", "libraryRebuild"])
            verify(!named(window, name).enabled, name)
        operatorState.library.activeMediaFolderSourceCount = 1
        mouseClick(named(window, "libraryRebuild"))
        compare(operatorState.takeRecorded(), ["rebuildActiveMediaFolders([true])"])
        operatorState.library.indexing = true
        verify(!named(window, "libraryRebuild").enabled)
    }

    function test_exportsPassTheChosenFileAndOnlyPdfTakesTheOptions() {
        const window = toolsWindow({ songCount: 3 })
        mouseClick(named(window, "pdfTwoColumns"))
        mouseClick(named(window, "pdfLandscape"))
        const dialogs = [["textExportDialog", "file:///out/list", 'exportText(["file:///out/list"])'],
                         ["csvExportDialog", "file:///out/list.csv", 'exportCsv(["file:///out/list.csv"])'],
                         ["pdfExportDialog", "file:///out/list.pdf", 'exportPdf(["file:///out/list.pdf",true,true])']]
        for (let i = 0; i < dialogs.length; ++i) {
            let dialog = null
            for (let d = 0; d < window.data.length; ++d)
                if (window.data[d] && window.data[d].objectName === dialogs[i][0])
                    dialog = window.data[d]
            verify(dialog !== null, dialogs[i][0])
            dialog.selectedFile = dialogs[i][1]
            dialog.accepted()
            compare(operatorState.takeRecorded(), [dialogs[i][2]])
        }
    }
}
