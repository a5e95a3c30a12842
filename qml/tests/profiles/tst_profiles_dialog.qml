import QtQuick
import QtQuick.Controls
import QtTest

ProfilesCase {
    name: "ProfilesDialog"

    readonly property string goodFile: "file:///tmp/good.kolo-profile.json"
    readonly property string badFile: "file:///tmp/bad.json"

    function openProfiles(names, selectedId) {
        operatorState.selectedDJProfileId = selectedId || "default"
        operatorState.setProfiles(names === undefined ? ["Default", "Alex", "*Jamie", "Sam"] : names)
        operatorState.preflights = {
            [goodFile]: { valid: true, path: "/tmp/good.kolo-profile.json", message: "Ready to import",
                          name: "Guest", fileName: "good.kolo-profile.json", venueCount: 2, singerCount: 14,
                          canReplace: true, canCreateNew: true },
            [badFile]: { valid: false, message: "This is not a Kolo profile file" }
        }
        const window = createWindow("DJProfilesDialog.qml")
        showWindow(window, function(state) { state.showProfilesDialog() })
        return window
    }

    function test_showingSelectsTheLoadedProfile_data() {
        return [
            { tag: "loaded is found", selected: "id-Sam", index: 3, name: "Sam" },
            { tag: "loaded is missing", selected: "id-Gone", index: 0, name: "Default" },
        ]
    }

    function test_showingSelectsTheLoadedProfile(data) {
        const window = openProfiles(undefined, data.selected)
        compare(window.title, "Kolo Profiles")
        compare(window.profileList.currentIndex, data.index)
        compare(window.nameField.text, data.name)
        compare(named(window.contentItem, "profileEditorTitle").text, data.name)
    }

    function test_editorFollowsTheRow_data() {
        return [
            { tag: "default", row: 0, nameEnabled: false, save: "Create from Current", note: true,
              placeholder: "Optional password for new profile", actions: false },
            { tag: "stored", row: 1, nameEnabled: true, save: "Save Current Settings", note: false,
              placeholder: "New password, blank for none", actions: true },
            { tag: "no selection", row: -1, nameEnabled: false, save: "Create from Current", note: true,
              placeholder: "Optional password for new profile", actions: false, title: "Profile" },
        ]
    }

    function test_editorFollowsTheRow(data) {
        const window = openProfiles()
        window.profileList.currentIndex = data.row
        compare(window.nameField.enabled, data.nameEnabled)
        compare(window.currentPasswordField.enabled, data.nameEnabled)
        compare(named(window.contentItem, "saveProfileButton").text, data.save)
        compare(named(window.contentItem, "defaultProfileNote").visible, data.note)
        compare(window.newPasswordField.placeholderText, data.placeholder)
        for (let i = 0; i < window.profileActionsMenu.count; ++i)
            compare(window.profileActionsMenu.itemAt(i).enabled, data.actions)
        if (data.title)
            compare(named(window.contentItem, "profileEditorTitle").text, data.title)
    }

    function test_loadingAsksForAPasswordOnlyWhenNeeded_data() {
        return [
            { tag: "unprotected", selected: "default", row: 1, dialog: false, call: [1, "typed"] },
            { tag: "protected, not loaded", selected: "default", row: 2, dialog: true },
            { tag: "protected, already loaded", selected: "id-Jamie", row: 2, dialog: false, call: [2, "typed"] },
        ]
    }

    function test_loadingAsksForAPasswordOnlyWhenNeeded(data) {
        const window = openProfiles(undefined, data.selected)
        window.profileList.currentIndex = data.row
        window.currentPasswordField.text = "typed"
        operatorState.takeRecorded()
        window.requestLoadProfile(data.row)
        compare(window.profilePasswordDialog.visible, data.dialog)
        compare(operatorState.takeRecorded(), data.call ? ["loadDJProfile(" + JSON.stringify(data.call) + ")"] : [])
    }

    function test_passwordDialog_data() {
        return [
            { tag: "return", key: Qt.Key_Return, calls: ["loadDJProfile([2,\"secret\"])"], open: false },
            { tag: "keypad enter does nothing", key: Qt.Key_Enter, calls: [], open: true },
            { tag: "escape closes only the dialog", key: Qt.Key_Escape, calls: [], open: false },
        ]
    }

    function test_passwordDialog(data) {
        const window = openProfiles()
        window.profileList.currentIndex = 2
        window.profileList.forceActiveFocus()
        keyClick(Qt.Key_Return)
        tryCompare(window.profilePasswordDialog, "opened", true)
        verify(window.childDialogOpen)
        tryVerify(function() { return window.loadProfilePasswordField.activeFocus })
        keyClick(Qt.Key_S); keyClick(Qt.Key_E); keyClick(Qt.Key_C); keyClick(Qt.Key_R); keyClick(Qt.Key_E)
        keyClick(Qt.Key_T)
        operatorState.takeRecorded()
        keyClick(data.key)
        compare(operatorState.takeRecorded().filter(function(c) { return c.indexOf("load") === 0 }), data.calls)
        tryCompare(window.profilePasswordDialog, "visible", data.open)
        verify(window.visible, "the profiles window stays")
        compare(operatorState.recorded.indexOf("hideProfilesDialog([])"), -1)
    }

    function test_escapeInEveryInnerDialogLeavesTheWindow_data() {
        return [
            { tag: "delete", dialog: "deleteConfirmation" },
            { tag: "import name", dialog: "importNameDialog", stage: true },
            { tag: "password", dialog: "profilePasswordDialog" },
        ]
    }

    function test_escapeInEveryInnerDialogLeavesTheWindow(data) {
        const window = openProfiles()
        if (data.stage)
            window.stageProfileImport(goodFile)
        window[data.dialog].open()
        tryCompare(window[data.dialog], "opened", true)
        verify(window.childDialogOpen)
        keyClick(Qt.Key_Escape)
        tryCompare(window[data.dialog], "visible", false)
        verify(window.visible)
        keyClick(Qt.Key_Escape)
        compare(operatorState.takeRecorded().filter(function(c) { return c.indexOf("hide") === 0 }),
                ["hideProfilesDialog([])"], "Esc on the window itself dismisses it")
    }

    function test_wrongPasswordClosesTheDialogAndResetsTheFields() {
        const window = openProfiles()
        window.requestLoadProfile(2)
        window.loadProfilePasswordField.text = "wrong"
        mouseClick(named(window.profilePasswordDialog.contentItem, "passwordLoadButton"))
        tryCompare(window.profilePasswordDialog, "visible", false)
        compare(operatorState.status, "Profile password is incorrect")
        compare(named(window.contentItem, "profileStatusText").text, "Profile password is incorrect")
        compare(window.profileList.currentIndex, 0, "back on the loaded profile")
        compare(window.currentPasswordField.text, "")
    }

    function test_listKeys_data() {
        return [
            { tag: "down resets drafts", key: Qt.Key_Down, index: 1, name: "Alex" },
            { tag: "end resets drafts", key: Qt.Key_End, index: 3, name: "Sam" },
            { tag: "shift+down keeps drafts", key: Qt.Key_Down, modifiers: Qt.ShiftModifier, index: 1, name: "edited" },
        ]
    }

    function test_listKeys(data) {
        const window = openProfiles()
        window.profileList.forceActiveFocus()
        window.nameField.text = "edited"
        keyClick(data.key, data.modifiers || Qt.NoModifier)
        compare(window.profileList.currentIndex, data.index)
        compare(window.nameField.text, data.name)
    }

    function test_operationsPassTheFields() {
        const window = openProfiles()
        window.profileList.currentIndex = 1
        window.nameField.text = "Alexa"
        window.newPasswordField.text = "new"
        window.currentPasswordField.text = "old"
        mouseClick(named(window.contentItem, "saveProfileButton"))
        compare(operatorState.takeRecorded(), ["saveDJProfile([1,\"Alexa\",\"new\",\"old\"])"])
        mouseClick(named(window.contentItem, "newProfileButton"))
        compare(operatorState.takeRecorded(), ["createDJProfile([\"\",\"\"])"])
    }

    function test_deleteAsksFirst() {
        const window = openProfiles()
        window.profileList.currentIndex = 2
        window.currentPasswordField.text = "secret"
        window.deleteConfirmation.open()
        tryCompare(window.deleteConfirmation, "opened", true)
        tryVerify(function() { return window.deleteConfirmation.standardButton(Dialog.No).activeFocus })
        compare(operatorState.takeRecorded(), [])
        window.deleteConfirmation.accept()
        compare(operatorState.takeRecorded(), ["deleteDJProfile([2,\"secret\"])"])
    }

    function test_stagingImports_data() {
        return [
            { tag: "valid file", files: [goodFile], valid: true, path: "/tmp/good.kolo-profile.json",
              summary: "good.kolo-profile.json -> Guest | 2 venues | 14 singers", create: true },
            { tag: "refused file", files: [badFile], valid: false, path: "", message: "This is not a Kolo profile file",
              create: false },
            { tag: "refused after valid", files: [goodFile, badFile], valid: false, path: "", create: false },
            { tag: "protected file", files: [goodFile], protect: true, valid: true, path: "/tmp/good.kolo-profile.json",
              summary: "good.kolo-profile.json -> Guest | 2 venues | 14 singers | password protected", create: true },
        ]
    }

    function test_stagingImports(data) {
        const window = openProfiles()
        if (data.protect)
            operatorState.preflights[goodFile]["protected"] = true
        for (const file of data.files)
            window.stageProfileImport(file)
        compare(window.pendingImportValid, data.valid)
        compare(window.pendingImportPath, data.path)
        const panel = named(window.contentItem, "importReviewPanel")
        verify(panel.visible)
        if (data.summary)
            compare(named(panel, "importReviewSummary").text, data.summary)
        if (data.message) {
            compare(named(panel, "importReviewMessage").text, data.message)
            verify(Qt.colorEqual(panel.border.color, operatorState.playbackNoGoColor))
        }
        compare(named(panel, "createImportButton").enabled, data.create)
        compare(named(panel, "replaceImportButton").enabled, data.create)
        compare(window.pendingImportSuggestedName, data.valid ? "Guest (Imported)" : "")
    }

    function test_droppedUrls_data() {
        return [
            { tag: "several files stage the first", urls: [goodFile, badFile], preflighted: [goodFile], valid: true },
            { tag: "a web address goes to the preflight and is refused", urls: ["http://example.com/x.kolo-profile.json"],
              preflighted: ["http://example.com/x.kolo-profile.json"], valid: false },
            { tag: "no urls", urls: [], preflighted: [], valid: false },
        ]
    }

    function test_droppedUrls(data) {
        const window = openProfiles()
        operatorState.takeRecorded()
        compare(window.stageFirstUrl(data.urls.map(function(u) { return Qt.url(u) })), data.urls.length > 0)
        compare(operatorState.takeRecorded(), data.preflighted.map(function(u) {
            return "preflightDJProfileImport(" + JSON.stringify([u]) + ")" }))
        compare(window.importStaged, data.valid)
    }

    function test_creatingFromAnImport_data() {
        return [
            { tag: "return with a blank name imports", name: "", act: "return", imported: true },
            { tag: "create with a typed name", name: "Mine", act: "create", imported: true },
            { tag: "create is disabled for white space", name: "   ", act: "create", imported: false },
            { tag: "cancel keeps the stage", name: "Mine", act: "cancel", imported: false },
        ]
    }

    function test_creatingFromAnImport(data) {
        const window = openProfiles()
        window.stageProfileImport(goodFile)
        window.requestCreateProfileImport()
        tryCompare(window.importNameDialog, "opened", true)
        compare(window.importNameField.text, "Guest (Imported)")
        tryVerify(function() { return window.importNameField.activeFocus })
        compare(window.importNameField.selectedText, "Guest (Imported)")
        window.importNameField.text = data.name
        operatorState.takeRecorded()
        if (data.act === "return")
            keyClick(Qt.Key_Return)
        else
            mouseClick(named(window.importNameDialog.contentItem,
                             data.act === "create" ? "importNameCreateButton" : "importNameCancelButton"))
        compare(operatorState.takeRecorded(), data.imported
                ? ["importDJProfile(" + JSON.stringify(["/tmp/good.kolo-profile.json", true, data.name]) + ")"] : [])
        compare(window.importStaged, !data.imported)
    }

    function test_replaceIgnoresTheListRowAndKeepsARefusedStage() {
        const window = openProfiles()
        window.stageProfileImport(goodFile)
        window.profileList.currentIndex = 3
        operatorState.importAccepted = false
        operatorState.takeRecorded()
        window.replaceProfileImport()
        compare(operatorState.takeRecorded(), ["importDJProfile([\"/tmp/good.kolo-profile.json\",false])"])
        verify(window.importStaged, "a refused import keeps the stage")
        operatorState.importAccepted = true
        window.replaceProfileImport()
        verify(!window.importStaged)
        verify(!named(window.contentItem, "importReviewPanel").visible)
    }

    function test_exportPassesThePassword() {
        const window = openProfiles()
        window.profileList.currentIndex = 2
        window.currentPasswordField.text = "secret"
        operatorState.takeRecorded()
        const exporter = findExportDialog(window)
        exporter.selectedFile = "file:///tmp/out.json"
        exporter.accepted()
        compare(operatorState.takeRecorded(), ["exportDJProfile([2,\"file:///tmp/out.json\",\"secret\"])"])
    }

    function findExportDialog(window) {
        const data = window.data
        for (let i = 0; i < data.length; ++i)
            if (data[i].title === "Export Kolo Profile")
                return data[i]
        return null
    }

    function test_namesFromOtherMachinesStayText() {
        const window = openProfiles(["Default", "<img src=x>", "\u05D3\u05D5\u05D3 " + "x".repeat(80)])
        for (let i = 1; i < 3; ++i)
            compare(named(window.profileList.itemAtIndex(i), "profileRowName").textFormat, Text.PlainText)
        operatorState.status = "<b>bold</b>"
        compare(named(window.contentItem, "profileStatusText").textFormat, Text.PlainText)
    }

    function test_rowsUseTheirOwnColours() {
        const window = openProfiles()
        const even = window.profileList.itemAtIndex(2)
        const odd = window.profileList.itemAtIndex(1)
        verify(Qt.colorEqual(even.color, operatorState.raisedColor))
        verify(Qt.colorEqual(odd.color, operatorState.surfaceColor))
    }
}
