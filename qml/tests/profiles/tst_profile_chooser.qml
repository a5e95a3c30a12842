import QtQuick
import QtTest

ProfilesCase {
    name: "ProfileChooser"

    SignalSpy {
        id: acceptedSpy
        signalName: "accepted"
    }

    SignalSpy {
        id: quitSpy
        signalName: "quitRequested"
    }

    function openChooser(names, properties) {
        operatorState.setProfiles(names === undefined ? ["Default", "Alex", "*Jamie", "Sam"] : names)
        const gate = createWindow("ProfileLoginPanel.qml", properties)
        acceptedSpy.clear()
        acceptedSpy.target = gate
        quitSpy.clear()
        quitSpy.target = gate
        showWindow(gate)
        if (!operatorState.profileSecurityLocked)
            tryVerify(function() { return gate.profileList.activeFocus || gate.newNameField.activeFocus })
        return gate
    }

    function test_firstShowSelectsDefault() {
        const gate = openChooser()
        compare(gate.title, "Kolo Profile Chooser")
        compare([gate.width, gate.height, gate.x, gate.y], [760, 500, 80, 80])
        compare(gate.modality, Qt.ApplicationModal)
        compare(gate.profileList.currentIndex, 0)
        compare(gate.passwordField.text, "")
        verify(gate.profileList.activeFocus)
        compare(named(gate.contentItem, "profileDetailTitle").text, "Default")
    }

    function test_sizeFollowsTheOwner_data() {
        return [
            { tag: "small owner", w: 800, h: 600, size: [680, 470] },
            { tag: "middle owner", w: 1400, h: 880, size: [784, 510] },
            { tag: "large owner", w: 2400, h: 1400, size: [860, 540] },
        ]
    }

    function test_sizeFollowsTheOwner(data) {
        const owner = { x: 100, y: 50, width: data.w, height: data.h }
        operatorState.setProfiles(["Default"])
        const gate = createWindow("ProfileLoginPanel.qml", { ownerWindow: owner })
        compare([gate.width, gate.height], data.size)
        compare(gate.x, 100 + Math.round((data.w - data.size[0]) / 2))
        compare(gate.y, 50 + Math.round((data.h - data.size[1]) / 2))
    }

    function test_choosing_data() {
        return [
            { tag: "unprotected, empty password", row: 1, password: "", loads: true },
            { tag: "protected, right password", row: 2, password: "secret", loads: true },
            { tag: "protected, wrong password", row: 2, password: "nope", loads: false },
        ]
    }

    function test_choosing(data) {
        const gate = openChooser()
        gate.profileList.currentIndex = data.row
        gate.passwordField.forceActiveFocus()
        gate.passwordField.text = data.password
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), ["loadDJProfile(" + JSON.stringify([data.row, data.password]) + ")"],
                "Return in the field loads once")
        compare(acceptedSpy.count, data.loads ? 1 : 0)
        verify(gate.passwordField.activeFocus)
        compare(gate.passwordField.selectedText, data.password, "the typed password is selected for retyping")
        compare(gate.passwordField.text, data.password)
    }

    function test_fieldArrowsMoveAndEmptyThePassword_data() {
        return [
            { tag: "up at the first row", from: 0, key: Qt.Key_Up, to: 0, kept: true },
            { tag: "down at the last row", from: 3, key: Qt.Key_Down, to: 3, kept: true },
            { tag: "down to another row", from: 1, key: Qt.Key_Down, to: 2, kept: false },
            { tag: "up to another row", from: 2, key: Qt.Key_Up, to: 1, kept: false },
        ]
    }

    function test_fieldArrowsMoveAndEmptyThePassword(data) {
        const gate = openChooser()
        gate.profileList.currentIndex = data.from
        gate.passwordField.forceActiveFocus()
        gate.passwordField.text = "typed"
        keyClick(data.key)
        compare(gate.profileList.currentIndex, data.to)
        compare(gate.passwordField.text, data.kept ? "typed" : "")
        verify(gate.passwordField.activeFocus)
    }

    function test_listNavigationKeepsThePassword_data() {
        return [
            { tag: "end", key: Qt.Key_End, to: 3 },
            { tag: "home", from: 3, key: Qt.Key_Home, to: 0 },
            { tag: "page down", key: Qt.Key_PageDown, to: 3 },
            { tag: "down", key: Qt.Key_Down, to: 1 },
            { tag: "left", from: 2, key: Qt.Key_Left, to: 1 },
            { tag: "click", click: 2, to: 2 },
        ]
    }

    function test_listNavigationKeepsThePassword(data) {
        const gate = openChooser()
        gate.passwordField.text = "typed"
        gate.profileList.currentIndex = data.from || 0
        gate.profileList.forceActiveFocus()
        if (data.click !== undefined)
            mouseClick(gate.profileList.itemAtIndex(data.click))
        else
            keyClick(data.key)
        compare(gate.profileList.currentIndex, data.to)
        compare(gate.passwordField.text, "typed")
        verify(gate.profileList.activeFocus)
    }

    function test_listKeys_data() {
        return [
            { tag: "return chooses", key: Qt.Key_Return, calls: 1, focus: "passwordField" },
            { tag: "keypad enter chooses", key: Qt.Key_Enter, calls: 1, focus: "passwordField" },
            { tag: "right goes to the password", key: Qt.Key_Right, calls: 0, focus: "passwordField" },
            { tag: "right in create mode goes to the name", key: Qt.Key_Right, create: true, calls: 0,
              focus: "newNameField" },
        ]
    }

    function test_listKeys(data) {
        const gate = openChooser()
        gate.createProfileVisible = data.create === true
        gate.profileList.forceActiveFocus()
        keyClick(data.key)
        compare(operatorState.takeRecorded().filter(function(c) { return c.indexOf("loadDJProfile") === 0 }).length,
                data.calls)
        compare(focusedName(gate), data.focus)
    }

    function test_leftFromAFieldFocusesTheList() {
        const gate = openChooser()
        gate.passwordField.forceActiveFocus()
        keyClick(Qt.Key_Left)
        verify(gate.profileList.activeFocus)
    }

    function test_shrinkingRowsReturnToTheFirst() {
        const gate = openChooser()
        gate.profileList.currentIndex = 3
        gate.passwordField.text = "typed"
        operatorState.setProfiles(["Default", "Alex"])
        compare(gate.profileList.currentIndex, 0)
        compare(gate.passwordField.text, "")
    }

    function test_noRows() {
        const gate = openChooser([])
        compare(gate.profileList.currentIndex, -1)
        compare(named(gate.contentItem, "profileDetailTitle").text, "Default")
        compare(named(gate.contentItem, "profileDetailPrompt").text, "Continue with this show profile.")
        compare(gate.passwordField.placeholderText, "Password, if required")
        verify(Qt.colorEqual(named(gate.contentItem, "profileDetailPane").color, operatorState.surfaceColor))
        mouseClick(named(gate.contentItem, "chooseProfileButton"))
        compare(operatorState.takeRecorded(), ["loadDJProfile([-1,\"\"])"])
        compare(acceptedSpy.count, 0)
    }

    function test_protectedRowTexts() {
        const gate = openChooser()
        gate.profileList.currentIndex = 2
        compare(named(gate.contentItem, "profileDetailTitle").text, "Jamie")
        compare(named(gate.contentItem, "profileDetailPrompt").text, "Enter this profile's password to continue.")
        compare(gate.passwordField.placeholderText, "Password")
        compare(named(gate.profileList.itemAtIndex(2), "profileRowLockedTag").text, "Locked")
    }

    function test_creating_data() {
        return [
            { tag: "created", names: ["Default"], accepted: 1 },
            { tag: "limit reached", names: Array.from({ length: 51 }, function(_, i) { return "DJ " + i }),
              accepted: 0 },
        ]
    }

    function test_creating(data) {
        const gate = openChooser(data.names)
        mouseClick(named(gate.contentItem, "createProfileToggleButton"))
        compare(focusedName(gate), "newNameField")
        compare(named(gate.contentItem, "profileDetailTitle").text, "New Profile")
        keyClick(Qt.Key_N)
        keyClick(Qt.Key_Tab)
        compare(focusedName(gate), "newPasswordField")
        keyClick(Qt.Key_P)
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), ["createDJProfile([\"n\",\"p\"])"])
        compare(acceptedSpy.count, data.accepted)
        verify(gate.createProfileVisible, "the mode stays")
        compare([gate.newNameField.text, gate.newPasswordField.text], ["n", "p"])
    }

    function test_modeSwitchesMoveTheFocus() {
        const gate = openChooser()
        const toggle = named(gate.contentItem, "createProfileToggleButton")
        mouseClick(toggle)
        compare(toggle.text, "Choose Existing")
        mouseClick(toggle)
        compare(toggle.text, "New Profile")
        verify(gate.profileList.activeFocus)
        mouseClick(toggle)
        mouseClick(named(gate.contentItem, "cancelCreateProfileButton"))
        verify(!gate.createProfileVisible)
        verify(gate.profileList.activeFocus)
    }

    function test_tabOrder_data() {
        return [
            { tag: "choose mode", create: false,
              order: ["passwordField", "chooseProfileButton", "createProfileToggleButton", "profileList"] },
            { tag: "create mode", create: true,
              order: ["newNameField", "newPasswordField", "createProfileDecisionButton", "cancelCreateProfileButton",
                      "profileList"] },
        ]
    }

    function test_tabOrder(data) {
        const gate = openChooser()
        gate.createProfileVisible = data.create
        gate.profileList.forceActiveFocus()
        for (let i = 0; i < data.order.length; ++i) {
            keyClick(Qt.Key_Tab)
            compare(focusedName(gate), data.order[i], "tab " + i)
        }
        for (let i = data.order.length - 2; i >= 0; --i) {
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            compare(focusedName(gate), data.order[i], "back tab " + i)
        }
    }

    function test_cannotBeDismissed_data() {
        return [
            { tag: "escape", act: function(gate) { keyClick(Qt.Key_Escape) } },
            { tag: "ctrl+q", act: function(gate) { keyClick(Qt.Key_Q, Qt.ControlModifier) } },
            { tag: "quit alias", aliases: ["Ctrl+Q", "Ctrl+W"],
              act: function(gate) { keyClick(Qt.Key_W, Qt.ControlModifier) } },
            { tag: "close request", act: function(gate) { gate.close() } },
        ]
    }

    function test_cannotBeDismissed(data) {
        if (data.aliases)
            operatorState.quitAliases = data.aliases
        const gate = openChooser()
        gate.passwordField.forceActiveFocus()
        data.act(gate)
        verify(gate.visible)
        tryVerify(function() { return gate.profileList.activeFocus }, 1000, "refocused on the list")
        compare(quitSpy.count, 0)
    }

    function test_lockedStore() {
        operatorState.profileSecurityLocked = true
        operatorState.profileSecurityStatus = "Profile security store is missing"
        const gate = openChooser()
        verify(!gate.profileList.enabled)
        compare(gate.profileList.itemAtIndex(0).opacity, 0.48)
        verify(named(gate.contentItem, "profileSecurityNotice").visible)
        compare(named(gate.contentItem, "profileSecurityStatusText").text, "Profile security store is missing")
        for (const hidden of ["passwordField", "newNameField", "newPasswordField", "chooseProfileButton",
                              "createProfileToggleButton", "createProfileDecisionButton", "cancelCreateProfileButton"])
            verify(!named(gate.contentItem, hidden).visible, hidden)
        gate.chooseProfile()
        gate.createProfile()
        mouseClick(gate.profileList.itemAtIndex(1))
        compare(gate.profileList.currentIndex, 0, "rows are not clickable")
        compare(operatorState.takeRecorded(), [])
        keyClick(Qt.Key_Escape)
        compare(quitSpy.count, 0)
        keyClick(Qt.Key_Q, Qt.ControlModifier)
        compare(quitSpy.count, 1, "Ctrl+Q quits while locked")
        const quit = named(gate.contentItem, "quitKoloButton")
        verify(quit.visible)
        compare(quit.text, "Quit Kolo")
        mouseClick(quit)
        compare(quitSpy.count, 2)
    }

    function test_markupNamesStayText() {
        const gate = openChooser(["Default", "<b>Bold</b>"])
        gate.profileList.currentIndex = 1
        compare(named(gate.contentItem, "profileDetailTitle").textFormat, Text.PlainText)
        compare(named(gate.profileList.itemAtIndex(1), "profileRowName").textFormat, Text.PlainText)
    }
}
