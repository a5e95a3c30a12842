// Shared frame of the playback tests: a fresh recording operator state per
// case, and any QML warning fails the case.
import QtQuick
import QtTest
import "../support"

TestCase {
    id: testCase
    when: windowShown
    visible: true
    width: 1400
    height: 900

    property var operatorState: null

    Component { id: fakeComponent; FakePlaybackState {} }

    function create(url, properties) {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/" + url)
        compare(component.status, Component.Ready, component.errorString())
        const item = createTemporaryObject(component, testCase, properties || {})
        verify(item !== null, url)
        return item
    }

    // The focal surface at a working size.
    function createSurface(properties) {
        const props = Object.assign({ width: 900, height: 520 }, properties || {})
        return create("playback/PlaybackFocalSurface.qml", props)
    }

    function init() {
        testSupport.takeWarnings()
        operatorState = fakeComponent.createObject(testCase)
    }

    function cleanup() {
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function sameColor(actual, expected, message) {
        verify(Qt.colorEqual(actual, expected), (message || "") + ": " + actual + " is not " + expected)
    }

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

    function findAll(item, predicate, into) {
        const found = into || []
        if (!item || found.indexOf(item) >= 0)
            return found
        if (predicate(item))
            found.push(item)
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i)
            findAll(kids[i], predicate, found)
        if (item.contentItem && item.contentItem !== item)
            findAll(item.contentItem, predicate, found)
        return found
    }

    function named(item, name) {
        return findItem(item, function(node) { return node.objectName === name })
    }

    function visibleNamed(item, name) {
        return findItem(item, function(node) { return node.objectName === name && node.visible })
    }

    function clickCentre(item) {
        mouseClick(item, item.width / 2, item.height / 2)
    }
}
