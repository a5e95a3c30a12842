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
