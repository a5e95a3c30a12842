import QtQuick
import QtQuick.Window
import QtTest
import "../main_window"

MainWindowCase {
    id: testCase
    name: "MainWindowXcb"

    function activate(window) {
        window.requestActivate()
        tryCompare(window, "active", true, 5000)
    }

    function libraryCalls() {
        return operatorState.takeRecorded().filter(function(call) { return call.startsWith("library.") })
    }

    function test_quitKeyAsksFirst() {
        const window = createMainWindow()
        activate(window)
        const confirmation = named(window, "quitConfirmation")
        keyClick(Qt.Key_Q, Qt.ControlModifier)
        tryCompare(confirmation, "visible", true, 5000)
        compare(confirmation.focusedQuitButton, 0)
    }

    // The library key brings an open library forward when it is behind the
    // main window, and closes it once it has the focus.
    function test_libraryKeyRaisesThenCloses() {
        const window = createMainWindow()
        activate(window)
        operatorState.library.showDialog()
        const library = findHosted(window, function(o) { return o.title === "Kolo Library" })
        tryCompare(library, "visible", true)
        // A dialog window activates itself once mapped; the main window takes over after that.
        tryCompare(library, "active", true, 5000)
        activate(window)
        operatorState.takeRecorded()
        keyClick(Qt.Key_L, Qt.ControlModifier)
        compare(libraryCalls(), ["library.showDialog"])
        tryCompare(library, "active", true, 5000)
        keyClick(Qt.Key_L, Qt.ControlModifier, -1, library)
        compare(libraryCalls(), ["library.hideDialog"])
        tryCompare(library, "visible", false)
    }

    function test_bringForwardRestoresAMinimizedWindow() {
        const window = createMainWindow()
        activate(window)
        window.showMinimized()
        tryCompare(window, "visibility", Window.Minimized, 5000)
        window.bringKoloForward()
        tryCompare(window, "visibility", Window.Maximized, 5000)
        tryCompare(window, "active", true, 5000)
    }

    function test_escapeHidesThePasswordWindowThroughTheState() {
        const window = createMainWindow({ auditAdminPasswordSet: true, auditAdminPassword: "x" })
        activate(window)
        const gate = findHosted(window, function(o) { return o.title === "Admin Password" })
        operatorState.showAuditAdmin()
        tryCompare(operatorState, "focusedWindow", gate, 5000)
        operatorState.takeRecorded()
        keyClick(Qt.Key_Escape, Qt.NoModifier, -1, gate)
        compare(operatorState.takeRecorded(), ["hideAuditAdmin"])
        tryCompare(gate, "visible", false)
    }
}
