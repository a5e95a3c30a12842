// Shared frame of the remote window tests: a fresh recording state per case
// (the windows find it before the shared fake), any QML warning fails the
// case, and lookups by objectName through items, content items and popups.
import QtQuick
import QtTest

TestCase {
    id: testCase
    when: windowShown
    visible: true
    width: 400
    height: 400

    property var operatorState: null

    Component { id: fakeComponent; FakeRemoteState {} }

    function init() {
        testSupport.takeWarnings()
        operatorState = fakeComponent.createObject(testCase)
    }

    function cleanup() {
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function create(url, parentItem, properties) {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/" + url)
        compare(component.status, Component.Ready, component.errorString())
        const object = createTemporaryObject(component, parentItem === undefined ? null : parentItem, properties || {})
        verify(object !== null)
        return object
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const lists = [item.contentItem && item.contentItem !== item ? [item.contentItem] : [],
                       item.children || [], item.data || []]
        for (let l = 0; l < lists.length; ++l) {
            for (let i = 0; i < lists[l].length; ++i) {
                const kid = lists[l][i]
                if (kid === item || kid === item.contentItem && l > 0)
                    continue
                const found = findNamed(kid, name)
                if (found)
                    return found
            }
        }
        return null
    }

    function named(item, name) {
        const found = findNamed(item, name)
        verify(found !== null, "no item named " + name)
        return found
    }

    function login(key, name, extra) {
        const row = { key: key, name: name, hasCode: false, venueRegular: false, tagText: "", inRotation: false }
        for (const field in extra || {})
            row[field] = extra[field]
        return row
    }
}
