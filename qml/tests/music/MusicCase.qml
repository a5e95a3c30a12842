// Shared frame of the music tests: a fresh recording state per case, the
// panel loaded from the module's resources, and lookup helpers. Any QML
// warning fails a case.
import QtQuick
import QtTest

TestCase {
    id: testCase
    when: windowShown
    visible: true
    width: 1200
    height: 600

    property var operatorState: null

    Component {
        id: stateComponent
        FakeMusicState {}
    }

    function init() {
        testSupport.setUiSmokeMode(false)
        testSupport.takeWarnings()
        operatorState = stateComponent.createObject(testCase)
        operatorState.takeCalls()
    }

    function cleanup() {
        wait(0)
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function tracks(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push("/music/Track " + i + ".mp3")
        return list
    }

    // The panel inside this case, sized as the main window would.
    function createPanel(width, height) {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/FillerDecksPanel.qml")
        compare(component.status, Component.Ready, component.errorString())
        const panel = createTemporaryObject(component, testCase, { width: width || 1000, height: height || 420 })
        verify(panel !== null, "panel created")
        waitForRendering(panel)
        return panel
    }

    function createFrom(url, properties, parentItem) {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/" + url)
        compare(component.status, Component.Ready, component.errorString())
        const item = createTemporaryObject(component, parentItem || testCase, properties || {})
        verify(item !== null, url + " created")
        waitForRendering(item)
        return item
    }

    function find(root, name) {
        const item = findChild(root, name)
        verify(item !== null, "found " + name)
        return item
    }

    function flushCalls() {
        return operatorState.takeCalls().filter(c => c === "flushControlSettings").length
    }
}
