// Shared frame of the chrome tests: a fresh recording operator state per
// case, found before the shared fake, and any QML warning fails the case.
import QtQuick
import QtTest
import "../support"

TestCase {
    id: testCase
    when: windowShown
    visible: true
    width: 1200
    height: 800

    property var operatorState: null

    Component { id: fakeComponent; FakeChromeState {} }
    // A suite whose components read more of the state brings its own fake.
    property Component stateComponent: fakeComponent

    // The component under test, created on this case's operator state.
    function createChrome(url, properties) {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/" + url)
        compare(component.status, Component.Ready, component.errorString())
        const item = createTemporaryObject(component, testCase, properties || {})
        verify(item !== null, url)
        return item
    }

    // A case that needs its own init calls this first.
    function resetState() {
        testSupport.takeWarnings()
        operatorState = stateComponent.createObject(testCase)
    }

    function init() {
        resetState()
    }

    function cleanup() {
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function sameColor(actual, expected, message) {
        verify(Qt.colorEqual(actual, expected), (message || "") + ": " + actual + " is not " + expected)
    }

    // The first item under a root, depth first, that satisfies a predicate.
    function findItem(item, predicate) {
        if (!item)
            return null
        if (predicate(item))
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const found = findItem(kids[i], predicate)
            if (found)
                return found
        }
        if (item.contentItem && item.contentItem !== item)
            return findItem(item.contentItem, predicate)
        return null
    }

    function findText(item, text) {
        return findItem(item, function(node) { return node.text === text && node.font !== undefined })
    }
}
