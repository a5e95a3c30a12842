import QtQuick
import QtTest
import KoloSonmill
import "../qml_fakes"

Item {
    id: stage
    width: 800
    height: 600

    FakeDocument { id: fakeDocument }

    Component { id: surfaceComponent; Surface { width: 100; height: 40 } }
    Component { id: buttonComponent; ChromeButton {} }
    Component {
        id: fieldComponent
        MetadataField { document: fakeDocument; fieldKey: "title"; label: "Title"; width: 400 }
    }

    TestCase {
        name: "SharedControls"
        when: windowShown

        function init() {
            fakeDocument.loaded = true
            fakeDocument.busy = false
            fakeDocument.metadataFrozen = false
            fakeDocument.fields = { "title": "Old Title" }
            fakeDocument.metadataDetails = { "writableFields": ["title"], "multiple": {} }
            fakeDocument.calls = []
            testSupport.takeWarnings()
        }

        function cleanup() {
            compare(testSupport.takeWarnings(), [], "QML warnings")
        }

        function childNamed(item, name) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === name)
                    return child
                const found = childNamed(child, name)
                if (found)
                    return found
            }
            return null
        }

        function test_surface_tones_data() {
            return [
                { tag: "base", tone: "base", body: "#21282D", shadow: true, sheenTop: "#08FFFFFF" },
                { tag: "raised", tone: "raised", body: "#303B42", shadow: true, sheenTop: "#16FFFFFF" },
                { tag: "sunken", tone: "sunken", body: "#0D1215", shadow: false, sheenTop: "#08FFFFFF" },
            ]
        }

        function test_surface_tones(data) {
            const surface = createTemporaryObject(surfaceComponent, stage, { tone: data.tone })
            verify(Qt.colorEqual(surface.color, data.body))
            compare(childNamed(surface, "surfaceShadow").visible, data.shadow)
            compare(childNamed(surface, "surfaceEdgeLight").visible, data.shadow)
            verify(Qt.colorEqual(childNamed(surface, "surfaceSheen").gradient.stops[0].color, data.sheenTop))
            surface.pressed = true
            verify(Qt.colorEqual(childNamed(surface, "surfaceSheen").gradient.stops[0].color, "#0E000000"))
        }

        function test_disabled_primary_button_loses_accent() {
            const button = createTemporaryObject(buttonComponent, stage, { text: "Write", primary: true })
            const label = childNamed(button, "chromeButtonLabel")
            verify(Qt.colorEqual(label.color, Theme.accentText))
            verify(Qt.colorEqual(button.background.gradient.stops[0].color, Theme.accent))
            button.enabled = false
            verify(Qt.colorEqual(label.color, Theme.secondary))
            verify(Qt.colorEqual(button.background.gradient.stops[0].color, "#353C42"))
        }

        function test_icon_button_is_named_by_description() {
            const button = createTemporaryObject(buttonComponent, stage,
                                                 { iconSource: "qrc:/icons/play.svg", description: "Play" })
            verify(!childNamed(button, "chromeButtonLabel").visible)
            verify(childNamed(button, "chromeButtonIcon").visible)
            compare(childNamed(button, "chromeButtonIcon").status, Image.Ready)
            compare(button.Accessible.name, "Play")
            mouseMove(button, button.width / 2, button.height / 2)
            tryCompare(button.toolTip, "visible", true)
            button.description = ""
            compare(button.toolTip.visible, false)
        }

        function test_overlong_edit_is_refused_and_restored() {
            const field = createTemporaryObject(fieldComponent, stage)
            const editor = childNamed(field, "titleField")
            compare(editor.text, "Old Title")
            const limit = "a".repeat(4096)
            editor.forceActiveFocus()
            editor.text = limit  // not a user edit: nothing sent
            compare(fakeDocument.callsNamed("setField").length, 0)
            editor.cursorPosition = limit.length
            keyClick(Qt.Key_B)
            compare(fakeDocument.callsNamed("setField").length, 1)
            verify(field.rejected)
            compare(editor.text, "Old Title")
            verify(childNamed(field, "titleRejectedNote").visible)
            editor.selectAll()
            keyClick(Qt.Key_X)
            verify(!field.rejected)
            compare(fakeDocument.fields.title, "x")
            verify(!childNamed(field, "titleRejectedNote").visible)
        }

        function test_field_follows_document_changes() {
            const field = createTemporaryObject(fieldComponent, stage)
            fakeDocument.fields = { "title": "New" }
            compare(childNamed(field, "titleField").text, "New")
            fakeDocument.fields = {}
            compare(childNamed(field, "titleField").text, "")
        }

        function test_read_only_states_data() {
            return [
                { tag: "writable", writable: ["title"], frozen: false, readOnly: false, label: false },
                { tag: "not listed", writable: ["artist"], frozen: false, readOnly: true, label: true },
                { tag: "frozen", writable: ["title"], frozen: true, readOnly: true, label: false },
            ]
        }

        function test_read_only_states(data) {
            fakeDocument.metadataDetails = { "writableFields": data.writable, "multiple": {} }
            fakeDocument.metadataFrozen = data.frozen
            const field = createTemporaryObject(fieldComponent, stage)
            compare(childNamed(field, "titleField").readOnly, data.readOnly)
            compare(childNamed(field, "titleReadOnly").visible, data.label)
        }

        function test_multiple_original_values_warning_data() {
            return [
                { tag: "one", values: ["A"], shown: false },
                { tag: "two", values: ["A", "B"], shown: true },
            ]
        }

        function test_multiple_original_values_warning(data) {
            fakeDocument.metadataDetails = { "writableFields": ["title"], "multiple": { "title": data.values } }
            const field = createTemporaryObject(fieldComponent, stage)
            compare(childNamed(field, "titleMultipleWarning").visible, data.shown)
        }
    }
}
