import QtQuick
import QtQuick.Controls
import QtTest
import KoloSonmill
import "../qml_fakes"
import "../qml_fakes/find.js" as Find

Item {
    id: stage
    width: 1200
    height: 900

    FakeDocument { id: fakeDocument }
    FakeBatch { id: fakeBatch }

    Component {
        id: editorComponent
        BatchEditor { document: fakeDocument; batch: fakeBatch }
    }

    TestCase {
        name: "BatchEditor"
        when: windowShown

        property var editor: null

        function init() {
            fakeDocument.busy = false
            fakeDocument.settings = {}
            fakeBatch.busy = false
            fakeBatch.calls = []
            fakeBatch.rows = []
            fakeBatch.reviewed = false
            fakeBatch.readyCount = 0
            fakeBatch.confirmationPending = false
            editor = createTemporaryObject(editorComponent, stage)
            editor.open()
            tryCompare(editor, "opened", true)
            testSupport.takeWarnings()
        }

        function cleanup() {
            compare(testSupport.takeWarnings(), [], "QML warnings")
        }

        function named(name) {
            return Find.named(stage.Window.window.contentItem, name)
        }

        function chooseAction(key, steps) {
            const combo = named("batchAction_" + key)
            combo.forceActiveFocus()
            for (let i = 0; i < steps; ++i)
                keyClick(Qt.Key_Down)
            return combo
        }

        function test_all_keep_sends_an_empty_map() {
            mouseClick(named("reviewBatchButton"))
            const reviews = fakeBatch.callsNamed("review")
            compare(reviews.length, 1)
            compare(reviews[0].args, [false, {}])
        }

        function test_operations_follow_actions_and_values() {
            chooseAction("title", 1)
            compare(editor.operations, { "title": { "action": "set", "value": "" } })
            const value = named("batchValue_title")
            verify(value.enabled)
            compare(value.placeholderText, "New value")
            value.forceActiveFocus()
            keyClick(Qt.Key_A)
            compare(editor.operations.title.value, "a")

            chooseAction("title", 1)  // Clear keeps the text and disables the box
            verify(!value.enabled)
            compare(value.placeholderText, "Remove this field")
            compare(editor.operations, { "title": { "action": "clear", "value": "a" } })

            const invalidations = fakeBatch.callsNamed("invalidate").length
            const combo = named("batchAction_title")
            combo.forceActiveFocus()
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            compare(editor.operations, {})
            compare(fakeBatch.callsNamed("invalidate").length, invalidations + 2)
        }

        function test_all_loaded_scope_sets_the_flag() {
            const scope = named("batchScope")
            scope.forceActiveFocus()
            keyClick(Qt.Key_Down)
            mouseClick(named("reviewBatchButton"))
            compare(fakeBatch.callsNamed("review")[0].args[0], true)
        }

        function test_change_texts_data() {
            return [
                { tag: "both", before: ["A", "B"], after: ["C"], beforeText: "Before: A · B", afterText: "After: C" },
                { tag: "empty before", before: [], after: ["C"], beforeText: "Before: (Empty)", afterText: "After: C" },
                { tag: "cleared", before: ["A"], after: [], beforeText: "Before: A", afterText: "After: (Clear)" },
            ]
        }

        function test_change_texts(data) {
            fakeBatch.rows = [{ "name": "a.mp3", "folder": "/m", "status": "Ready",
                                "changes": [{ "field": "title", "before": data.before, "after": data.after }] }]
            const list = named("batchReviewList")
            tryCompare(list, "count", 1)
            compare(Find.named(list, "batchChangeBefore").text, data.beforeText)
            compare(Find.named(list, "batchChangeAfter").text, data.afterText)
        }

        function test_cdg_note_follows_the_setting_data() {
            return [
                { tag: "default", settings: {}, cdg: true, shown: true },
                { tag: "warning off", settings: { "warnCdg": false }, cdg: true, shown: false },
                { tag: "no pair", settings: {}, cdg: false, shown: false },
            ]
        }

        function test_cdg_note_follows_the_setting(data) {
            fakeDocument.settings = data.settings
            fakeBatch.rows = [{ "name": "a.mp3", "folder": "/m", "status": "Ready", "changes": [], "cdg": data.cdg }]
            const list = named("batchReviewList")
            tryCompare(list, "count", 1)
            compare(Find.named(list, "batchCdgNote").visible, data.shown)
        }

        function test_escape_is_ignored_while_busy() {
            fakeBatch.busy = true
            keyClick(Qt.Key_Escape)
            verify(editor.visible)
            compare(named("closeBatchButton").text, "Cancel Work")
            mouseClick(named("closeBatchButton"))
            compare(fakeBatch.callsNamed("cancel").length, 1)
            fakeBatch.busy = false
            keyClick(Qt.Key_Escape)
            tryCompare(editor, "visible", false)
            compare(fakeBatch.callsNamed("cancelConfirmation").length, 1)
        }

        function test_confirmation_and_write() {
            fakeBatch.reviewed = true
            fakeBatch.readyCount = 2
            const apply = named("applyBatchButton")
            compare(apply.text, "Apply to 2 File(s)")
            mouseClick(apply)
            compare(fakeBatch.callsNamed("requestApply").length, 1)
            fakeBatch.setPending(true)
            tryCompare(editor, "confirming", true)
            keyClick(Qt.Key_Escape)
            tryCompare(editor, "confirming", false)
            verify(editor.visible)
            compare(fakeBatch.confirmationPending, false)
            fakeBatch.setPending(true)
            tryCompare(editor, "confirming", true)
            mouseClick(named("confirmBatchButton"))
            tryCompare(editor, "confirming", false)
            compare(fakeBatch.callsNamed("confirmApply").length, 1)
        }

        function test_confirmation_waits_for_the_dialog() {
            editor.close()
            tryCompare(editor, "visible", false)
            fakeBatch.setPending(true)
            verify(!editor.confirming)
        }

        function test_narrow_and_low_dialog_data() {
            return [
                { tag: "roomy", width: 1200, height: 900, combo: 155, fields: 306 },
                { tag: "narrow and low", width: 700, height: 700, combo: 130, fields: 170 },
            ]
        }

        function test_narrow_and_low_dialog(data) {
            stage.width = data.width
            stage.height = data.height
            stage.Window.window.width = data.width
            stage.Window.window.height = data.height
            tryCompare(editor, "width", Math.min(980, data.width - 40))
            tryCompare(named("batchAction_title"), "width", data.combo)
            tryCompare(named("batchFieldsScroll"), "height", data.fields)
        }
    }
}
