// Shared frame of the administration window tests: a fresh recording state
// per case, one window shown through its visibility flag, lookups by
// objectName. Any QML warning fails a case.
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
        FakeAdminState {}
    }

    function init() {
        testSupport.takeWarnings()
        operatorState = fakeComponent.createObject(testCase)
    }

    function cleanup() {
        if (lastWindow) {
            lastWindow.destroy()
            lastWindow = null
            wait(0)
        }
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    // The window of `file`, shown by setting the state's flag `flag`.
    function openWindow(file, flag) {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/" + file)
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, null)
        verify(window !== null, "window created")
        lastWindow = window
        operatorState[flag] = true
        tryCompare(window, "visible", true)
        operatorState.focusedWindow = window
        window.requestActivate()
        tryCompare(window, "active", true)
        waitForRendering(window.contentItem)
        operatorState.takeRecorded()
        return window
    }

    function findAll(item, predicate, found) {
        if (!item)
            return found
        if (predicate(item))
            found.push(item)
        const kids = item.children || []
        let contentIsChild = false
        for (let i = 0; i < kids.length; ++i) {
            contentIsChild = contentIsChild || kids[i] === item.contentItem
            findAll(kids[i], predicate, found)
        }
        if (item.contentItem && item.contentItem !== item && !contentIsChild)
            findAll(item.contentItem, predicate, found)
        return found
    }

    function allNamed(root, name) {
        return findAll(root, function(item) { return item.objectName === name }, [])
    }

    function named(root, name) {
        const found = allNamed(root.contentItem ? root.contentItem : root, name)
        verify(found.length > 0, "found " + name)
        return found[0]
    }

    // The first item under root whose text is exactly `text` (windows that
    // carry no object names).
    function withText(root, text) {
        const found = findAll(root.contentItem ? root.contentItem : root, function(item) {
            return item.text !== undefined && String(item.text) === text
        }, [])
        verify(found.length > 0, "found text " + text)
        return found[0]
    }

    // Every text item under root whose text holds `marker`.
    function textsHolding(root, marker) {
        return findAll(root, function(item) {
            return item.text !== undefined && item.textFormat !== undefined && String(item.text).indexOf(marker) >= 0
        }, [])
    }

    // A non-visual member of a window (a file dialog, an options dialog).
    function windowMember(window, name) {
        for (let i = 0; i < window.data.length; ++i) {
            if (window.data[i].objectName === name)
                return window.data[i]
        }
        fail("window member " + name)
        return null
    }

    function sameColor(actual, expected, message) {
        verify(Qt.colorEqual(actual, expected), (message || "") + ": " + actual + " is not " + expected)
    }
}
