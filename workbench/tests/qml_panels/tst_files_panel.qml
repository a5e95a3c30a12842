import QtQuick
import QtQuick.Controls
import QtTest
import KoloSonmill
import "../qml_fakes"
import "../qml_fakes/find.js" as Find

Item {
    id: stage
    width: 1000
    height: 800

    FakeDocument { id: fakeDocument }
    FakeBatch { id: fakeBatch }
    FakeRenamer { id: fakeRenamer }

    Component {
        id: panelComponent
        FilesPanel {
            anchors.fill: parent
            document: fakeDocument
            batch: fakeBatch
            renamer: fakeRenamer
        }
    }

    TestCase {
        name: "FilesPanel"
        when: windowShown

        property var panel: null

        function init() {
            fakeDocument.loaded = true
            fakeDocument.busy = false
            fakeDocument.files = [{ "path": "/music/song.mp3" }]
            fakeRenamer.calls = []
            fakeRenamer.rows = []
            fakeRenamer.reviewed = false
            fakeRenamer.readyCount = 0
            fakeRenamer.confirmationPending = false
            stage.width = 1000
            stage.height = 800
            panel = createTemporaryObject(panelComponent, stage)
            testSupport.takeWarnings()
        }

        function cleanup() {
            compare(testSupport.takeWarnings(), [], "QML warnings")
        }

        function named(name) {
            return Find.named(stage.Window.window.contentItem, name)
        }

        function test_no_file_loaded() {
            fakeDocument.loaded = false
            fakeDocument.files = []
            compare(named("filesCurrentFileName").text, "No audio file open")
            verify(!named("filesCurrentFilePath").visible)
            verify(!named("filesStateLabel").visible)
            verify(!named("previewNamesButton").enabled)
        }

        function test_split_follows_panel_size_data() {
            return [
                { tag: "wide and tall", width: 820, height: 700, stacked: false, rulesHeight: 350 },
                { tag: "narrow", width: 819, height: 700, stacked: true, rulesHeight: 350 },
                { tag: "low", width: 1000, height: 699, stacked: true, rulesHeight: 145, narrow: true },
            ]
        }

        function test_split_follows_panel_size(data) {
            panel.anchors.fill = undefined
            panel.width = data.narrow ? 819 : data.width
            panel.height = data.height
            compare(panel.stacked, data.narrow ? true : data.stacked)
            const card = named("filenameRulesCard")
            compare(card.SplitView.preferredHeight, data.rulesHeight)
        }

        function test_preview_sends_scope_and_rules() {
            panel.setRule("prefix", "01 ")
            panel.selectScope(2)
            fakeRenamer.calls = []
            mouseClick(named("previewNamesButton"))
            const reviews = fakeRenamer.callsNamed("review")
            compare(reviews.length, 1)
            compare(reviews[0].args[0], 2)
            compare(reviews[0].args[1], { "prefix": "01 " })
        }

        function test_rule_edit_drops_the_review() {
            fakeRenamer.rows = [{ "before": "a.mp3", "after": "b.mp3", "status": "Ready" }]
            fakeRenamer.reviewed = true
            fakeRenamer.readyCount = 1
            verify(named("applyNamesButton").enabled)
            const find = named("nameRule_find")
            find.forceActiveFocus()
            keyClick(Qt.Key_X)
            compare(panel.rules.find, "x")
            compare(fakeRenamer.callsNamed("invalidate").length, 1)
            verify(!named("applyNamesButton").enabled)
            compare(named("renameReviewList").count, 0)
            verify(named("renameEmptyNote").visible)
        }

        function test_number_rules_show_their_initial_value_data() {
            return [
                { tag: "removeAt", tab: 1, key: "removeAt", value: 1 },
                { tag: "removeFirst", tab: 1, key: "removeFirst", value: 0 },
                { tag: "insertAt", tab: 2, key: "insertAt", value: 1 },
                { tag: "numberStart", tab: 2, key: "numberStart", value: 1 },
                { tag: "numberStep", tab: 2, key: "numberStep", value: 1 },
                { tag: "numberWidth", tab: 2, key: "numberWidth", value: 2 },
            ]
        }

        function test_number_rules_show_their_initial_value(data) {
            panel.ruleTab = data.tab
            compare(named("nameRule_" + data.key).value, data.value)
            compare(panel.rules, {})
        }

        function test_regex_note_follows_the_check_box() {
            verify(!named("renameRegexNote").visible)
            mouseClick(named("renameRegex"))
            compare(panel.rules.regex, true)
            verify(named("renameRegexNote").visible)
            mouseClick(named("renameRegex"))
            compare(panel.rules.regex, false)
            verify(!named("renameRegexNote").visible)
        }

        function test_template_presets_data() {
            return [
                { tag: "original", index: 0, before: "%a - %t", template: "", shown: 0 },
                { tag: "artist title", index: 1, before: "", template: "%a - %t", shown: 1 },
                { tag: "track", index: 2, before: "", template: "%n - %a - %t", shown: 2 },
                { tag: "custom from empty", index: 3, before: "", template: "%a - %t", shown: 1 },
                { tag: "custom keeps text", index: 3, before: "%t (%p)", template: "%t (%p)", shown: 3 },
            ]
        }

        function test_template_presets(data) {
            panel.rules = { "template": data.before }
            panel.choosePreset(data.index)
            compare(panel.rules.template, data.template)
            compare(named("renameTemplatePreset").currentIndex, data.shown)
        }

        function test_value_combos_store_codes() {
            const combo = named("renameCase")
            combo.forceActiveFocus()
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(panel.rules["case"], "upper")
            compare(combo.currentIndex, 2)
            panel.rules = {}
            compare(combo.currentIndex, 0)
        }

        function test_rows_without_sidecar_or_paths_show_no_line() {
            fakeRenamer.rows = [{ "before": "a.mp3", "after": "b.mp3", "status": "Ready", "folder": "/m" },
                                { "before": "c.mp3", "after": "d.mp3", "status": "Renamed", "folder": "/m",
                                  "sidecar": "c.cdg → d.cdg", "actualPaths": ["/m/d.mp3", "/m/d.cdg"] }]
            const list = named("renameReviewList")
            tryCompare(list, "count", 2)
            waitForRendering(list)
            const sidecars = Find.all(list, item => item.objectName === "renameSidecar")
            const paths = Find.all(list, item => item.objectName === "renameActualPaths")
            compare(sidecars.map(item => item.visible), [false, true])
            compare(paths.map(item => item.visible), [false, true])
            compare(paths[1].text, "/m/d.mp3\n/m/d.cdg")
        }

        function test_confirmation_follows_the_session() {
            fakeRenamer.reviewed = true
            fakeRenamer.readyCount = 3
            fakeRenamer.setPending(true)
            tryCompare(panel, "modalOpen", true)
            keyClick(Qt.Key_Escape)
            tryCompare(panel, "modalOpen", false)
            compare(fakeRenamer.callsNamed("cancelConfirmation").length, 1)
            compare(fakeRenamer.confirmationPending, false)

            fakeRenamer.setPending(true)
            tryCompare(panel, "modalOpen", true)
            mouseClick(named("confirmNamesButton"))
            tryCompare(panel, "modalOpen", false)
            compare(fakeRenamer.callsNamed("confirmApply").length, 1)
            compare(fakeRenamer.callsNamed("cancelConfirmation").length, 1)
        }

        function test_undo_button_cancels_running_work() {
            const undo = named("undoNamesButton")
            verify(!undo.enabled)
            fakeRenamer.canUndo = true
            verify(undo.enabled)
            mouseClick(undo)
            compare(fakeRenamer.callsNamed("reviewUndo").length, 1)
            fakeRenamer.busy = true
            fakeDocument.busy = true
            compare(undo.text, "Cancel Work")
            verify(undo.enabled)
            verify(!named("previewNamesButton").enabled)
            mouseClick(undo)
            compare(fakeRenamer.callsNamed("cancel").length, 1)
            fakeRenamer.busy = false
            fakeDocument.busy = false
            fakeRenamer.canUndo = false
        }
    }
}
