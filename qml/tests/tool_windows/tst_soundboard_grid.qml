import QtQuick
import QtTest

ToolWindowCase {
    id: gridCase
    name: "SoundboardGrid"

    function openBoard(names) {
        operatorState.soundboard.load([{ name: "Set", clips: names || ["A", "B", "C", "D", "E"] }])
        const window = openWindow("SoundboardDialog.qml", function(state) { state.soundboard.showDialog() })
        window.width = 1000
        wait(0)
        return window
    }

    function grid(window) {
        return named(window, "soundboardClipGrid")
    }

    function tile(window, index) {
        const view = grid(window)
        view.positionViewAtIndex(index, GridView.Contain)
        const item = view.itemAtIndex(index)
        verify(item !== null, "tile " + index)
        return item
    }

    Component {
        id: bareDialog
        QtObject {
            property var clips: ["A"]
            property int selectedClip: -1
            property int inlineEditIndex: -1
            property bool editMode: false
            property int labelMeasurementRevision: 0
        }
    }

    function test_cellWidth_data() {
        return [
            { tag: "four columns", width: 500, cell: 125 },
            { tag: "two wide columns", width: 300, cell: 150 },
            { tag: "narrower than a tile", width: 100, cell: 104 },
            { tag: "capped", width: 1000, cell: 111.11111111111111 },
        ]
    }

    function test_cellWidth(data) {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/soundboard/SoundboardClipGrid.qml")
        compare(component.status, Component.Ready, component.errorString())
        const board = createTemporaryObject(bareDialog, gridCase)
        const item = createTemporaryObject(component, gridCase, { dialog: board, width: data.width, height: 300 })
        const view = findNamed(item, "soundboardClipGrid")
        fuzzyCompare(view.cellWidth, data.cell, 1e-9)
        compare(view.cellHeight, view.tileHeight + 8)
    }

    function test_longNameRaisesEveryTileAndShrinksBackWhenRemoved() {
        const longName = "A very long button name that has to wrap over several lines of a tile"
        const window = openBoard(["A", "B"])
        const view = grid(window)
        compare(view.tileHeight, 58)
        const revision = window.labelMeasurementRevision
        operatorState.soundboard.editClip(-1, longName, "/sounds/long.mp3")
        verify(window.labelMeasurementRevision > revision)
        tryVerify(function() { return view.tileHeight > 58 })
        compare(tile(window, 0).height, view.tileHeight)
        const label = named(window, "soundboardLabel2")
        verify(label.lineCount > 1, "the long name wraps")
        compare(label.textFormat, Text.PlainText)
        operatorState.soundboard.deleteClip(2)
        tryCompare(view, "tileHeight", 58)
    }

    function test_markupNamesStayPlainText() {
        const window = openBoard(["<b>Bold</b>"])
        compare(named(window, "soundboardLabel0").text, "<b>Bold</b>")
        compare(named(window, "soundboardLabel0").textFormat, Text.PlainText)
    }

    function test_accentBarLightsEveryClipOfThePlayingName() {
        const window = openBoard(["Horn", "Bell", "Horn"])
        operatorState.playSoundboardClip(0)
        const accent = operatorState.accentColor
        compare(String(named(window, "soundboardActiveBar0").color), String(Qt.color(accent)))
        compare(String(named(window, "soundboardActiveBar2").color), String(Qt.color(accent)))
        compare(String(named(window, "soundboardActiveBar1").color), String(Qt.color(operatorState.borderColor)))
    }

    function test_clicks_data() {
        return [
            { tag: "left, play mode", button: Qt.LeftButton, editMode: false, calls: ["playSoundboardClip([1])"],
              selected: -1, menu: false },
            { tag: "left, edit mode", button: Qt.LeftButton, editMode: true, calls: [], selected: 1, menu: false },
            { tag: "right, play mode", button: Qt.RightButton, editMode: false, calls: [], selected: 1, menu: true },
        ]
    }

    function test_clicks(data) {
        const window = openBoard()
        window.editMode = data.editMode
        mouseClick(tile(window, 1), 20, 20, data.button)
        compare(operatorState.takeRecorded(), data.calls)
        compare(window.selectedClip, data.selected)
        compare(window.clipGrid.clipMenu.visible, data.menu)
        if (data.selected >= 0) {
            verify(window.editMode)
            verify(named(window, "soundboardEditRow").visible)
            compare(window.buttonNameField.text, "B")
        }
    }

    function test_backgroundRightClickOpensTheBackgroundMenu() {
        const window = openBoard(["A"])
        const view = grid(window)
        mouseClick(view, view.width - 10, view.height - 10, Qt.RightButton)
        verify(window.clipGrid.backgroundMenu.visible)
        verify(!window.clipGrid.clipMenu.visible)
    }

    function test_drop_data() {
        // Clips A B C D E; the examples of a drop and the moves that change nothing.
        return [
            { tag: "B onto left half of E", from: 1, target: 4, left: true, to: 3, clips: ["A", "C", "D", "B", "E"] },
            { tag: "D onto right half of C", from: 3, target: 2, left: false, to: 3, clips: ["A", "B", "C", "D", "E"] },
            { tag: "own tile", from: 2, target: 2, left: true, to: 2, clips: ["A", "B", "C", "D", "E"] },
            { tag: "left half of right neighbour", from: 2, target: 3, left: true, to: 2,
              clips: ["A", "B", "C", "D", "E"] },
            { tag: "E onto left half of A", from: 4, target: 0, left: true, to: 0, clips: ["E", "A", "B", "C", "D"] },
            { tag: "A onto right half of E", from: 0, target: 4, left: false, to: 4, clips: ["B", "C", "D", "E", "A"] },
        ]
    }

    function test_drop(data) {
        const window = openBoard()
        window.editClip(0)
        operatorState.takeRecorded()
        const target = tile(window, data.target)
        let accepted = false
        const drop = { source: tile(window, data.from), x: data.left ? 5 : target.width - 5,
                       acceptProposedAction: function() { accepted = true } }
        window.clipGrid.handleDrop(drop, target)
        verify(accepted)
        compare(operatorState.recorded, [], "the move waits for the next turn")
        tryCompare(operatorState, "recorded", ["soundboard.moveClip([" + data.from + "," + data.to + "])"])
        compare(operatorState.soundboard.clips, data.clips)
        compare(window.selectedClip, -1, "a drop clears the selection")
    }

    function test_dropFromAnotherKindOfSourceIsIgnored() {
        const window = openBoard()
        window.editClip(0)
        operatorState.takeRecorded()
        const drop = { source: { dragKind: "queue", dragSourceIndex: 0 }, x: 5,
                       acceptProposedAction: function() { fail("accepted") } }
        window.clipGrid.handleDrop(drop, tile(window, 3))
        window.clipGrid.handleDrop({ source: null, x: 5, acceptProposedAction: function() { fail("accepted") } },
                                   tile(window, 3))
        wait(0)
        compare(operatorState.takeRecorded(), [])
        compare(window.selectedClip, 0)
    }

    // Offscreen, the synthesized drag never reaches a drop area; the drop
    // itself is covered through handleDrop above.
    function test_draggingATileWithTheMouseStartsAndEndsTheDrag() {
        const window = openBoard()
        const source = tile(window, 1)
        const surface = window.contentItem
        const from = source.mapToItem(surface, 20, 20)
        mousePress(surface, from.x, from.y)
        for (let step = 1; step <= 10; ++step)
            mouseMove(surface, from.x + 30 * step, from.y)
        verify(source.dragActive)
        compare(source.opacity, 0.64)
        mouseRelease(surface, from.x + 300, from.y)
        verify(!source.dragActive)
        compare(source.opacity, 1)
        compare(operatorState.takeRecorded(), [], "a drag plays nothing")
    }

    function test_inlineRenameAppliesOnce() {
        const window = openBoard()
        mouseDoubleClickSequence(tile(window, 2), 20, 20)
        compare(window.inlineEditIndex, 2)
        verify(window.childDialogOpen)
        const field = named(window, "soundboardInlineName2")
        verify(field.visible)
        tryCompare(field, "activeFocus", true)
        compare(field.selectedText, "C")
        verify(!tile(window, 0).dragActive)
        keyClick(Qt.Key_G)
        compare(window.buttonNameField.text, "g", "typing reaches the edit row")
        operatorState.takeRecorded()
        keyClick(Qt.Key_Return)
        compare(window.inlineEditIndex, -1)
        compare(operatorState.takeRecorded(), ['soundboard.editClip([2,"g","/sounds/C.mp3"])'])
        compare(operatorState.soundboard.clips, ["A", "B", "g", "D", "E"])
        compare(window.buttonNameField.text, "g")
    }

    function test_inlineRenameOfBlanksStaysOpenAndEscRestores() {
        const window = openBoard()
        window.clipGrid.startInlineEdit(1)
        const field = named(window, "soundboardInlineName1")
        tryCompare(field, "activeFocus", true)
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        compare(window.inlineEditIndex, 1, "blanks keep the field open")
        verify(field.activeFocus)
        keyClick(Qt.Key_Escape)
        verify(window.visible, "Esc ends the edit, not the window")
        compare(window.inlineEditIndex, -1)
        compare(window.buttonNameField.text, "B")
        compare(named(window, "soundboardLabel1").text, "B")
        compare(operatorState.takeRecorded().filter(function(c) { return c.indexOf("editClip") >= 0 }), [])
    }

    function test_noDragWhileANameIsEditedInPlace() {
        const window = openBoard()
        window.clipGrid.startInlineEdit(0)
        const source = tile(window, 3)
        mousePress(source, 20, 20)
        for (let step = 1; step <= 6; ++step)
            mouseMove(source, 20 - 30 * step, 20)
        verify(!source.dragActive)
        mouseRelease(source, -160, 20)
    }

    function test_menuMovesKeepTheClipSelected() {
        const window = openBoard()
        mouseClick(tile(window, 0), 20, 20, Qt.RightButton)
        const menu = window.clipGrid.clipMenu
        verify(!menuEntry(menu, "Move left").enabled)
        verify(menuEntry(menu, "Move right").enabled)
        window.buttonNameField.text = "typed"
        menuEntry(menu, "Move right").triggered()
        menu.close()
        compare(operatorState.soundboard.clips, ["B", "A", "C", "D", "E"])
        compare(window.selectedClip, 1)
        compare(window.buttonNameField.text, "A", "a pending name is dropped")
        verify(window.editMode)
        mouseClick(tile(window, 4), 20, 20, Qt.RightButton)
        verify(!menuEntry(menu, "Move right").enabled)
        verify(menuEntry(menu, "Move left").enabled)
        menu.close()
    }

    function test_menuEntries_data() {
        return [
            { tag: "play", menu: "clip", entry: "Play / Stop", calls: ["playSoundboardClip([1])"], selected: 1 },
            { tag: "delete", menu: "clip", entry: "Delete button", calls: ["soundboard.deleteClip([1])"],
              selected: -1 },
            { tag: "edit name", menu: "clip", entry: "Edit name", calls: [], selected: 1, focus: true },
            { tag: "replace", menu: "clip", entry: "Replace MP3\u2026", calls: [], selected: 1, picker: 1 },
            { tag: "add from a tile", menu: "clip", entry: "Add button\u2026", calls: [], selected: 1, picker: -1 },
            { tag: "add", menu: "background", entry: "Add button\u2026", calls: [], selected: 1, picker: -1 },
            { tag: "browse", menu: "background", entry: "Browse sounds", calls: ["browseSoundboardCatalog"],
              selected: 1 },
            { tag: "folder", menu: "background", entry: "Open sound folder", calls: ["openSoundboardFolder"],
              selected: 1 },
        ]
    }

    function test_menuEntries(data) {
        const window = openBoard()
        mouseClick(tile(window, 1), 20, 20, Qt.RightButton)
        window.clipGrid.clipMenu.close()
        operatorState.takeRecorded()
        const menu = data.menu === "clip" ? window.clipGrid.clipMenu : window.clipGrid.backgroundMenu
        menu.open()
        menuEntry(menu, data.entry).triggered()
        menu.close()
        compare(operatorState.takeRecorded(), data.calls)
        compare(window.selectedClip, data.selected)
        if (data.focus) {
            tryCompare(window.buttonNameField, "activeFocus", true)
            compare(window.buttonNameField.selectedText, "B")
        }
        if (data.picker !== undefined) {
            verify(window.picker.visible)
            compare(window.picker.targetIndex, data.picker)
            window.picker.close()
        }
    }

    function test_keys_data() {
        return [
            { tag: "Return without a current tile", current: -1, key: Qt.Key_Return, editMode: false, calls: [] },
            { tag: "Return plays", current: 2, key: Qt.Key_Return, editMode: false, calls: ["playSoundboardClip([2])"] },
            { tag: "Enter selects in edit mode", current: 2, key: Qt.Key_Enter, editMode: true, calls: [] },
        ]
    }

    function test_keys(data) {
        const window = openBoard()
        const view = grid(window)
        if (data.current >= 0)
            window.editClip(data.current)
        window.editMode = data.editMode
        view.forceActiveFocus()
        operatorState.takeRecorded()
        keyClick(data.key)
        compare(operatorState.takeRecorded(), data.calls)
        compare(window.selectedClip, data.current)
    }

    function test_arrowsMoveTheSelectionByRowsAndColumns() {
        const window = openBoard(["A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"])
        const view = grid(window)
        const columns = Math.floor(view.width / view.cellWidth)
        verify(columns < 12)
        window.selectedClip = 0
        view.forceActiveFocus()
        keyClick(Qt.Key_Right)
        compare(window.selectedClip, 1)
        keyClick(Qt.Key_Down)
        compare(window.selectedClip, 1 + columns)
        keyClick(Qt.Key_End)
        compare(window.selectedClip, 11)
    }

    function test_emptySetShowsTheHintUntilAClipArrives() {
        const window = openBoard([])
        const hint = named(window, "soundboardEmpty")
        verify(hint.visible)
        compare(hint.text, "Add an MP3 to start this set.")
        operatorState.soundboard.editClip(-1, "", "/sounds/first.mp3")
        verify(!hint.visible)
    }

    function test_threeHundredClipsWithDuplicateAndHugeNames() {
        const names = []
        for (let i = 0; i < 300; ++i)
            names.push(i % 50 === 0 ? "x".repeat(2000) : "Clip " + (i % 7))
        const window = openBoard(names)
        const view = grid(window)
        compare(view.count, 300)
        verify(view.tileHeight > 58)
        view.positionViewAtEnd()
        wait(0)
        compare(named(window, "soundboardLabel299").text, "Clip " + (299 % 7))
    }
}
