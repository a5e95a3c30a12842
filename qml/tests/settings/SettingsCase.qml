// Shared frame of the settings window tests: a fresh recording state per
// case, the window shown through its flag, lookups by objectName. Any QML
// warning fails a case.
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
        FakeSettingsState {
            dialogScreenWidth: 1280
            dialogScreenHeight: 800
        }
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

    function openSettings(members) {
        for (const key in members || {})
            operatorState[key] = members[key]
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/SettingsDialog.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, null)
        verify(window !== null, "window created")
        lastWindow = window
        operatorState.showSettingsDialog()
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
        // data also holds popups and dialogs, which are no child items.
        const kids = item.data || item.children || []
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

    // Typing as the operator does, one key at a time.
    function typeSearch(window, text) {
        const field = named(window, "settingsSearchField")
        field.forceActiveFocus()
        field.selectAll()
        if (text === "")
            keyClick(Qt.Key_Delete)
        for (const ch of text)
            keyClick(ch === " " ? Qt.Key_Space : ch)
        return field
    }
}
