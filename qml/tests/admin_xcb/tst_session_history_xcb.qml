import QtQuick
import QtQuick.Window
import QtTest
import KoloQtQuick
import "../admin"

// Maximising and keyboard focus need a real window system. Without a window
// manager only the window state is reliable, not its geometry.
AdminTestCase {
    name: "SessionHistoryXcb"

    function test_opensMaximisedWithFocusAndKeepsShortcutsToItsWindow() {
        operatorState.auditSessionRows = [{ name: "A", sourceIndex: 0 }, { name: "B", sourceIndex: 1 },
                                          { name: "C", sourceIndex: 2 }]
        const window = openWindow("AuditAdminPanel.qml", "auditAdminVisible")
        tryCompare(window, "visibility", Window.Maximized, 5000)
        tryVerify(function() { return window.sessionSearchField.activeFocus }, 5000)
        keyClick(Qt.Key_End)
        compare(operatorState.takeRecorded(), [], "End stays in the search field")
        keyClick(Qt.Key_Down)
        compare(operatorState.takeRecorded(), ["selectAuditSession([1])"])
        window.showNormal()
        operatorState.auditAdminVisible = false
        tryCompare(window, "visible", false, 5000)
        operatorState.auditAdminVisible = true
        tryCompare(window, "visibility", Window.Maximized, 5000)
    }
}
