import QtQuick
import QtQuick.Controls
import QtTest
import KoloSonmill
import "../qml_fakes"
import "../qml_fakes/find.js" as Find

Item {
    id: stage
    width: 1000
    height: 900

    FakeDocument { id: fakeDocument }

    Component {
        id: panelComponent
        ChaptersPanel { width: 900; height: 850; document: fakeDocument }
    }

    TestCase {
        name: "ChaptersPanel"
        when: windowShown

        property var panel: null

        function chapter(id, extra) {
            return Object.assign({ "kind": "chapter", "elementId": id, "title": id.toUpperCase(), "titlePresent": true,
                                   "startTime": 0, "endTime": 1000, "startOffset": null, "endOffset": null }, extra || {})
        }

        function init() {
            fakeDocument.loaded = true
            fakeDocument.busy = false
            fakeDocument.metadataFrozen = false
            fakeDocument.chaptersWritable = true
            fakeDocument.chapterRepairStaged = false
            fakeDocument.refuseChapters = false
            fakeDocument.error = ""
            fakeDocument.chapters = [chapter("a"), chapter("b"), chapter("c", { "startOffset": 100, "endOffset": 200 })]
            fakeDocument.calls = []
            panel = createTemporaryObject(panelComponent, stage)
            testSupport.takeWarnings()
        }

        function cleanup() {
            const edit = named("chapterEditDialog")
            if (edit)
                edit.close()
            compare(testSupport.takeWarnings(), [], "QML warnings")
        }

        function named(name) {
            return Find.named(stage.Window.window.contentItem, name)
        }

        function typeInto(name, text) {
            const field = named(name)
            field.text = text
        }

        function test_seconds_data() {
            return [
                { tag: "point first is refused", text: ".5", ms: -1 },
                { tag: "one and a half", text: "1.5", ms: 1500 },
                { tag: "four decimals", text: "1.2345", ms: -1 },
                { tag: "largest", text: "4294967.295", ms: 4294967295 },
                { tag: "past the largest", text: "4294967.296", ms: -1 },
            ]
        }

        function test_seconds(data) {
            compare(panel.milliseconds(data.text), data.ms)
        }

        function test_add_buttons_follow_the_count_data() {
            return [
                { tag: "none", count: 0, chapter: true, contents: false },
                { tag: "one", count: 1, chapter: true, contents: true },
                { tag: "511", count: 511, chapter: true, contents: true },
                { tag: "512", count: 512, chapter: false, contents: false },
            ]
        }

        function test_add_buttons_follow_the_count(data) {
            const list = []
            for (let i = 0; i < data.count; ++i)
                list.push(chapter("c" + i))
            fakeDocument.chapters = list
            compare(named("addChapterButton").enabled, data.chapter)
            compare(named("addChapterTocButton").enabled, data.contents)
        }

        function test_time_change_keeps_pointers_unless_cleared() {
            panel.choose(2)
            panel.editRecord(2, false)
            typeInto("chapterStartField", "0.5")
            named("chapterApplyButton").clicked()
            compare(fakeDocument.chapters[2].startTime, 500)
            compare(fakeDocument.chapters[2].startOffset, 100)
            panel.editRecord(2, false)
            named("chapterClearStartPointer").checked = true
            named("chapterApplyButton").clicked()
            compare(fakeDocument.chapters[2].startOffset, null)
            compare(fakeDocument.chapters[2].endOffset, 200)
        }

        function test_bad_time_is_refused() {
            panel.editRecord(0, false)
            typeInto("chapterEndField", ".5")
            named("chapterApplyButton").clicked()
            compare(named("chapterValidation").text,
                    "Use nonnegative seconds with up to three decimal places, within 4,294,967.295 seconds.")
            compare(fakeDocument.callsNamed("setChapters").length, 0)
        }

        function test_refused_list_keeps_the_dialog() {
            fakeDocument.refuseChapters = true
            panel.editRecord(0, false)
            named("chapterApplyButton").clicked()
            compare(named("chapterValidation").text, "Review chapter IDs, times and contents links. The draft was preserved.")
            verify(named("chapterEditDialog").visible)
        }

        function test_renamed_id_stays_selected() {
            panel.choose(1)
            panel.editRecord(1, false)
            typeInto("chapterIdField", "bee")
            named("chapterApplyButton").clicked()
            fakeDocument.chapters = [chapter("z")].concat(fakeDocument.chapters)
            fakeDocument.fieldsChanged()
            compare(panel.chosen, 2)
            compare(panel.chosenIdentity, "bee")
        }

        function test_removal_moves_the_selection_data() {
            return [
                { tag: "middle", chosen: 1, after: 1 },
                { tag: "last", chosen: 2, after: 1 },
            ]
        }

        function test_removal_moves_the_selection(data) {
            panel.choose(data.chosen)
            named("removeChapterButton").clicked()
            compare(panel.chosen, data.after)
            compare(named("chapterRecordSelector").currentIndex, data.after)
        }

        function test_protected_record() {
            fakeDocument.chapters = [chapter("a", { "readOnly": true, "reason": "Compressed frame" })]
            compare(named("chapterPreview").text, "Protected · Compressed frame")
            verify(!named("editChapterButton").enabled)
            verify(!named("removeChapterButton").enabled)
            compare(named("chapterRecordSelector").currentText, "Protected record")
        }

        function test_chapter_preview() {
            panel.choose(2)
            compare(named("chapterPreview").text, "C\nID: c\n0.000–1.000 seconds\nStart byte: 100\nEnd byte: 200")
            fakeDocument.chapters = []
            compare(named("chapterPreview").text, "No chapters. Add a chapter to begin.")
        }

        function test_contents_record_from_the_editor() {
            panel.editRecord(-1, true)
            typeInto("chapterIdField", "toc")
            named("chapterChildrenField").text = "a\n\nb\n"
            named("chapterApplyButton").clicked()
            const added = fakeDocument.chapters[3]
            compare(added.kind, "toc")
            compare(added.children, ["a", "b"])
            compare(added.topLevel, true)
            compare(added.titlePresent, false)
            compare(panel.chosen, 3)
        }

        function test_staged_repair() {
            fakeDocument.chapterRepairStaged = true
            fakeDocument.chaptersWritable = false
            compare(named("chapterWarning").text,
                    "Chapter repair staged. Review the target graph and complete write review before saving. Clear DFF native review first if it is staged.")
            verify(!named("chapterRepairButton").enabled)
            verify(named("clearChapterRepairButton").visible)
            fakeDocument.dffNativeStaged = true
            verify(!named("clearChapterRepairButton").enabled)
            fakeDocument.dffNativeStaged = false
        }
    }
}
