import QtQuick
import KoloQtQuick
import KoloTestSupport

KoloTestCase {
    id: testCase
    name: "TypographyPreview"

    // The shared fake plus the members only this window reads.
    property var operatorState: null

    Component {
        id: previewStateComponent
        FakeOperatorState {
            property bool showAreaLabels: false
            property var audienceTextFields: ["Tonight"]
            property var audienceTextFieldFontSizes: [36]
            property var audienceTextColors: ["#FFFFFF"]
            property var audienceTextBackgroundColors: ["#000000"]
            property var audienceTextBorderColors: ["#FF0000"]
        }
    }

    Component {
        id: hostComponent
        Item {
            id: owner
            property bool shown: false
            property alias dialog: previewDialog
            TypographyPreviewDialog {
                id: previewDialog
                visible: owner.shown
                onVisibleChanged: owner.shown = visible
            }
        }
    }

    function init() {
        testSupport.takeWarnings()
        operatorState = previewStateComponent.createObject(testCase)
    }

    function cleanup() {
        compare(testSupport.takeWarnings(), [], "QML warnings")
        KoloThemeLibrary.appearance.bodyFamily = ""
    }

    function host(members) {
        for (const name in members || {})
            operatorState[name] = members[name]
        const created = createTemporaryObject(hostComponent, testCase)
        created.shown = true
        tryCompare(created.dialog, "visible", true)
        waitForRendering(created.dialog.contentItem)
        return created
    }

    function named(root, name) {
        return findAll(root, function(i) { return i.objectName === name })
    }

    function test_audienceSampleText_data() {
        return [
            { tag: "first non-blank line, trimmed", fields: ["\n   Karaoke night  \nthird line"], text: "Karaoke night" },
            { tag: "empty field", fields: [""], text: "Welcome singers" },
            { tag: "blank lines only", fields: ["  \n\t\n "], text: "Welcome singers" },
            { tag: "no field", fields: [], text: "Welcome singers" }
        ]
    }

    function test_audienceSampleText(data) {
        const dialog = host({ "audienceTextFields": data.fields }).dialog
        compare(dialog.audienceSampleText(), data.text)
        compare(named(dialog.contentItem, "audienceSampleText")[0].text, data.text)
    }

    function test_audienceSampleSize_data() {
        return [
            { tag: "capped at 42", size: 60, pixels: 42 },
            { tag: "smaller kept", size: 30, pixels: 30 }
        ]
    }

    function test_audienceSampleSize(data) {
        const dialog = host({ "audienceTextFieldFontSizes": [data.size] }).dialog
        const sample = named(dialog.contentItem, "audienceSampleText")[0]
        compare(sample.font.pixelSize, data.pixels)
        compare(sample.minimumPixelSize, 18)
        compare(sample.textFormat, Text.PlainText)
    }

    function test_resolvedFamiliesAreMarkedExactly() {
        KoloThemeLibrary.appearance.bodyFamily = "DejaVu Serif"
        const dialog = host({}).dialog
        const list = named(dialog.contentItem, "fontList")[0]
        const entries = findAll(list.contentItem, function(i) { return i.hasOwnProperty("activeFont") })
        const byName = {}
        for (let i = 0; i < entries.length; ++i)
            byName[entries[i].modelData] = entries[i]
        verify(byName["DejaVu Serif"].activeFont)
        sameColor(byName["DejaVu Serif"].color, operatorState.selectionColor, "marked fill")
        if (byName["Nimbus Roman"])
            verify(!byName["Nimbus Roman"].activeFont)
        verify(!KoloThemeLibrary.availableFonts.some(function(f) { return f === "dejavu serif" }))
    }

    function test_tableFollowsTheFontSize_data() {
        return [
            { tag: "14", size: 14, row: 42, pixels: 14 },
            { tag: "26", size: 26, row: 46, pixels: 26 }
        ]
    }

    function test_tableFollowsTheFontSize(data) {
        const dialog = host({ "applicationFontSize": data.size }).dialog
        const cells = named(dialog.contentItem, "tableCell")
        compare(cells.length, 16)
        compare(cells[0].height, 34)
        compare(cells[0].children[0].font.pixelSize, 12, "header at the compact size")
        compare(cells[5].height, data.row)
        compare(cells[5].children[0].font.pixelSize, data.pixels)
        compare(named(dialog.contentItem, "typographySummarySize")[0].text, data.size + " px")
        compare(named(dialog.contentItem, "previewFontSize")[0].value, data.size)
    }

    function test_statusChipsFallBackPerEntry() {
        const dialog = host({ "statusColors": { "ready": "#112233", "danger": "" } }).dialog
        const chips = named(dialog.contentItem, "statusChip")
        compare(chips.map(function(c) { return String(c.color) }), ["#112233", "#d29922", "#d33f3f"])
    }

    function test_hidingKeepsTheOwnersBinding_data() {
        return [
            { tag: "dismiss", how: "dismiss" },
            { tag: "header close", how: "header" }
        ]
    }

    function test_hidingKeepsTheOwnersBinding(data) {
        const owner = host({})
        const dialog = owner.dialog
        compare(dialog.title, "Kolo Typography Preview")
        compare(dialog.objectName, "typographyPreviewWindow")
        if (data.how === "dismiss")
            dialog.dismissRequested()
        else
            named(dialog.contentItem, "dialogCloseButton")[0].clicked()
        tryCompare(dialog, "visible", false)
        tryCompare(owner, "shown", false)
        owner.shown = true
        tryCompare(dialog, "visible", true)
    }

    function test_sampleControlsWriteNothing() {
        const dialog = host({ "showAreaLabels": true }).dialog
        const box = named(dialog.contentItem, "previewShowLabels")[0]
        verify(box.checked)
        box.toggle()
        box.clicked()
        verify(!box.checked)
        compare(operatorState.showAreaLabels, true)
        compare(operatorState.takeCalls(), [])
    }

    function test_liveUpdates() {
        const dialog = host({}).dialog
        operatorState.commandLabelMode = "icon"
        compare(named(dialog.contentItem, "previewNextButton")[0].commandLabelMode, "icon")
        operatorState.accentColor = "#FF0000"
        sameColor(named(dialog.contentItem, "typographyDivider")[0].color, "#FF0000", "divider")
    }
}
