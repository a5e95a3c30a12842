import QtQuick
import QtQuick.Controls
import QtTest
import KoloSonmill
import "../qml_fakes"
import "../qml_fakes/find.js" as Find

Item {
    id: stage
    width: 1100
    height: 900

    FakeDocument { id: fakeDocument }

    Component {
        id: cardComponent
        MetadataPanel { width: 1000; height: 800; document: fakeDocument }
    }

    TestCase {
        name: "MetadataPanel"
        when: windowShown

        property var card: null

        function init() {
            fakeDocument.loaded = true
            fakeDocument.busy = false
            fakeDocument.metadataFrozen = false
            fakeDocument.formatLabel = "MP3"
            fakeDocument.legacyConversionRequired = false
            fakeDocument.compatibilityStaged = false
            fakeDocument.compatibilityAvailable = false
            fakeDocument.fields = { "title": "T", "comment": "Old" }
            fakeDocument.metadataDetails = { "writableFields": ["title", "artist", "comment"], "multiple": {} }
            fakeDocument.originalMetadata = {}
            fakeDocument.calls = []
            card = createTemporaryObject(cardComponent, stage)
            testSupport.takeWarnings()
        }

        function cleanup() {
            compare(testSupport.takeWarnings(), [], "QML warnings")
        }

        function named(name) {
            return Find.named(stage.Window.window.contentItem, name)
        }

        function test_no_file_open() {
            fakeDocument.loaded = false
            fakeDocument.metadataFrozen = true
            verify(!named("metadataToolsButton").enabled)
            verify(!named("metadataStateLabel").visible)
            compare(named("rawMetadataText").text, "Open a file to inspect its metadata.")
        }

        function test_page_for_another_file_data() {
            return [
                { tag: "legacy conversion", legacy: true, staged: false, format: "MP3", from: 0, page: 6 },
                { tag: "conversion staged", legacy: true, staged: true, format: "MP3", from: 0, page: 0 },
                { tag: "dff", legacy: false, staged: false, format: "DFF", from: 0, page: 8 },
                { tag: "mp4 after dff", legacy: false, staged: false, format: "MP4", from: 8, page: 0 },
                { tag: "raw stays", legacy: false, staged: false, format: "MP4", from: 5, page: 5 },
            ]
        }

        function test_page_for_another_file(data) {
            card.currentSection = data.from
            fakeDocument.legacyConversionRequired = data.legacy
            fakeDocument.compatibilityStaged = data.staged
            fakeDocument.formatLabel = data.format
            fakeDocument.documentChanged()
            compare(card.currentSection, data.page)
        }

        function test_focus_field_guards_data() {
            return [
                { tag: "comment has no entry", key: "comment", busy: false, page: 5 },
                { tag: "read-only key", key: "album", busy: false, page: 5 },
                { tag: "busy", key: "title", busy: true, page: 5 },
                { tag: "writable", key: "title", busy: false, page: 0 },
            ]
        }

        function test_focus_field_guards(data) {
            card.currentSection = 5
            fakeDocument.busy = data.busy
            card.focusField(data.key)
            compare(card.currentSection, data.page)
            fakeDocument.busy = false
            if (data.page === 0)
                tryVerify(() => named("titleField").activeFocus)
        }

        function test_more_button_text_data() {
            return [
                { tag: "tags", page: 0, text: "More ▾" },
                { tag: "artwork", page: 4, text: "More ▾" },
                { tag: "lyrics", page: 9, text: "More ▾" },
                { tag: "raw", page: 5, text: "Raw ▾" },
            ]
        }

        function test_more_button_text(data) {
            card.currentSection = data.page
            compare(named("metadataMoreButton").text, data.text)
        }

        function test_pasted_comment_is_refused() {
            const comment = named("commentField")
            compare(comment.text, "Old")
            comment.forceActiveFocus()
            comment.selectAll()
            comment.insert(0, "x".repeat(5000))
            verify(card.commentRejected)
            compare(comment.text, "Old")
            verify(named("commentRejectedNote").visible)
            comment.text = "New"
            verify(!card.commentRejected)
            compare(fakeDocument.fields.comment, "New")
        }

        function test_arrow_keys_on_primary_tabs_data() {
            return [
                { tag: "right", key: Qt.Key_Right, modifiers: Qt.NoModifier, from: 0, page: 4 },
                { tag: "left clamps", key: Qt.Key_Left, modifiers: Qt.NoModifier, from: 0, page: 0 },
                { tag: "right clamps", key: Qt.Key_Right, modifiers: Qt.NoModifier, from: 9, page: 9 },
                { tag: "modifier passes", key: Qt.Key_Right, modifiers: Qt.ShiftModifier, from: 0, page: 0 },
            ]
        }

        function test_arrow_keys_on_primary_tabs(data) {
            card.currentSection = data.from
            const tabs = { 0: "metadataFieldsTab", 4: "metadataArtworkTab", 9: "metadataLyricsTab" }
            named(tabs[data.from]).forceActiveFocus()
            keyClick(data.key, data.modifiers)
            compare(card.currentSection, data.page)
            verify(named(tabs[data.page]).activeFocus)
        }

        function test_compact_tags_page_data() {
            return [
                { tag: "649", width: 649, columns: 1, height: 420 },
                { tag: "650", width: 650, columns: 2, height: 300 },
            ]
        }

        function test_compact_tags_page(data) {
            card.width = data.width
            compare(named("tagsArtistAlbumGrid").columns, data.columns)
            compare(card.stackHeight(false), data.height)
            compare(card.stackHeight(true), 300)
        }

        function test_raw_report() {
            const raw = []
            for (let i = 0; i < 600; ++i)
                raw.push({ "key": "K" + i, "value": "v" })
            raw[0].value = "x".repeat(4095) + "\ud83c\udfb5" + "tail"
            fakeDocument.originalMetadata = {
                "fields": { "title": "Same", "artist": "Lead" },
                "id3v1": { "present": true, "version": "1.1", "bytes": 128,
                           "fields": { "title": "Same", "artist": "Other" } },
                "raw": raw }
            const lines = named("rawMetadataText").text.split("\n")
            verify(lines.indexOf("title: \"Same\"") >= 0)
            verify(lines.indexOf("artist: \"Other\" · differs from leading tag") >= 0)
            verify(lines.indexOf("K511") >= 0)
            verify(lines.indexOf("K512") < 0)
            const cut = lines[lines.indexOf("K0") + 1]
            compare(cut.length, 2 + 4095)
        }
    }
}
