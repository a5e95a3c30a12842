import QtQuick
import QtQuick.Controls
import QtTest
import KoloSonmill
import "../qml_fakes"
import "../qml_fakes/find.js" as Find

TestCase {
    id: testCase
    name: "MainWindow"
    when: windowShown

    FakeDocument { id: fakeDocument }
    FakeEditor { id: fakeEditor }
    FakeBundle { id: fakeBundle }
    FakeBatch { id: fakeBatch }
    FakeRenamer { id: fakeRenamer }
    FakeVault { id: fakeVault }

    Component {
        id: mainComponent
        Main {
            vaultAccess: fakeVault
            renamer: fakeRenamer
            batch: fakeBatch
            document: fakeDocument
            audioEditor: fakeEditor
            bundle: fakeBundle
            shortcutLabels: ({ "undo": "Ctrl+Z" })
            smokeMode: true
            width: 1200
            height: 800
        }
    }

    property var window: null

    function init() {
        fakeDocument.loaded = true
        fakeDocument.busy = false
        fakeDocument.dirty = false
        fakeDocument.files = [{ "path": "/m/a.mp3" }]
        fakeDocument.currentFileIndex = 0
        fakeDocument.settings = {}
        fakeDocument.calls = []
        fakeEditor.calls = []
        fakeEditor.edited = false
        fakeBundle.calls = []
        fakeBundle.loaded = false
        fakeBundle.edited = false
        fakeBundle.busy = false
        fakeBundle.status = ""
        fakeRenamer.canUndo = false
        window = createTemporaryObject(mainComponent, testCase)
        tryCompare(window, "visible", true)
        testSupport.takeWarnings()
    }

    function cleanup() {
        compare(testSupport.takeWarnings(), [], "QML warnings")
        if (window) {
            window.allowClose = true
            window.close()
        }
        Theme.fontAdjustment = 4
    }

    function named(name) {
        return Find.named(window.contentItem, name)
    }

    function popupNamed(name) {
        return Find.named(window.contentItem, name)
    }

    function openedBundleEdits() {
        fakeBundle.loaded = true
        fakeBundle.edited = true
        fakeBundle.fileName = "show.kolo"
    }

    function test_bundle_paths_data() {
        return [
            { tag: "upper case with slash", urls: ["file:///s/Show.KOLO/"], bundle: "file:///s/Show.KOLO/",
              files: null, report: "" },
            { tag: "two items with a bundle", urls: ["file:///s/a.kolo", "file:///s/b.mp3"], bundle: null,
              files: null, report: "Open one Kolo bundle at a time." },
            { tag: "audio files", urls: ["file:///s/a.mp3", "file:///s/b.mp3"], bundle: null,
              files: [["file:///s/a.mp3", "file:///s/b.mp3"], true], report: "" },
        ]
    }

    function test_bundle_paths(data) {
        window.requestPaths(data.urls, true)
        compare(fakeDocument.callsNamed("requestExternalNavigation").length, data.bundle ? 1 : 0)
        if (data.bundle)
            compare(String(window.requestedBundle), data.bundle)
        const files = fakeDocument.callsNamed("requestFiles")
        compare(files.length, data.files ? 1 : 0)
        if (data.files)
            compare(files[0].args, data.files)
        compare(fakeBundle.status, data.report)
    }

    function test_append_only_when_exactly_true() {
        window.requestPaths(["file:///s/a.mp3"], "yes")
        compare(fakeDocument.callsNamed("requestFiles")[0].args[1], false)
    }

    function test_edited_bundle_discard_then_open() {
        openedBundleEdits()
        window.requestPaths(["file:///s/a.mp3"], false)
        const dialog = popupNamed("bundleUnsavedDialog")
        tryCompare(dialog, "opened", true)
        compare(fakeDocument.callsNamed("requestFiles").length, 0)
        mouseClick(popupNamed("discardBundleButton"))
        tryCompare(dialog, "visible", false)
        compare(fakeBundle.callsNamed("close").length, 1)
        compare(fakeDocument.callsNamed("requestFiles").length, 1)
        compare(window.bundlePending, null)
    }

    function test_edited_bundle_waits_for_a_successful_save() {
        openedBundleEdits()
        window.requestPaths(["file:///s/a.mp3"], false)
        tryCompare(popupNamed("bundleUnsavedDialog"), "opened", true)
        verify(window.bundlePending !== null)
        popupNamed("bundleUnsavedDialog").close()
        fakeBundle.operationFinished("save", false)
        compare(fakeDocument.callsNamed("requestFiles").length, 0)
        verify(fakeBundle.loaded)
        fakeBundle.operationFinished("save", true)
        compare(fakeBundle.callsNamed("close").length, 1)
        compare(fakeDocument.callsNamed("requestFiles").length, 1)
    }

    function test_audio_then_metadata_questions() {
        fakeEditor.edited = true
        fakeDocument.unsavedChanges()
        const audioDialog = popupNamed("audioUnsavedDialog")
        tryCompare(audioDialog, "opened", true)
        mouseClick(popupNamed("discardAudioButton"))
        tryCompare(audioDialog, "visible", false)
        compare(fakeEditor.callsNamed("discardEdits").length, 1)
        compare(fakeEditor.callsNamed("reset").length, 0)
        compare(fakeDocument.callsNamed("continuePending").length, 1)
        fakeEditor.edited = false
        fakeDocument.unsavedChanges()
        tryCompare(popupNamed("unsavedDialog"), "opened", true)
        popupNamed("unsavedDialog").reject()
        tryCompare(popupNamed("unsavedDialog"), "visible", false)
        compare(fakeDocument.callsNamed("cancelPending").length, 1)
    }

    function test_close_while_a_bundle_job_runs() {
        fakeBundle.busy = true
        window.close()
        verify(window.visible)
        compare(fakeBundle.callsNamed("cancel").length, 1)
        fakeBundle.busy = false
        fakeBundle.operationFinished("mix", false)
        tryVerify(() => fakeDocument.callsNamed("requestClose").length === 1)
        verify(window.visible)
        fakeDocument.closeApproved()
        verify(window.visible)
        tryCompare(window, "visible", false)
    }

    function test_spectrum_threshold_data() {
        return [
            { tag: "two files 1151", files: 2, width: 1151, shown: false },
            { tag: "two files 1152", files: 2, width: 1152, shown: true },
            { tag: "one file 931", files: 1, width: 931, shown: false },
            { tag: "one file 932", files: 1, width: 932, shown: true },
        ]
    }

    function test_spectrum_threshold(data) {
        const files = []
        for (let i = 0; i < data.files; ++i)
            files.push({ "path": "/m/" + i + ".mp3" })
        fakeDocument.files = files
        window.width = data.width
        tryCompare(window, "spectrumShown", data.shown)
        const calls = fakeDocument.callsNamed("setVisualizerVisible")
        compare(calls[calls.length - 1].args[0], data.shown)
    }

    function test_header_follows_width_data() {
        return [
            { tag: "999", width: 999, wide: false, open: "Open…", tabs: 240 },
            { tag: "1000", width: 1000, wide: true, open: "Open Audio…", tabs: 330 },
        ]
    }

    function test_header_follows_width(data) {
        window.width = data.width
        tryCompare(window, "wide", data.wide)
        compare(named("brandLabel").visible, data.wide)
        compare(named("brandSeparator").visible, data.wide)
        compare(named("openButton").text, data.open)
        tryCompare(named("workspaceTabs"), "width", data.tabs)
    }

    function test_font_adjustment_is_clamped_data() {
        return [
            { tag: "zoom in at 12", from: 12, delta: 2, to: 12 },
            { tag: "zoom out at -4", from: -4, delta: -2, to: -4 },
            { tag: "zoom in", from: 4, delta: 2, to: 6 },
        ]
    }

    function test_font_adjustment_is_clamped(data) {
        fakeDocument.settings = { "fontAdjustment": data.from }
        compare(Theme.fontAdjustment, data.from)
        window.adjustFont(data.delta)
        compare(fakeDocument.callsNamed("setSetting")[0].args, ["fontAdjustment", data.to])
    }

    function test_undo_on_the_files_tab() {
        window.workspaceIndex = 2
        window.contentItem.forceActiveFocus()
        const undo = Find.named(window.contentItem, "undoAction")
        compare(undo.text, "Undo Last Rename…")
        verify(!undo.enabled)
        fakeRenamer.canUndo = true
        verify(undo.enabled)
        undo.trigger()
        compare(fakeRenamer.callsNamed("reviewUndo").length, 1)
    }

    function test_file_navigation_bounds_data() {
        return [
            { tag: "first", index: 0, previous: false, next: true },
            { tag: "last", index: 2, previous: true, next: false },
            { tag: "none current", index: -1, previous: false, next: false },
        ]
    }

    function test_file_navigation_bounds(data) {
        fakeDocument.files = [{ "path": "a" }, { "path": "b" }, { "path": "c" }]
        fakeDocument.currentFileIndex = data.index
        compare(Find.named(window.contentItem, "previousFileAction").enabled, data.previous)
        compare(Find.named(window.contentItem, "nextFileAction").enabled, data.next)
    }

    function test_bundle_blocks_file_commands() {
        fakeBundle.loaded = true
        fakeDocument.files = [{ "path": "a" }, { "path": "b" }]
        fakeDocument.dirty = true
        window.workspaceIndex = 1
        verify(!named("filesTab").enabled)
        verify(!Find.named(window.contentItem, "nextFileAction").enabled)
        verify(!Find.named(window.contentItem, "batchAction").enabled)
        verify(!Find.named(window.contentItem, "namesAction").enabled)
    }

    function test_busy_document_closes_the_gates() {
        verify(window.navigationAllowed)
        fakeDocument.busy = true
        verify(!window.navigationAllowed)
        verify(!named("fileDropArea").enabled)
    }

    function test_tab_only_shortcuts_give_way_to_fields() {
        const trim = Find.named(window.contentItem, "audioTrimAction")
        window.contentItem.forceActiveFocus()
        compare(String(trim.shortcut), "Ctrl+T")
        window.workspaceIndex = 2
        compare(String(trim.shortcut), "")
        const find = named("nameRule_find")
        find.forceActiveFocus()
        compare(window.textTarget, find)
        compare(Find.named(window.contentItem, "undoAction").text, "Undo")
        window.workspaceIndex = 0
        compare(String(trim.shortcut), "")
    }
}
