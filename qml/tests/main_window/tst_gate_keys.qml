import QtQuick
import QtTest

// Behind the start-up profile gate only quit is reachable, also through a
// learned alias; the gate opening lets the other keys through again.
MainWindowCase {
    id: testCase
    name: "MainWindowGateKeys"

    function test_onlyQuitIsReachableByAliasBehindTheGate() {
        const window = createMainWindow({
            startupProfileSelectionRequired: true, undoCount: 3,
            actionKeyAliases: { ["StandardKey:" + StandardKey.Quit]: ["Ctrl+Shift+F2"],
                                ["StandardKey:" + StandardKey.Undo]: ["Ctrl+Shift+F3"] }
        })
        window.requestActivate()
        tryCompare(window, "active", true)
        const gate = named(window, "profileLoginPanel")
        const before = gate.activations
        operatorState.takeRecorded()
        keyClick(Qt.Key_F3, Qt.ControlModifier | Qt.ShiftModifier)
        compare(operatorState.takeRecorded(), [], "undo held back")
        keyClick(Qt.Key_F2, Qt.ControlModifier | Qt.ShiftModifier)
        compare(gate.activations, before + 1, "quit reached the gate")
        operatorState.startupProfileSelectionRequired = false
        // The gate is a window of its own: the keys return with the activation.
        window.requestActivate()
        tryCompare(window, "active", true)
        keyClick(Qt.Key_F3, Qt.ControlModifier | Qt.ShiftModifier)
        compare(operatorState.takeRecorded(), ["undo"])
    }
}
