// Shared frame of the library window tests: a fresh recording state per
// case, the window loaded from the module's resources, and row helpers.
// Any QML warning fails a case.
import QtQuick
import QtTest
import "../support"

TestCase {
    id: testCase
    when: windowShown

    property var operatorState: null
    property var lastWindow: null

    Component {
        id: fakeComponent
        FakeLibraryState {}
    }

    function init() {
        testSupport.setUiSmokeMode(false)
        testSupport.takeWarnings()
    }

    function cleanup() {
        if (lastWindow) {
            lastWindow.destroy()
            lastWindow = null
            wait(0)
        }
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function song(id, title, extra) {
        const row = { id: id, number: id, title: title, artist: "Artist " + id, format: "MP3", provider: "",
                      preflight: "", filename: title + ".mp3", path: "/songs/" + title + ".mp3" }
        for (const key in extra || {})
            row[key] = extra[key]
        return row
    }

    function songs(count, firstId) {
        const rows = []
        for (let i = 0; i < count; ++i)
            rows.push(song((firstId || 1) + i, "Song " + ((firstId || 1) + i)))
        return rows
    }

    // The window shown on a state with the given library members preset.
    function createLibraryWindow(libraryMembers) {
        operatorState = fakeComponent.createObject(testCase)
        for (const name in libraryMembers || {})
            operatorState.library[name] = libraryMembers[name]
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/LibraryDialog.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, null, { width: 1000 })
        verify(window !== null, "window created")
        lastWindow = window
        operatorState.library.showDialog()
        operatorState.focusedWindow = window
        window.requestActivate()
        tryCompare(window, "active", true)
        waitForRendering(window.contentItem)
        operatorState.takeRecorded()
        return window
    }

    function setRows(window, rows) {
        operatorState.library.rows = rows
        operatorState.changed()
        waitForRendering(window.contentItem)
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const found = findNamed(kids[i], name)
            if (found)
                return found
        }
        if (item.contentItem && item.contentItem !== item)
            return findNamed(item.contentItem, name)
        return null
    }

    function named(window, name) {
        const found = findNamed(window.contentItem, name)
        verify(found !== null, "found " + name)
        return found
    }

    function row(window, index) {
        window.resultsList.positionViewAtIndex(index, ListView.Contain)
        const item = window.resultsList.itemAtIndex(index)
        verify(item !== null, "row " + index + " exists")
        return item
    }

    function clickRow(window, index, modifiers) {
        const item = row(window, index)
        mouseClick(item, 60, item.height / 2, Qt.LeftButton, modifiers || Qt.NoModifier)
    }
}
