import QtQuick
import QtQuick.Controls
import QtTest
import KoloSonmill
import "../qml_fakes"
import "../qml_fakes/find.js" as Find

Item {
    id: stage
    width: 1000
    height: 850

    FakeDocument { id: fakeDocument }

    Component {
        id: dialogComponent
        StructureCheckDialog { document: fakeDocument }
    }

    TestCase {
        name: "StructureCheckDialog"
        when: windowShown

        property var dialog: null

        function mp4Report(samplesStatus, timelineStatus) {
            return { "path": "/m/book.M4B", "status": "attention",
                     "metadata": { "status": "admitted" }, "container": { "status": "passed", "format": "mp4" },
                     "containerLayout": { "status": "passed", "chapterModels": [] },
                     "chapterSamples": { "status": samplesStatus, "detail": "",
                                         "samples": [{ "index": 0, "title": "A", "startTime": 0, "offset": 1, "size": 2 },
                                                     { "index": 1, "title": "B", "startTime": 30, "offset": 3, "size": 2 },
                                                     { "index": 2, "title": "C", "startTime": 60, "offset": 5, "size": 2 }],
                                         "sampleTable": { "stszOffset": 9, "durationSeconds": 90 } },
                     "chapterTimeline": { "status": timelineStatus, "entries": [] },
                     "audioDecode": { "status": "passed" } }
        }

        function init() {
            fakeDocument.busy = false
            fakeDocument.loaded = true
            fakeDocument.error = ""
            fakeDocument.structureCheck = {}
            fakeDocument.calls = []
            fakeDocument.nextPlan = { "ok": true, "detail": "Copy", "removed": [], "rebuilt": [],
                                      "request": { "mode": "x" } }
            dialog = createTemporaryObject(dialogComponent, stage)
            dialog.open()
            tryCompare(dialog, "opened", true)
            testSupport.takeWarnings()
        }

        function cleanup() {
            compare(testSupport.takeWarnings(), [], "QML warnings")
        }

        function named(name) {
            return Find.named(stage.Window.window.contentItem, name)
        }

        function sectionTitles() {
            return Find.all(stage.Window.window.contentItem, item => item.objectName === "structureSectionTitle"
                                                                     && item.parent.visible).map(item => item.text)
        }

        function test_no_report_yet() {
            compare(named("structureCheckPath").text,
                    "Choose a file to inspect, including files that cannot open in the editor.")
            compare(sectionTitles(), ["Metadata parser · Not checked", "Container and streams · Not checked",
                                      "Complete audio decode · Not checked"])
            verify(!named("structureVerdict").visible)
            verify(!named("structureBranchButtons").visible)
            verify(!named("checkedChapterStructureGraph").visible)
            compare(named("structureScope").text,
                    "This check does not modify files. Unsupported tools, decoders and structures stay unverified.")
        }

        function test_wav_report_shows_three_sections() {
            fakeDocument.structureCheck = { "path": "/m/a.wav", "status": "checks-passed",
                                            "metadata": { "status": "admitted" }, "container": { "status": "passed" },
                                            "audioDecode": { "status": "passed" } }
            compare(sectionTitles(), ["Metadata parser · admitted", "Container and streams · passed",
                                      "Complete audio decode · passed"])
            compare(named("structureVerdict").text, "Checks passed within the stated scope.")
        }

        function test_offers_follow_the_report_data() {
            return [
                { tag: "healthy", samples: "passed", timeline: "passed", edit: true, list: false, track: false },
                { tag: "timeline failed", samples: "passed", timeline: "failed", edit: false, list: true, track: false },
                { tag: "samples failed", samples: "failed", timeline: "passed", edit: false, list: false, track: true },
            ]
        }

        function test_offers_follow_the_report(data) {
            fakeDocument.structureCheck = mp4Report(data.samples, data.timeline)
            compare(sectionTitles().length, 6)
            compare(named("reviewMp4ChapterTitlesButton").visible, data.edit)
            compare(named("reviewMp4ChapterListRepairButton").visible, data.list)
            compare(named("reviewMp4ChapterTrackRepairButton").visible, data.track)
        }

        function test_chapter_draft_edits() {
            fakeDocument.structureCheck = mp4Report("passed", "passed")
            dialog.openTitleEditor()
            compare(dialog.mp4StartDraft, ["0.000", "30.000", "60.000"])
            dialog.insertChapter(2)
            compare(dialog.mp4TitleDraft, ["A", "B", "C", "New chapter"])
            compare(dialog.mp4StartDraft[3], "75.000")
            dialog.insertChapter(0)
            compare(dialog.mp4StartDraft[1], "15.000")
            dialog.deleteChapter(0)
            compare(dialog.mp4StartDraft[0], "0.000")
            compare(dialog.mp4TitleDraft[0], "New chapter")
            dialog.updateTitle(9, "ignored")
            compare(dialog.mp4TitleDraft.length, 4)
            while (dialog.mp4TitleDraft.length > 1)
                dialog.deleteChapter(0)
            dialog.deleteChapter(0)
            compare(dialog.mp4TitleDraft.length, 1)
            verify(!named("deleteMp4ChapterButton0").enabled)
        }

        function test_insert_stops_at_255() {
            fakeDocument.structureCheck = mp4Report("passed", "passed")
            dialog.openTitleEditor()
            const titles = []
            const starts = []
            for (let i = 0; i < 254; ++i) {
                titles.push("C" + i)
                starts.push((i * 10).toFixed(3))
            }
            dialog.mp4TitleDraft = titles
            dialog.mp4StartDraft = starts
            dialog.insertChapter(253)
            compare(dialog.mp4TitleDraft.length, 255)
            compare(dialog.mp4TitleDraft[254], "New chapter")
            verify(!named("insertMp4ChapterButton0").enabled)
            dialog.insertChapter(0)
            compare(dialog.mp4TitleDraft.length, 255)
        }

        function test_edit_after_preview_needs_a_new_preview() {
            fakeDocument.structureCheck = mp4Report("passed", "passed")
            dialog.openTitleEditor()
            named("previewMp4ChapterTitlesButton").clicked()
            compare(fakeDocument.callsNamed("previewMp4ChapterEdit")[0].args[0][1], { "title": "B", "startTime": 30 })
            verify(named("mp4TitlePlanReview").visible)
            named("mp4TitleAcknowledge").checked = true
            verify(named("saveMp4ChapterTitlesButton").enabled)
            dialog.updateTitle(1, "Bee")
            verify(!named("mp4TitlePlanReview").visible)
            verify(!named("mp4TitleAcknowledge").checked)
        }

        function test_new_report_clears_plans() {
            fakeDocument.structureCheck = mp4Report("failed", "failed")
            named("reviewMp4ChapterListRepairButton").clicked()
            compare(dialog.mp4RepairPlan.ok, true)
            fakeDocument.structureCheck = {}
            compare(dialog.mp4RepairPlan, {})
            verify(!dialog.mp4TitleEditorOpen)
        }

        function test_malformed_list_without_entries() {
            fakeDocument.structureCheck = mp4Report("passed", "failed")
            fakeDocument.nextPlan = { "ok": true, "detail": "", "removed": [], "rebuilt": [],
                                      "removedCorrupt": true, "removedDetail": "Bad size", "request": {} }
            named("reviewMp4ChapterListRepairButton").clicked()
            compare(named("mp4RepairRemovedText").text, "No complete entries could be trusted.")
        }

        function test_reviewed_request_leaves_the_plan() {
            const plan = { "request": { "mode": "chapter-edit" } }
            compare(dialog.reviewedRequest(plan), { "mode": "chapter-edit", "reviewed": true })
            compare(plan.request, { "mode": "chapter-edit" })
        }

        function test_escape_ignored_while_busy() {
            fakeDocument.busy = true
            keyClick(Qt.Key_Escape)
            verify(dialog.visible)
            verify(named("cancelStructureCheckButton").visible)
            mouseClick(named("cancelStructureCheckButton"))
            compare(fakeDocument.callsNamed("cancelOperation").length, 1)
            fakeDocument.busy = false
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
        }
    }
}
