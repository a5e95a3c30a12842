import QtQuick
import QtQuick.Controls
import QtTest
import KoloSonmill
import "../qml_fakes"
import "../qml_fakes/find.js" as Find

Item {
    id: stage
    width: 900
    height: 700

    readonly property string pngData: "iVBORw0KGgoAAAANSUhEUgAAAEAAAAAwCAIAAAAuKetIAAAAY0lEQVR4nO3PQQkAMAzAwMqpfxWTNRF7HINABFzm7H7dcEEDWtCAFjSgBQ1oQQNa0IAWNKAFDWhBA1rQgBY0oAUNaEEDWtCAFjSgBQ1oQQNa0IAWNKAFDWhBA1rQgBY0oAWPXY+gIMS2lVboAAAAAElFTkSuQmCC"

    FakeDocument { id: fakeDocument }

    Component {
        id: panelComponent
        ArtworkPanel { width: 800; height: 650; document: fakeDocument }
    }

    TestCase {
        name: "ArtworkPanel"
        when: windowShown

        property var panel: null

        function picture(type, description, extra) {
            return Object.assign({ "type": type, "description": description, "mime": "image/png",
                                   "data": stage.pngData, "readOnly": false,
                                   "preview": "data:image/png;base64," + stage.pngData, "size": 2049 }, extra || {})
        }

        function init() {
            fakeDocument.loaded = true
            fakeDocument.busy = false
            fakeDocument.metadataFrozen = false
            fakeDocument.formatLabel = "MP3"
            fakeDocument.artworkAllowed = true
            fakeDocument.refuseInfo = false
            fakeDocument.metadataDetails = { "writableFields": [], "multiple": {} }
            fakeDocument.artwork = [picture(3, "Front"), picture(4, "Back"), picture(18, "Art")]
            fakeDocument.calls = []
            panel = createTemporaryObject(panelComponent, stage)
            testSupport.takeWarnings()
        }

        function cleanup() {
            compare(testSupport.takeWarnings(), [], "QML warnings")
        }

        function named(name) {
            return Find.named(panel, name)
        }

        function test_empty_list() {
            fakeDocument.artwork = []
            compare(named("artworkPreviewNote").text, "No embedded artwork")
            verify(named("artworkPreviewNote").visible)
            verify(named("addArtworkButton").enabled)
            verify(!named("replaceArtworkButton").enabled)
            verify(!named("extractArtworkButton").enabled)
            verify(!named("removeArtworkButton").enabled)
            verify(!named("artworkType").enabled)
            verify(!named("artworkDescription").enabled)
        }

        function test_removing_the_last_selects_the_new_last() {
            panel.selectPicture(2)
            compare(named("artworkType").currentIndex, 18)
            mouseClick(named("removeArtworkButton"))
            compare(fakeDocument.callsNamed("removeArtwork")[0].args, [2])
            compare(panel.selectedIndex, 1)
            compare(named("artworkType").currentIndex, 4)
            compare(named("artworkDescription").text, "Back")
        }

        function test_read_only_picture_is_preserved() {
            fakeDocument.artwork = [picture(3, "", { "readOnly": true, "preview": "" })]
            compare(Find.named(named("artworkList"), "artworkEntrySize").text, "3 KiB · Preserved")
            tryCompare(named("artworkPreviewNote"), "text", "Preview unavailable.")
            verify(!named("replaceArtworkButton").enabled)
            verify(!named("removeArtworkButton").enabled)
            verify(!named("artworkType").enabled)
            verify(named("extractArtworkButton").enabled)
        }

        function test_mp4_locks_type_and_description() {
            fakeDocument.formatLabel = "MP4"
            fakeDocument.artwork = [picture(0, "")]
            verify(!named("artworkType").enabled)
            verify(named("artworkDescription").readOnly)
            compare(named("artworkType").currentText, "Other")
        }

        function test_extract_suffix_data() {
            return [
                { tag: "png", mime: "image/png", suffix: "png" },
                { tag: "jpeg", mime: "image/jpeg", suffix: "jpg" },
                { tag: "other", mime: "image/gif", suffix: "bin" },
            ]
        }

        function test_extract_suffix(data) {
            fakeDocument.artwork = [picture(3, "", { "mime": data.mime })]
            compare(panel.extractSuffix, data.suffix)
        }

        function test_another_file_selects_the_first_picture() {
            panel.selectPicture(2)
            fakeDocument.documentChanged()
            compare(panel.selectedIndex, 0)
            compare(named("artworkDescription").text, "Front")
        }

        function test_refused_description_reverts() {
            fakeDocument.refuseInfo = true
            const field = named("artworkDescription")
            field.forceActiveFocus()
            keyClick(Qt.Key_X)
            compare(fakeDocument.callsNamed("setArtworkInfo")[0].args, [0, 3, "Frontx"])
            compare(field.text, "Front")
        }

        function test_accepted_type_goes_to_the_draft() {
            const combo = named("artworkType")
            combo.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(fakeDocument.callsNamed("setArtworkInfo")[0].args, [0, 4, "Front"])
            compare(fakeDocument.artwork[0].type, 4)
            compare(combo.currentIndex, 4)
        }

        // A fitting fill mode with a bounded source size would decode the
        // 64 × 48 picture at 683 × 512; it must keep its own size and be
        // scaled to the box instead.
        function test_preview_decodes_small_pictures_at_their_size() {
            const preview = named("artworkPreview")
            tryCompare(preview, "status", Image.Ready)
            compare(preview.implicitWidth, 64)
            compare(preview.implicitHeight, 48)
            fuzzyCompare(preview.width / preview.height, 64 / 48, 0.01)
            verify(preview.height <= 190 - 24 + 0.5)
            verify(!named("artworkPreviewNote").visible)
        }

        function test_list_entry_names_and_keys() {
            const list = named("artworkList")
            tryCompare(list, "count", 3)
            compare(list.itemAtIndex(0).Accessible.name, "1: Front cover, 3 KiB")
            list.forceActiveFocus()
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(panel.selectedIndex, 2)
            compare(named("artworkDescription").text, "Art")
            keyClick(Qt.Key_Up)
            compare(panel.selectedIndex, 1)
        }
    }
}
