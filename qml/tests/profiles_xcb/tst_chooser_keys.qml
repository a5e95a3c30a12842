import QtQuick
import QtTest
import "../profiles"

// The chooser's keyboard table on a real window system: the application-wide
// shortcuts and the window's activation are what the offscreen run cannot show.
ProfilesCase {
    name: "ProfileChooserKeys"

    SignalSpy {
        id: acceptedSpy
        signalName: "accepted"
    }

    function openChooser() {
        operatorState.setProfiles(["Default", "Alex", "*Jamie", "Sam"])
        const gate = createWindow("ProfileLoginPanel.qml")
        acceptedSpy.clear()
        acceptedSpy.target = gate
        showWindow(gate)
        tryVerify(function() { return gate.profileList.activeFocus }, 3000)
        return gate
    }

    function test_keyboardTable_data() {
        return [
            { tag: "escape in a field refocuses the list", focus: "passwordField", key: Qt.Key_Escape,
              after: "profileList", row: 1 },
            { tag: "ctrl+q in a field refocuses the list", focus: "passwordField", key: Qt.Key_Q,
              modifiers: Qt.ControlModifier, after: "profileList", row: 1 },
            { tag: "down in the password field", focus: "passwordField", key: Qt.Key_Down, after: "passwordField",
              row: 2, password: "" },
            { tag: "up in the name field", create: true, focus: "newNameField", key: Qt.Key_Up, after: "newNameField",
              row: 0 },
            { tag: "return on the list chooses", focus: "profileList", key: Qt.Key_Return, after: "passwordField",
              row: 1, accepted: 1 },
            { tag: "keypad enter on the list chooses", focus: "profileList", key: Qt.Key_Enter, after: "passwordField",
              row: 1, accepted: 1 },
            { tag: "right on the list", focus: "profileList", key: Qt.Key_Right, after: "passwordField", row: 1,
              password: "typed" },
            { tag: "end on the list keeps the password", focus: "profileList", key: Qt.Key_End, after: "profileList",
              row: 3, password: "typed" },
            { tag: "left at the start of a field", focus: "passwordField", key: Qt.Key_Left, home: true,
              after: "profileList", row: 1 },
            { tag: "return in the password field chooses once", focus: "passwordField", key: Qt.Key_Return,
              after: "passwordField", row: 1, accepted: 1 },
        ]
    }

    function test_keyboardTable(data) {
        const gate = openChooser()
        gate.createProfileVisible = data.create === true
        gate.profileList.currentIndex = 1
        gate.passwordField.text = "typed"
        gate[data.focus].forceActiveFocus()
        if (data.home)
            gate.passwordField.cursorPosition = 0
        operatorState.takeRecorded()
        keyClick(data.key, data.modifiers || Qt.NoModifier)
        tryVerify(function() { return focusedName(gate) === data.after }, 2000, "focus on " + data.after)
        verify(gate.visible)
        // A load publishes new rows, which resets the list; the chooser then closes.
        if (!data.accepted)
            compare(gate.profileList.currentIndex, data.row)
        if (data.password !== undefined)
            compare(gate.passwordField.text, data.password)
        compare(acceptedSpy.count, data.accepted || 0)
        compare(operatorState.takeRecorded().filter(function(c) { return c.indexOf("loadDJProfile") === 0 }).length,
                data.accepted || 0)
    }
}
