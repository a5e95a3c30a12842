// A recording operator state for the profile windows: profile rows with the
// registry's refusals (passwords, the 50-profile limit, the locked store),
// so a window's sequence of calls and its outcome show in the data.
import QtQuick
import KoloTestSupport

FakeOperatorState {
    id: fake

    property var recorded: []
    property string status: "Ready"
    property var djProfileRows: []
    property var passwords: ({})
    property bool profileSecurityLocked: false
    property string profileSecurityStatus: ""
    property var quitAliases: ["Ctrl+Q"]
    property string playbackNoGoColor: "#D04A4A"
    property string selectedDJProfileId: "default"
    property bool profilesDialogVisible: false
    // Preflight results by path; a path not listed is refused.
    property var preflights: ({})
    property bool importAccepted: true
    property string profileName: "Default"
    property var activeDJVenueRows: []
    readonly property int venueNotesMaximumLength: 16000

    function record(name, args) {
        recorded = recorded.concat([name + "(" + JSON.stringify(args) + ")"])
    }

    function takeRecorded() {
        const taken = recorded
        recorded = []
        return taken
    }

    function profileRow(name, isProtected) {
        const id = name === "Default" ? "default" : "id-" + name
        return { id: id, name: name, isDefault: id === "default", isSelected: id === selectedDJProfileId,
                 isProtected: isProtected === true,
                 themeName: "Kolo Dark", themeAccent: "#4F9BFF", themeText: "#F4F5F7", themeRaised: "#23262D",
                 themeSurface: "#1B1D22" }
    }

    // Rows from names; a name starting with "*" is password protected with
    // the password "secret".
    function setProfiles(names) {
        const rows = []
        const secrets = {}
        for (let i = 0; i < names.length; ++i) {
            const guarded = names[i].charAt(0) === "*"
            rows.push(profileRow(guarded ? names[i].slice(1) : names[i], guarded))
            if (guarded)
                secrets[i] = "secret"
        }
        passwords = secrets
        djProfileRows = rows
    }

    // Read inside bindings, so not recorded.
    function shortcutSequences(sequences, aliasesOnly) {
        return quitAliases
    }

    function selectProfile(id) {
        selectedDJProfileId = id
        djProfileRows = djProfileRows.map(function(row) {
            const copy = Object.assign({}, row)
            copy.isSelected = row.id === id
            return copy
        })
        changed()
    }

    function finish(text) {
        status = text
        changed()
    }

    function showProfilesDialog() { record("showProfilesDialog", []); profilesDialogVisible = true; changed() }
    function hideProfilesDialog() { record("hideProfilesDialog", []); profilesDialogVisible = false; changed() }
    function saveDJProfile(index, name, password, currentPassword) {
        record("saveDJProfile", [index, name, password, currentPassword])
        finish("Saved DJ profile")
    }
    function deleteDJProfile(index, password) { record("deleteDJProfile", [index, password]); finish("Deleted") }
    function exportDJProfile(index, path, password) {
        record("exportDJProfile", [index, path, password])
        finish("Exporting")
    }
    function preflightDJProfileImport(path) {
        record("preflightDJProfileImport", [path])
        return preflights[path] || { valid: false, message: "Profile file could not be read" }
    }
    function suggestedDJProfileImportName(importedName) { return importedName + " (Imported)" }
    function importDJProfile(path, createNewProfile, newProfileName) {
        record("importDJProfile", newProfileName === undefined ? [path, createNewProfile]
                                                               : [path, createNewProfile, newProfileName])
        finish(importAccepted ? "Imported" : "Import refused")
        return importAccepted
    }

    // Venue rows from names; the first is active unless `active` says otherwise.
    function setVenues(names, active) {
        activeDJVenueRows = names.map(function(name, i) {
            return { id: "v" + i, name: name, notes: "", isSelected: i === (active === undefined ? 0 : active),
                     isDefault: false, shared: false, singerCount: i, historyCount: 2 * i }
        })
    }

    function changeVenue(index, change) {
        activeDJVenueRows = activeDJVenueRows.map(function(row, i) {
            const copy = Object.assign({}, row)
            if (i === index)
                change(copy)
            return copy
        })
    }

    function createDJVenue(profileIndex, name, password) {
        record("createDJVenue", [profileIndex, name, password])
        activeDJVenueRows = activeDJVenueRows.concat([{ id: "v" + activeDJVenueRows.length, name: name || "Venue",
                                                        notes: "", isSelected: false, isDefault: false, shared: false,
                                                        singerCount: 0, historyCount: 0 }])
        finish("Created venue")
    }
    function saveDJVenue(profileIndex, venueIndex, name, password) {
        record("saveDJVenue", [profileIndex, venueIndex, name, password])
        finish("Saved venue")
    }
    function setDefaultDJVenue(profileIndex, venueIndex, password) {
        record("setDefaultDJVenue", [profileIndex, venueIndex, password])
        changeVenue(venueIndex, function(row) { row.isDefault = true })
        finish("Default venue set")
    }
    function loadActiveDJVenue(venueIndex) {
        record("loadActiveDJVenue", [venueIndex])
        activeDJVenueRows = activeDJVenueRows.map(function(row, i) {
            const copy = Object.assign({}, row)
            copy.isSelected = i === venueIndex
            return copy
        })
        finish("Loaded venue")
        return true
    }
    function deleteDJVenue(profileIndex, venueIndex, password) {
        record("deleteDJVenue", [profileIndex, venueIndex, password])
        activeDJVenueRows = activeDJVenueRows.filter(function(row, i) { return i !== venueIndex })
        finish("Deleted venue")
    }
    function setDJVenueShared(profileIndex, venueIndex, shared, password) {
        record("setDJVenueShared", [profileIndex, venueIndex, shared, password])
        changeVenue(venueIndex, function(row) { row.shared = shared })
        finish("Venue sharing changed")
    }
    function saveDJVenueNotes(profileIndex, venueId, notes) {
        record("saveDJVenueNotes", [profileIndex, venueId, notes.length])
        if (notes.length > venueNotesMaximumLength) {
            finish("Venue notes are too long")
            return false
        }
        activeDJVenueRows = activeDJVenueRows.map(function(row) {
            const copy = Object.assign({}, row)
            if (row.id === venueId)
                copy.notes = notes
            return copy
        })
        finish("Venue notes saved")
        return true
    }

    function loadDJProfile(index, password) {
        record("loadDJProfile", [index, password])
        if (profileSecurityLocked || index < 0 || index >= djProfileRows.length) {
            finish(profileSecurityLocked ? profileSecurityStatus : "Select a DJ profile to load")
            return false
        }
        if (passwords[index] !== undefined && passwords[index] !== password) {
            finish("Profile password is incorrect")
            return false
        }
        status = "Loaded DJ profile: " + djProfileRows[index].name
        selectProfile(djProfileRows[index].id)
        return true
    }

    function createDJProfile(name, password) {
        record("createDJProfile", [name, password])
        if (profileSecurityLocked || djProfileRows.length >= 51) {
            finish(profileSecurityLocked ? profileSecurityStatus : "Profile limit reached")
            return
        }
        djProfileRows = djProfileRows.concat([profileRow(name === "" ? "DJ Profile" : name, password !== "")])
        finish("Created DJ profile")
    }
}
