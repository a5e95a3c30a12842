// Shared frame of the tool window tests: a fresh recording state per case,
// one window loaded from the module's resources and shown through its
// controller, and lookups by objectName. Any QML warning fails a case.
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
        FakeToolWindowsState {}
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

    // The window of `file` shown by `show` (a function of the state).
    function openWindow(file, show) {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/" + file)
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, null)
        verify(window !== null, "window created")
        lastWindow = window
        show(operatorState)
        verify(window.visible)
        operatorState.focusedWindow = window
        window.requestActivate()
        tryCompare(window, "active", true)
        wait(0)
        operatorState.takeRecorded()
        return window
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

    function menuEntry(menu, text) {
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (item && item.text === text)
                return item
        }
        fail("menu entry " + text)
        return null
    }
}
