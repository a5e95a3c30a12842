import QtQuick
import QtQuick.Controls
import QtTest

ProfilesCase {
    name: "VenuesDialog"

    // A custom profile "Alex" loaded with three venues, the second active.
    function openVenues(venues, active, profileId) {
        operatorState.selectedDJProfileId = profileId === undefined ? "id-Alex" : profileId
        operatorState.profileName = "Alex"
        operatorState.setProfiles(["Default", "Alex"])
        operatorState.setVenues(venues === undefined ? ["Blue Bar", "Red Room", "Green Hall"] : venues,
                                active === undefined ? 1 : active)
        const window = createWindow("DJVenuesDialog.qml")
        verify(!window.visible, "hidden at creation")
        showWindow(window, function() { window.showVenues() })
        return window
    }

    function typeNotes(window, text) {
        window.venueNotes.forceActiveFocus()
        window.venueNotes.cursorPosition = window.venueNotes.length
        window.venueNotes.insert(window.venueNotes.length, text)
    }

    function test_showingSelectsTheActiveVenue() {
        const window = openVenues()
        compare(window.title, "Kolo Venues")
        compare(window.venueList.currentIndex, 1)
        compare(window.venueNameField.text, "Red Room")
        compare(named(window.contentItem, "venueDetailText").text,
                "1 singers, 2 history entries. Each venue owns its singer list, history, and regular status.")
        verify(named(window.contentItem, "venueEditor").enabled)
    }

    function test_noVenues() {
        const window = openVenues([])
        compare(window.venueList.currentIndex, -1)
        compare(window.venueNameField.text, "")
        compare(named(window.contentItem, "venueDetailText").text,
                "New venues start from the current singer list, queue, and history. "
                + "Media and Music folders stay with the DJ profile.")
        verify(named(window.contentItem, "newVenueButton").enabled)
        for (const name of ["saveVenueButton", "defaultVenueButton", "loadVenueButton", "deleteVenueButton",
                            "saveVenueNotesButton", "venueShareCheckBox"])
            verify(!named(window.contentItem, name).enabled, name)
        verify(!window.venueNotes.enabled)
        compare(window.venueNotes.text, "")
    }

    function test_defaultProfileDisablesTheEditor() {
        const window = openVenues(["Blue Bar"], 0, "default")
        verify(!named(window.contentItem, "venueEditor").enabled)
        verify(named(window.contentItem, "customProfileNeededText").visible)
    }

    function test_buttonsCallAndReselect_data() {
        return [
            { tag: "new venue", button: "newVenueButton",
              call: "createDJVenue([1,\"Red Room\",\"\"])", index: 1 },
            { tag: "save current", button: "saveVenueButton",
              call: "saveDJVenue([1,1,\"Red Room\",\"\"])", index: 1 },
            { tag: "set default", button: "defaultVenueButton",
              call: "setDefaultDJVenue([1,1,\"\"])", index: 1 },
            { tag: "load after selecting the third", button: "loadVenueButton", select: 2,
              call: "loadActiveDJVenue([2])", index: 2 },
        ]
    }

    function test_buttonsCallAndReselect(data) {
        const window = openVenues()
        if (data.select !== undefined)
            mouseClick(window.venueList.itemAtIndex(data.select))
        operatorState.takeRecorded()
        mouseClick(named(window.contentItem, data.button))
        compare(operatorState.takeRecorded(), [data.call])
        compare(window.venueList.currentIndex, data.index)
    }

    function test_activeVenueBeforeTheSelectionWins() {
        const window = openVenues(undefined, 0)
        mouseClick(window.venueList.itemAtIndex(2))
        operatorState.changed()
        compare(window.venueList.currentIndex, 0, "the first row in list order that matches")
    }

    function test_deleteAsksFirst_data() {
        return [ { tag: "yes", accept: true }, { tag: "no", accept: false } ]
    }

    function test_deleteAsksFirst(data) {
        const window = openVenues()
        mouseClick(named(window.contentItem, "deleteVenueButton"))
        const confirmation = window.deleteVenueConfirmation
        tryCompare(confirmation, "opened", true)
        verify(window.childDialogOpen)
        tryVerify(function() { return confirmation.standardButton(Dialog.No).activeFocus })
        compare(operatorState.takeRecorded(), [])
        if (data.accept)
            confirmation.accept()
        else
            keyClick(Qt.Key_Escape)
        tryCompare(confirmation, "visible", false)
        verify(window.visible, "Esc answers the question, not the window")
        compare(operatorState.takeRecorded(), data.accept ? ["deleteDJVenue([1,1,\"\"])"] : [])
        compare(operatorState.activeDJVenueRows.length, data.accept ? 2 : 3)
    }

    function test_unsavedNotesFollowTheirVenue() {
        const window = openVenues()
        typeNotes(window, "mic 2 crackles")
        const counter = named(window.contentItem, "venueNotesCounter")
        compare(counter.text, "Unsaved \u00B7 14 / 16000")
        mouseClick(window.venueList.itemAtIndex(0))
        compare(window.venueNotes.text, "")
        compare(counter.text, "0 / 16000")
        mouseClick(window.venueList.itemAtIndex(1))
        compare(window.venueNotes.text, "mic 2 crackles")
        compare(counter.text, "Unsaved \u00B7 14 / 16000")
        mouseClick(named(window.contentItem, "discardVenueNotesButton"))
        compare(window.venueNotes.text, "")
        verify(!named(window.contentItem, "discardVenueNotesButton").enabled)
    }

    function test_draftsAreKeyedByProfileAndVenue() {
        const window = openVenues()
        typeNotes(window, "Alex's note")
        operatorState.selectedDJProfileId = "id-Other"
        operatorState.changed()
        compare(window.venueNotes.text, "", "the same venue id of another profile has its own draft")
        operatorState.selectedDJProfileId = "id-Alex"
        operatorState.changed()
        compare(window.venueNotes.text, "Alex's note")
    }

    function test_notesLimit_data() {
        return [
            { tag: "exactly the limit", length: 16000, savable: true },
            { tag: "one over", length: 16001, savable: false },
            { tag: "surrogate pairs count twice", text: "\uD83C\uDFA4".repeat(8001), savable: false },
        ]
    }

    function test_notesLimit(data) {
        const window = openVenues()
        window.venueNotes.text = data.text || "n".repeat(data.length)
        const save = named(window.contentItem, "saveVenueNotesButton")
        compare(save.enabled, data.savable)
        const counter = named(window.contentItem, "venueNotesCounter")
        compare(Qt.colorEqual(counter.color, operatorState.textSecondaryColor), data.savable)
        if (data.savable) {
            mouseClick(save)
            compare(operatorState.takeRecorded().filter(function(c) { return c.indexOf("saveDJVenueNotes") === 0 }),
                    ["saveDJVenueNotes([1,\"v1\",16000])"])
            verify(!window.notesUnsaved, "a saved text is no longer unsaved")
        }
    }

    function test_shareBoxShowsWhatTheStateReports() {
        const window = openVenues()
        const box = named(window.contentItem, "venueShareCheckBox")
        verify(!box.checked)
        mouseClick(box)
        compare(operatorState.takeRecorded().filter(function(c) { return c.indexOf("setDJVenueShared") === 0 }),
                ["setDJVenueShared([1,1,true,\"\"])"])
        verify(box.checked)
        compare(named(window.venueList.itemAtIndex(1), "venueRowDetail").text, "Shared - 1 singers")
        operatorState.changeVenue(1, function(row) { row.shared = false })
        operatorState.changed()
        verify(!box.checked, "the box follows the rows again")
    }

    function test_listKeys() {
        const window = openVenues()
        window.venueList.forceActiveFocus()
        keyClick(Qt.Key_Home)
        compare(window.venueList.currentIndex, 0)
        compare(window.venueNameField.text, "Blue Bar")
        operatorState.takeRecorded()
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), ["loadActiveDJVenue([0])"])
    }

    function test_namesStayText() {
        const window = openVenues(["<b>Club</b>", "\u05DE\u05D5\u05E2\u05D3\u05D5\u05DF " + "v".repeat(80)])
        for (let i = 0; i < 2; ++i)
            compare(named(window.venueList.itemAtIndex(i), "venueRowName").textFormat, Text.PlainText)
        const even = window.venueList.itemAtIndex(0)
        verify(Qt.colorEqual(even.color, operatorState.selectionColor) || Qt.colorEqual(even.color, operatorState.raisedColor))
    }
}
