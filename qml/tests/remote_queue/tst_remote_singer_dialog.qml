import QtQuick
import QtQuick.Controls
import QtTest

RemoteCase {
    id: testCase
    name: "RemoteSingerManagementDialog"

    readonly property var threeLogins: [
        login("al", "Al", { hasCode: true, tagText: "rock" }),
        login("cy", "Cy", { venueRegular: true, tagText: "duets, jazz" }),
        login("eve", "<b>Eve</b>")
    ]

    function openDialog(rows, focusKey) {
        operatorState.remoteSingerRows = rows
        operatorState.remoteSingerManagementFocusKey = focusKey || ""
        const dialog = create("RemoteSingerManagementDialog.qml")
        operatorState.remoteSingerManagementVisible = true
        tryCompare(dialog, "visible", true)
        tryVerify(function() { return operatorState.remoteSingerManagementFocusKey === "" && dialog.selectedKey !== ""
                               || rows.length === 0 }, 2000, "synchronised")
        wait(0)
        operatorState.takeRecorded()
        return dialog
    }

    function settle() {
        wait(0)
        wait(0)
    }

    function typeInto(field, text) {
        field.forceActiveFocus()
        field.selectAll()
        for (let i = 0; i < text.length; ++i)
            keyClick(text.charAt(i))
    }

    function test_withoutLogins() {
        const dialog = openDialog([])
        compare(dialog.selectedIndex, -1)
        compare(dialog.selectedRow, null)
        compare(named(dialog, "remoteSingerCount").text, "0")
        compare(named(dialog, "remoteSingerTitle").text, "No Singer Selected")
        compare(named(dialog, "remoteSingerHint").text, "Create singer logins from the remote request page.")
        compare(named(dialog, "remoteSingerVenueLine").text, "Venue: Default")
        for (const name of ["remoteSingerRegularBox", "tagsField", "codeField", "confirmField", "changePinButton",
                            "deleteLoginButton"])
            verify(!named(dialog, name).enabled, name + " is disabled")
        dialog.changePin()
        dialog.saveTags()
        compare(operatorState.takeRecorded(), [], "nothing is called without a selection")
    }

    function test_opensOn_data() {
        return [
            { tag: "the named singer", focus: "cy", index: 1, title: "Cy" },
            { tag: "an unknown singer selects the first", focus: "zed", index: 0, title: "Al" },
            { tag: "no name selects the first", focus: "", index: 0, title: "Al" }
        ]
    }

    function test_opensOn(data) {
        const dialog = openDialog(threeLogins, data.focus)
        compare(dialog.selectedIndex, data.index)
        compare(named(dialog, "remoteSingerList").currentIndex, data.index)
        compare(dialog.selectedRow.name, data.title)
        compare(named(dialog, "remoteSingerTitle").text, data.title)
        compare(operatorState.remoteSingerManagementFocusKey, "", "the focus key is consumed")
        compare(named(dialog, "tagsField").text, threeLogins[data.index].tagText)
    }

    function test_rowsAndDetails() {
        operatorState.activeDJVenueName = "The <i>Anchor</i>"
        const dialog = openDialog(threeLogins, "eve")
        compare(named(dialog, "remoteSingerVenueLine").text, "Venue: The <i>Anchor</i>")
        compare(named(dialog, "remoteSingerCount").text, "3")
        const title = named(dialog, "remoteSingerTitle")
        compare(title.text, "<b>Eve</b>")
        compare(title.textFormat, Text.PlainText, "names come from phones")
        compare(named(dialog, "remoteSingerHint").text, "Set a 6 digit PIN before this singer can log in remotely")
        const eveRow = named(dialog, "remoteSingerLoginRow2")
        compare(named(eveRow, "loginName").textFormat, Text.PlainText)
        compare(named(eveRow, "loginCodeState").text, "Code not set")
        compare(named(named(dialog, "remoteSingerLoginRow0"), "loginCodeState").text, "Code set")
        verify(!named(dialog, "remoteSingerRegularBox").checked)

        mouseClick(named(dialog, "remoteSingerLoginRow1"))
        compare(dialog.selectedIndex, 1)
        compare(named(dialog, "remoteSingerList").currentIndex, 1)
        verify(named(named(dialog, "remoteSingerLoginRow1"), "loginName").font.bold)
        verify(!named(eveRow, "loginName").font.bold)
        verify(named(dialog, "remoteSingerRegularBox").checked)
        compare(named(dialog, "tagsField").text, "duets, jazz")
        mouseClick(named(dialog, "remoteSingerLoginRow0"))
        compare(named(dialog, "remoteSingerHint").text, "Singer PIN is set")
    }

    function test_listKeys() {
        const dialog = openDialog(threeLogins, "al")
        const list = named(dialog, "remoteSingerList")
        list.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(dialog.selectedIndex, 1)
        keyClick(Qt.Key_End, Qt.ShiftModifier)
        compare(list.currentIndex, 2, "Shift moves the current row")
        compare(dialog.selectedIndex, 1, "and selects nothing")
        keyClick(Qt.Key_Home)
        compare(dialog.selectedIndex, 0)
    }

    // The login file gains a row without a change report: the edit must reach
    // the selected login at its new position, never the row now at the old one.
    function test_editsFollowTheSelectedKey_data() {
        return [
            { tag: "pin", act: function(d) { d.changePin() }, call: "resetRemoteSingerCode", args: [2, "", ""] },
            { tag: "tags", act: function(d) { d.saveTags() }, call: "setRemoteSingerTags", args: [2, "duets, jazz"] },
            { tag: "regular", act: function(d) { d.setRegular(false) }, call: "setRemoteSingerVenueRegular", args: [2, false] },
            { tag: "delete", act: function(d) { d.deleteSelected() }, call: "deleteRemoteSinger", args: [2] }
        ]
    }

    function test_editsFollowTheSelectedKey(data) {
        const dialog = openDialog(threeLogins, "cy")
        compare(dialog.selectedIndex, 1)
        operatorState.remoteSingerRows = [threeLogins[0], login("bo", "Bo"), threeLogins[1], threeLogins[2]]
        data.act(dialog)
        compare(operatorState.takeRecorded(), [data.call + JSON.stringify(data.args)])
    }

    function test_vanishedLoginIsNotEdited() {
        const dialog = openDialog(threeLogins, "cy")
        operatorState.remoteSingerRows = [threeLogins[0], threeLogins[2]]
        dialog.changePin()
        compare(operatorState.takeRecorded(), [])
        tryCompare(dialog, "selectedKey", "al")
    }

    // Requests and probes report changes all the time; what the operator is
    // typing stays until the selection changes or this dialog acts.
    function test_unrelatedChangesKeepTyping() {
        const dialog = openDialog(threeLogins, "cy")
        const code = named(dialog, "codeField")
        const tags = named(dialog, "tagsField")
        code.text = "1234"
        named(dialog, "confirmField").text = "12"
        tags.text = "duets, jazz, soul"
        operatorState.remoteSingerRows = [login("aa", "Aa")].concat(threeLogins)
        operatorState.changed()
        settle()
        compare(dialog.selectedIndex, 2, "the selection follows its key")
        compare(dialog.selectedRow.name, "Cy")
        compare(code.text, "1234")
        compare(named(dialog, "confirmField").text, "12")
        compare(tags.text, "duets, jazz, soul")

        dialog.changePin()
        settle()
        compare(operatorState.takeRecorded(), ["resetRemoteSingerCode" + JSON.stringify([2, "1234", "12"])])
        compare(code.text, "", "after its own call the fields are emptied")
        compare(named(dialog, "confirmField").text, "")
        compare(tags.text, "duets, jazz", "and the stored tags shown")
    }

    function test_focusKeyMovesTheSelection() {
        const dialog = openDialog(threeLogins, "al")
        named(dialog, "codeField").text = "99"
        operatorState.showRemoteSingerManagementForSinger("Eve")
        settle()
        compare(dialog.selectedRow.key, "eve")
        compare(named(dialog, "codeField").text, "", "another login's fields")
        compare(operatorState.remoteSingerManagementFocusKey, "")
    }

    function test_pinInput_data() {
        return [
            { tag: "letters and spaces vanish", typed: "1a 2b", text: "12" },
            { tag: "digits only", typed: "123456", text: "123456" },
            { tag: "seventh digit refused", typed: "1234567", text: "123456" }
        ]
    }

    function test_pinInput(data) {
        const dialog = openDialog(threeLogins, "al")
        for (const name of ["codeField", "confirmField"]) {
            const field = named(dialog, name)
            typeInto(field, data.typed)
            compare(field.text, data.text, name)
        }
    }

    TextEdit { id: clipboardSource }

    function test_pastedPinIsCutBeforeCleaning() {
        const dialog = openDialog(threeLogins, "al")
        const field = named(dialog, "codeField")
        clipboardSource.text = "123-4567"
        clipboardSource.selectAll()
        clipboardSource.copy()
        field.forceActiveFocus()
        field.paste()
        compare(field.text, "12345", "the 6-character cut first, then the dash goes")
    }

    function test_deleteConfirmation() {
        const dialog = openDialog(threeLogins, "cy")
        const confirmation = named(dialog, "remoteSingerDeleteConfirmation")
        mouseClick(named(dialog, "deleteLoginButton"))
        tryCompare(confirmation, "opened", true)
        verify(dialog.childDialogOpen)
        compare(confirmation.contentItem.text, "Delete the remote login for Cy?")
        operatorState.focusedWindow = dialog
        keyClick(Qt.Key_Escape)
        tryCompare(confirmation, "visible", false)
        verify(dialog.visible, "Esc closed only the confirmation")
        compare(operatorState.takeRecorded(), [])

        confirmation.open()
        tryCompare(confirmation, "opened", true)
        confirmation.accept()
        settle()
        compare(operatorState.takeRecorded(), ["deleteRemoteSinger[1]"])
        compare(dialog.selectedRow.key, "al", "the first login once the deleted key is gone")

        keyClick(Qt.Key_Escape)
        compare(operatorState.takeRecorded(), ["hideRemoteSingerManagement"])
        tryCompare(dialog, "visible", false)
    }

    function test_escapeFromAnotherWindow() {
        const dialog = openDialog(threeLogins, "al")
        operatorState.focusedWindow = testCase.Window.window
        keyClick(Qt.Key_Escape)
        compare(operatorState.takeRecorded(), ["hideRemoteSingerManagement"], "one hide, not an ambiguous key")
    }

    function test_regularBoxShowsTheStoredFlag() {
        const dialog = openDialog(threeLogins, "al")
        const box = named(dialog, "remoteSingerRegularBox")
        mouseClick(box)
        compare(operatorState.takeRecorded(), ["setRemoteSingerVenueRegular[0,true]"])
        verify(!box.checked, "the refused write leaves the box as stored")
        operatorState.remoteSingerRows = [login("al", "Al", { venueRegular: true })]
        operatorState.changed()
        verify(box.checked, "and it follows the stored flag afterwards")
    }

    function test_tagsSavedWhenEditingFinishes() {
        const dialog = openDialog(threeLogins, "al")
        const tags = named(dialog, "tagsField")
        tags.forceActiveFocus()
        tags.text = "rock, <i>pop</i>"
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), ["setRemoteSingerTags" + JSON.stringify([0, "rock, <i>pop</i>"])])
    }
}
