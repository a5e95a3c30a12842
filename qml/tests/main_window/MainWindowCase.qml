// Shared frame of the main window tests: each case gets a fresh recording
// operator state, which the window finds before the shared fake, and a
// window loaded from the module's resources. Any QML warning fails a case.
import QtQuick
import QtTest

TestCase {
    id: testCase
    when: windowShown

    property var operatorState: null
    property var lastWindow: null

    Component {
        id: fakeComponent
        FakeMainState {}
    }

    function init() {
        testSupport.setUiSmokeMode(false)
        testSupport.takeWarnings()
    }

    function cleanup() {
        // The case's window goes before the next state is made: a window left
        // to the deferred deletion would rebind to the next state while dying.
        if (lastWindow) {
            lastWindow.destroy()
            lastWindow = null
            wait(0)
        }
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    // Raises the main window until it stays in front: a window loaded lazily
    // may take the focus once more after it first appeared, and activation is
    // slow on a busy machine.
    function bringForward(window) {
        for (let attempt = 0; attempt < 40; ++attempt) {
            window.requestActivate()
            for (let i = 0; i < 40 && !window.active; ++i)
                wait(50)
            wait(250)
            if (window.active)
                return
        }
        verify(window.active, "the main window comes forward")
    }

    // The window after its deferred start-up step, on a state with the given
    // members preset.
    function createMainWindow(members) {
        operatorState = fakeComponent.createObject(testCase)
        for (const name in members || {})
            operatorState[name] = members[name]
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/Main.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = createTemporaryObject(component, null)
        verify(window !== null, "window created")
        tryCompare(window, "windowModeInitialized", true)
        lastWindow = window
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
        return null
    }

    // A non-visual child of the window (hosted windows, loaders, shortcuts)
    // picked by what it offers.
    function findHosted(window, predicate) {
        const pools = [window.data, window.contentItem.data]
        for (let p = 0; p < pools.length; ++p)
            for (let i = 0; i < pools[p].length; ++i)
                if (pools[p][i] && predicate(pools[p][i]))
                    return pools[p][i]
        return null
    }

    function named(window, name) {
        return findHosted(window, function(o) { return o.objectName === name }) || findNamed(window.contentItem, name)
    }

    function shortcutWith(window, sequence) {
        const shortcuts = window.commandShortcuts
        for (let i = 0; i < shortcuts.length; ++i)
            if (shortcuts[i].sequences.map(String).indexOf(sequence) >= 0)
                return shortcuts[i]
        return null
    }

    function settingsLoader(window) {
        return findHosted(window, function(o) { return o.runsSettingsActions === true })
    }
}
