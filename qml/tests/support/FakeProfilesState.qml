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

    function record(name, args) {
        recorded = recorded.concat([name + "(" + JSON.stringify(args) + ")"])
    }

    function takeRecorded() {
        const taken = recorded
        recorded = []
        return taken
    }

    function profileRow(name, isProtected) {
        return { id: name === "Default" ? "default" : "id-" + name, name: name, isProtected: isProtected === true,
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

    function loadDJProfile(index, password) {
        record("loadDJProfile", [index, password])
        if (profileSecurityLocked || index < 0 || index >= djProfileRows.length) {
            status = profileSecurityLocked ? profileSecurityStatus : "Select a DJ profile to load"
            return false
        }
        if (passwords[index] !== undefined && passwords[index] !== password) {
            status = "Profile password is incorrect"
            return false
        }
        status = "Loaded DJ profile: " + djProfileRows[index].name
        return true
    }

    function createDJProfile(name, password) {
        record("createDJProfile", [name, password])
        if (profileSecurityLocked || djProfileRows.length >= 51) {
            status = profileSecurityLocked ? profileSecurityStatus : "Profile limit reached"
            return
        }
        djProfileRows = djProfileRows.concat([profileRow(name === "" ? "DJ Profile" : name, password !== "")])
        status = "Created DJ profile"
    }
}
