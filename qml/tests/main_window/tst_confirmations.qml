import QtQuick
import QtQuick.Controls
import QtTest

MainWindowCase {
    id: testCase
    name: "MainWindowConfirmations"

    function openQuit(window) {
        const dialog = named(window, "quitConfirmation")
        window.requestActivate()
        window.requestQuit()
        tryCompare(dialog, "opened", true)
        // The default answer is set on the next turn.
        tryVerify(function() { return dialog.contentItem.children.length > 0 && focusedButtonText(dialog) === "No, Stay" })
        return dialog
    }

    function focusedButtonText(dialog) {
        const item = dialog.contentItem.Window.window ? dialog.contentItem.Window.window.activeFocusItem : null
        return item && item.text !== undefined ? item.text : ""
    }

    SignalSpy { id: quitSpy; signalName: "quitAccepted" }

    function test_quitKeys_data() {
        return [
            { tag: "Return right after opening stays", keys: [Qt.Key_Return], quits: 0 },
            { tag: "Tab then Return quits", keys: [Qt.Key_Tab, Qt.Key_Return], quits: 1 },
            { tag: "Backtab then Enter quits", keys: [Qt.Key_Backtab, Qt.Key_Enter], quits: 1 },
            { tag: "Tab twice then Space stays", keys: [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Space], quits: 0 },
            { tag: "Tab then Space quits", keys: [Qt.Key_Tab, Qt.Key_Space], quits: 1 },
            { tag: "Escape stays", keys: [Qt.Key_Escape], quits: 0 }
        ]
    }

    function test_quitKeys(data) {
        const window = createMainWindow()
        quitSpy.target = window
        quitSpy.clear()
        const dialog = openQuit(window)
        for (const key of data.keys)
            keyClick(key, key === Qt.Key_Backtab ? Qt.ShiftModifier : Qt.NoModifier, -1, window)
        tryCompare(dialog, "visible", false)
        compare(quitSpy.count, data.quits)
        compare(window.quitApproved, data.quits === 1)
    }

    function test_quitDialogDefaultsToStayOnEveryOpening() {
        const window = createMainWindow()
        let dialog = openQuit(window)
        keyClick(Qt.Key_Tab, Qt.NoModifier, -1, window)
        compare(dialog.focusedQuitButton, 1)
        dialog.reject()
        tryCompare(dialog, "visible", false)
        dialog = openQuit(window)
        compare(dialog.focusedQuitButton, 0)
    }

    function test_sessionQuestionOpensOnceAndClosesWhenConfirmedElsewhere() {
        const window = createMainWindow({ functionKeyHotbarVisible: true })
        compare(window.assistBarMode, "hotkeys")
        const dialog = named(window, "sessionReadyConfirmation")
        const opened = createTemporaryObject(spyComponent, testCase, { target: dialog, signalName: "aboutToShow" })
        operatorState.sessionConfirmationRequested()
        operatorState.sessionConfirmationRequested()
        tryCompare(dialog, "opened", true)
        compare(opened.count, 1)
        compare(operatorState.functionKeyHotbarVisible, false)
        compare(window.assistBarMode, "tonight")
        verify(window.sessionReadyConfirmationVisible)
        operatorState.sessionReadyConfirmed = true
        operatorState.changed()
        tryCompare(dialog, "visible", false)
    }

    Component { id: spyComponent; SignalSpy {} }

    function test_sessionNotYetChangesNothing() {
        const window = createMainWindow()
        const dialog = named(window, "sessionReadyConfirmation")
        operatorState.sessionConfirmationRequested()
        tryCompare(dialog, "opened", true)
        operatorState.takeRecorded()
        dialog.reject()
        tryCompare(dialog, "visible", false)
        compare(operatorState.sessionReadyConfirmed, false)
        compare(operatorState.takeRecorded(), [])
        operatorState.sessionConfirmationRequested()
        tryCompare(dialog, "opened", true)
        mouseClick(findNamed(dialog.contentItem, "confirmSessionReadyButton"))
        tryCompare(operatorState, "sessionReadyConfirmed", true)
    }

    function test_answersReachTheOperatorState_data() {
        return [
            { tag: "play accepted", signal: "primaryPlaybackConfirmationRequested", name: "", accept: true, call: "confirmPrimaryPlaybackAction" },
            { tag: "play rejected", signal: "primaryPlaybackConfirmationRequested", name: "", accept: false, call: "cancelPrimaryPlaybackAction" },
            { tag: "duplicate accepted", signal: "duplicateQueueConfirmationRequested", name: "duplicateQueueConfirmation", accept: true, call: "confirmDuplicateQueueAction" },
            { tag: "duplicate rejected", signal: "duplicateQueueConfirmationRequested", name: "duplicateQueueConfirmation", accept: false, call: "cancelDuplicateQueueAction" },
            { tag: "load accepted", signal: "queueActivationConfirmationRequested", name: "queueActivationConfirmation", accept: true, call: "confirmQueueActivation" },
            { tag: "load rejected", signal: "queueActivationConfirmationRequested", name: "queueActivationConfirmation", accept: false, call: "cancelQueueActivation" }
        ]
    }

    function test_answersReachTheOperatorState(data) {
        const window = createMainWindow()
        operatorState[data.signal]("first question")
        operatorState[data.signal]("Queue it here anyway?")
        const dialog = data.name !== "" ? named(window, data.name)
                                        : findHosted(window, function(o) { return o.title === "Confirm Playback" })
        tryCompare(dialog, "opened", true)
        if (data.name !== "")
            compare(dialog.text, "Queue it here anyway?", "a later request replaces the text")
        else
            compare(dialog.text, operatorState.primaryPlaybackConfirmationText)
        operatorState.takeRecorded()
        if (data.accept)
            dialog.accept()
        else
            keyClick(Qt.Key_Escape, Qt.NoModifier, -1, window)
        tryCompare(dialog, "visible", false)
        compare(operatorState.takeRecorded(), [data.call])
    }

    function calibration(window) {
        return findHosted(window, function(o) { return o.title === "Function Key?" })
    }

    function test_calibrationReturnAssignsTheDefaults() {
        const window = createMainWindow()
        const dialog = calibration(window)
        operatorState.actionKeyCalibrationVisible = true
        tryCompare(dialog, "opened", true)
        wait(0)
        keyClick(Qt.Key_Return, Qt.NoModifier, -1, window)
        compare(operatorState.takeRecorded().filter(function(c) { return c.startsWith("assign") }),
                ["assignActionKeyAlias(F1,true)"])
        tryCompare(dialog, "visible", false)
    }

    function test_calibrationResetsOnEveryOpeningAndDismisses() {
        const window = createMainWindow()
        const dialog = calibration(window)
        operatorState.actionKeyCalibrationVisible = true
        tryCompare(dialog, "opened", true)
        dialog.selectedFunctionKey = "F7"
        keyClick(Qt.Key_Escape, Qt.NoModifier, -1, window)
        tryCompare(dialog, "visible", false)
        verify(operatorState.takeRecorded().indexOf("dismissActionKeyCalibration") >= 0)
        operatorState.actionKeyCalibrationVisible = true
        tryCompare(dialog, "opened", true)
        compare(dialog.selectedFunctionKey, "F1")
    }

    function test_learningClearNeedsALearnedKey() {
        const window = createMainWindow()
        const dialog = findHosted(window, function(o) { return o.title === "Learn Function Row" })
        operatorState.actionKeyLearningVisible = true
        tryCompare(dialog, "opened", true)
        const clear = findAll(dialog.contentItem, function(i) { return i.text === "Clear Learned" })[0]
        verify(!clear.enabled)
        operatorState.actionKeyAliasCount = 2
        verify(clear.enabled)
        keyClick(Qt.Key_Escape, Qt.NoModifier, -1, window)
        tryCompare(dialog, "visible", false)
        verify(operatorState.takeRecorded().indexOf("cancelActionKeyLearning") >= 0)
    }

    function findAll(item, predicate) {
        const found = []
        const visit = function(node) {
            if (!node)
                return
            if (predicate(node))
                found.push(node)
            for (let i = 0; i < (node.children || []).length; ++i)
                visit(node.children[i])
        }
        visit(item)
        return found
    }
}
