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

    Component {
        id: panelComponent
        LyricsPanel { width: 900; height: 700; document: fakeDocument }
    }

    TestCase {
        name: "LyricsPanel"
        when: windowShown

        property var panel: null

        function plain(language, description) {
            return { "kind": "plain", "language": language, "description": description, "text": "words" }
        }
        function timed(extra) {
            return Object.assign({ "kind": "synchronized", "language": "eng", "description": "",
                                   "timestampFormat": 2, "contentType": 1,
                                   "cues": [{ "time": 1500, "text": "One" }, { "time": 2000, "text": "\nTwo" }] },
                                 extra || {})
        }

        function init() {
            fakeDocument.loaded = true
            fakeDocument.busy = false
            fakeDocument.lyricsWritable = true
            fakeDocument.refuseLyrics = false
            fakeDocument.refuseStage = false
            fakeDocument.error = ""
            fakeDocument.lyricImport = {}
            fakeDocument.lyrics = [plain("eng", "a"), plain("deu", "b"), timed()]
            fakeDocument.calls = []
            panel = createTemporaryObject(panelComponent, stage)
            testSupport.takeWarnings()
        }

        function cleanup() {
            const popups = ["lyricsEditDialog", "lyricsImportReview"]
            popups.forEach(name => { const popup = named(name); if (popup) popup.close() })
            compare(testSupport.takeWarnings(), [], "QML warnings")
        }

        function named(name) {
            return Find.named(stage.Window.window.contentItem, name)
        }

        function waitNamed(name) {
            tryVerify(() => named(name) !== null, 2000, name)
            return named(name)
        }

        function test_cue_times_data() {
            return [
                { tag: "point first", text: ".5", ms: 500 },
                { tag: "whole", text: "12", ms: 12000 },
                { tag: "three decimals", text: "1.234", ms: 1234 },
                { tag: "point without decimals", text: "1.", ms: -1 },
                { tag: "four decimals", text: "1.2345", ms: -1 },
                { tag: "negative", text: "-1", ms: -1 },
                { tag: "largest", text: "4294967.295", ms: 4294967295 },
                { tag: "past the largest", text: "4294967.296", ms: -1 },
            ]
        }

        function test_cue_times(data) {
            compare(panel.cueMilliseconds(data.text), data.ms)
        }

        function test_added_cues() {
            panel.editRecord(-1, true)
            tryCompare(named("lyricsEditDialog"), "opened", true)
            mouseClick(named("addLyricCueButton"))
            mouseClick(named("addLyricCueButton"))
            compare(waitNamed("lyricCueTime0").text, "0.000")
            compare(waitNamed("lyricCueTime1").text, "1.000")
            mouseClick(named("applyLyricsButton"))
            const sent = fakeDocument.callsNamed("setLyrics")[0].args[0]
            compare(sent.length, 4)
            compare(sent[3].cues, [{ "time": 0, "text": "" }, { "time": 1000, "text": "\n" }])
            compare(panel.chosen, 3)
        }

        function test_bad_cue_time_is_named() {
            panel.editRecord(2, false)
            const time = waitNamed("lyricCueTime1")
            time.forceActiveFocus()
            time.selectAll()
            keyClick(Qt.Key_Period)
            mouseClick(named("applyLyricsButton"))
            compare(named("lyricsValidation").text, "Cue 2: use nonnegative seconds with up to three decimal places.")
            compare(fakeDocument.callsNamed("setLyrics").length, 0)
            verify(named("lyricsEditDialog").visible)
        }

        function test_refused_list_shows_the_document_error() {
            fakeDocument.refuseLyrics = true
            panel.editRecord(2, false)
            mouseClick(named("applyLyricsButton"))
            compare(named("lyricsValidation").text, "Cues must be in chronological order.")
            verify(named("lyricsEditDialog").visible)
        }

        function test_stale_dialog_refuses() {
            panel.editRecord(0, false)
            fakeDocument.lyrics = [plain("eng", "a")]
            mouseClick(named("applyLyricsButton"))
            compare(named("lyricsValidation").text, "The lyric draft changed. Close this dialog and review it again.")
        }

        function test_removal_keeps_the_selection_in_place_data() {
            return [
                { tag: "middle", chosen: 1, after: 1, label: "Timed · eng" },
                { tag: "last", chosen: 2, after: 1, label: "Plain · deu · b" },
            ]
        }

        function test_removal_keeps_the_selection_in_place(data) {
            panel.choose(data.chosen)
            mouseClick(named("removeLyricsButton"))
            compare(fakeDocument.lyrics.length, 2)
            compare(panel.chosen, data.after)
            compare(named("lyricsRecordSelector").currentText, data.label)
        }

        function test_edited_description_stays_selected() {
            panel.choose(1)
            panel.editRecord(1, false)
            const field = named("lyricsDescription")
            field.forceActiveFocus()
            keyClick(Qt.Key_Z)
            mouseClick(named("applyLyricsButton"))
            compare(fakeDocument.lyrics[1].description, "bz")
            fakeDocument.lyrics = [plain("xxx", "new")].concat(fakeDocument.lyrics)
            fakeDocument.fieldsChanged()
            compare(panel.chosen, 2)
        }

        function test_full_list_blocks_adding() {
            const many = []
            for (let i = 0; i < 64; ++i)
                many.push(plain("eng", "r" + i))
            fakeDocument.lyrics = many
            verify(!named("addPlainLyricsButton").enabled)
            verify(!named("addTimedLyricsButton").enabled)
            verify(!named("importLrcButton").enabled)
        }

        function test_export_needs_millisecond_lyrics_data() {
            return [
                { tag: "timed lyrics", record: timed(), enabled: true },
                { tag: "plain", record: plain("eng", ""), enabled: false },
                { tag: "frames", record: timed({ "timestampFormat": 1 }), enabled: false },
                { tag: "chords", record: timed({ "contentType": 5 }), enabled: false },
            ]
        }

        function test_export_needs_millisecond_lyrics(data) {
            fakeDocument.lyrics = [data.record]
            compare(named("exportLrcButton").enabled, data.enabled)
        }

        function test_preview_text_data() {
            return [
                { tag: "milliseconds", record: timed(), text: "1.500 s   One\n2.000 s   \nTwo" },
                { tag: "frames", record: timed({ "timestampFormat": 1 }), text: "1500 frames   One\n2000 frames   \nTwo" },
                { tag: "empty plain", record: { "kind": "plain", "language": "eng", "text": "" }, text: "No editable preview." },
            ]
        }

        function test_preview_text(data) {
            fakeDocument.lyrics = [data.record]
            compare(named("lyricsPreview").text, data.text)
            fakeDocument.lyrics = []
            compare(named("lyricsPreview").text, "No lyric records.")
        }

        function test_import_review_with_offset_and_headers() {
            fakeDocument.lyricImport = { "ok": true, "offsetMs": 250, "reordered": false,
                                         "metadata": [{ "key": "ar", "value": "Band" }],
                                         "cues": [{ "time": 1000, "text": "Hi" }] }
            const review = named("lyricsImportReview")
            tryCompare(review, "opened", true)
            compare(named("lyricOffsetChoice").currentIndex, -1)
            compare(named("lyricOffsetChoice").displayText, "Choose how to handle the offset")
            verify(!named("lyricHeadersReviewed").checked)
            verify(!named("applyLrcImportButton").enabled)
            named("lyricOffsetChoice").currentIndex = 1
            mouseClick(named("lyricHeadersReviewed"))
            verify(named("applyLrcImportButton").enabled)
            mouseClick(named("applyLrcImportButton"))
            compare(fakeDocument.callsNamed("stageLrc")[0].args, ["XXX", "LRC", true, true])
            tryCompare(review, "visible", false)
        }

        function test_import_review_without_headers_or_offset() {
            fakeDocument.lyricImport = { "ok": true, "offsetMs": 0, "metadata": [], "cues": [] }
            tryCompare(named("lyricsImportReview"), "opened", true)
            compare(named("lyricOffsetChoice").currentIndex, 0)
            verify(named("lyricHeadersReviewed").checked)
            fakeDocument.refuseStage = true
            mouseClick(named("applyLrcImportButton"))
            verify(named("lyricsImportReview").visible)
            keyClick(Qt.Key_Escape)
            tryCompare(named("lyricsImportReview"), "visible", false)
            verify(fakeDocument.callsNamed("clearLyricImport").length >= 1)
        }
    }
}
