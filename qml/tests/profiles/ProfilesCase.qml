// Shared frame of the profile window tests: a fresh recording state per case,
// the window under test loaded from the module's resources, lookups by
// objectName. Any QML warning fails a case.
import QtQuick
import QtTest
import "../support"

TestCase {
    id: testCase
    when: windowShown

    property var operatorState: null
    property var lastWindow: null
    property Component stateComponent: Component {
        FakeProfilesState {}
    }

    function init() {
        testSupport.takeWarnings()
        operatorState = stateComponent.createObject(testCase)
    }

    function cleanup() {
        if (lastWindow) {
            lastWindow.visible = false
            lastWindow.destroy()
            lastWindow = null
            wait(0)
        }
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function createWindow(file, properties) {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/" + file)
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, null, properties || {})
        verify(window !== null, "window created")
        lastWindow = window
        return window
    }

    // `show` (a function of the state) shows a window bound to a state flag.
    function showWindow(window, show) {
        if (show)
            show(operatorState)
        else
            window.visible = true
        verify(window.visible)
        operatorState.focusedWindow = window
        tryCompare(window, "active", true)
        waitForRendering(window.contentItem)
        wait(0)
        operatorState.takeRecorded()
        return window
    }

    function named(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const found = named(kids[i], name)
            if (found)
                return found
        }
        return null
    }

    // A list's current row holds the focus inside it: report the list.
    function focusedName(window) {
        const focused = window.activeFocusItem
        for (let item = focused; item; item = item.parent)
            if (item instanceof ListView)
                return item.objectName
        return focused ? focused.objectName : ""
    }
}
