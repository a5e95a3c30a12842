// The profiles window: list, load behind a password, rename, re-password,
// save current settings, create, review and import profile files, export and
// delete. Every change goes through the operator state; the window keeps only
// the selection, its field drafts and one staged import.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys
import "profiles/ProfileImportStage.js" as ImportStage

OperatorDialogWindow {
    id: profilesWindow

    property int pendingLoadProfileIndex: -1
    property string pendingImportPath: ""
    property bool pendingImportValid: false
    property string pendingImportMessage: ""
    property string pendingImportName: ""
    property string pendingImportFileName: ""
    property int pendingImportVenueCount: 0
    property int pendingImportSingerCount: 0
    property bool pendingImportProtected: false
    property bool pendingImportCanReplace: false
    property bool pendingImportCanCreateNew: false
    property string pendingImportSuggestedName: ""
    readonly property color fileItemColor: KoloThemeLibrary.fileItemColor
    readonly property bool importStaged: pendingImportValid && pendingImportPath !== ""

    readonly property alias profileList: profileList
    readonly property alias editorColumn: editorColumn
    readonly property alias nameField: nameField
    readonly property alias newPasswordField: newPasswordField
    readonly property alias currentPasswordField: currentPasswordField
    readonly property alias importNameField: importNameField
    readonly property alias loadProfilePasswordField: loadProfilePasswordField
    readonly property alias deleteConfirmation: deleteConfirmation
    readonly property alias importNameDialog: importNameDialog
    readonly property alias profilePasswordDialog: profilePasswordDialog
    readonly property alias profileActionsMenu: profileActionsMenu
    readonly property alias profileDropArea: profileDropArea

    function rows() {
        return operatorState.djProfileRows || []
    }

    function profileRowAt(index) {
        const all = rows()
        return index >= 0 && index < all.length ? all[index] : null
    }

    function selectedRow() {
        return profileRowAt(profileList.currentIndex)
    }

    function requestLoadProfile(index) {
        const row = profileRowAt(index)
        if (!row)
            return
        if (row.isProtected && !row.isSelected) {
            pendingLoadProfileIndex = index
            loadProfilePasswordField.text = ""
            profilePasswordDialog.open()
            return
        }
        operatorState.loadDJProfile(index, currentPasswordField.text)
    }

    function syncSelection() {
        let index = 0
        const all = rows()
        for (let i = 0; i < all.length; ++i) {
            if (all[i].id === operatorState.selectedDJProfileId) {
                index = i
                break
            }
        }
        profileList.currentIndex = index
        syncDrafts()
    }

    function syncDrafts() {
        const row = selectedRow()
        nameField.text = row ? row.name : ""
        newPasswordField.text = ""
        currentPasswordField.text = ""
    }

    function applyStage(stage) {
        pendingImportValid = stage.valid
        pendingImportPath = stage.path
        pendingImportMessage = stage.message
        pendingImportName = stage.name
        pendingImportFileName = stage.fileName
        pendingImportVenueCount = stage.venueCount
        pendingImportSingerCount = stage.singerCount
        pendingImportProtected = stage.isProtected
        pendingImportCanReplace = stage.canReplace
        pendingImportCanCreateNew = stage.canCreateNew
        pendingImportSuggestedName = stage.suggestedName
    }

    function stageProfileImport(path) {
        const given = String(path)
        applyStage(ImportStage.fromPreflight(operatorState.preflightDJProfileImport(given), given, function(name) {
            return operatorState.suggestedDJProfileImportName(name)
        }))
    }

    // A drop of several files stages the first; the rest are ignored.
    function stageFirstUrl(urls) {
        if (!urls || urls.length === 0)
            return false
        stageProfileImport(urls[0].toString())
        return true
    }

    function clearProfileImport() {
        applyStage(ImportStage.emptyStage())
    }

    function replaceProfileImport() {
        if (!importStaged)
            return
        if (operatorState.importDJProfile(pendingImportPath, false))
            clearProfileImport()
    }

    function requestCreateProfileImport() {
        if (!importStaged)
            return
        importNameField.text = pendingImportSuggestedName !== "" ? pendingImportSuggestedName : pendingImportName
        importNameDialog.open()
    }

    function createProfileImport() {
        if (!importStaged)
            return
        if (operatorState.importDJProfile(pendingImportPath, true, importNameField.text))
            clearProfileImport()
    }

    function finishCreateImport() {
        importNameDialog.accept()
        createProfileImport()
    }

    function finishPasswordLoad() {
        currentPasswordField.text = loadProfilePasswordField.text
        operatorState.loadDJProfile(pendingLoadProfileIndex, loadProfilePasswordField.text)
        profilePasswordDialog.accept()
    }

    title: "Kolo Profiles"
    height: 560
    minimumHeight: 460
    visible: operatorState.profilesDialogVisible === true
    // Esc in any inner dialog belongs to that dialog, not to this window.
    childDialogOpen: deleteConfirmation.visible || importNameDialog.visible || profilePasswordDialog.visible

    onDismissRequested: operatorState.hideProfilesDialog()
    onVisibleChanged: {
        if (visible)
            syncSelection()
    }

    Connections {
        target: operatorState
        function onChanged() {
            if (!profilesWindow.visible)
                return
            const row = profilesWindow.selectedRow()
            if (!row || row.id !== operatorState.selectedDJProfileId)
                profilesWindow.syncSelection()
            else
                profilesWindow.syncDrafts()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: operatorState.canvasColor

        DropArea {
            id: profileDropArea
            anchors.fill: parent
            keys: ["text/uri-list"]
            onEntered: function(drag) { drag.accepted = drag.hasUrls }
            onDropped: function(drop) {
                if (drop.hasUrls && profilesWindow.stageFirstUrl(drop.urls))
                    drop.accept()
            }
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: profilesWindow.dialogMargin
            spacing: 12

            DialogHeader {
                Layout.fillWidth: true
                title: "Profiles"
                onCloseRequested: operatorState.hideProfilesDialog()

                OperatorButton {
                    objectName: "newProfileButton"
                    width: 112
                    text: "New Profile"
                    onClicked: operatorState.createDJProfile("", "")
                }
                OperatorButton {
                    objectName: "importProfileButton"
                    width: 92
                    text: "Import..."
                    onClicked: importDialog.open()
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 14

                Rectangle {
                    Layout.preferredWidth: Math.min(240, 0.3 * profilesWindow.width)
                    Layout.fillHeight: true
                    color: operatorState.surfaceColor
                    radius: 7
                    border.width: 0

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 8

                        ThemeText {
                            Layout.fillWidth: true
                            text: "PROFILES"
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                            color: operatorState.textSecondaryColor
                        }

                        ListView {
                            id: profileList
                            objectName: "profileList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            spacing: 4
                            clip: true
                            activeFocusOnTab: true
                            keyNavigationEnabled: false
                            model: operatorState.djProfileRows
                            Keys.onReturnPressed: function(event) {
                                if (profileList.currentIndex >= 0) {
                                    event.accepted = true
                                    profilesWindow.requestLoadProfile(profileList.currentIndex)
                                }
                            }
                            Keys.onPressed: function(event) {
                                AccessibleListKeys.handleNavigation(profileList, event, { select: function(index) {
                                    profileList.currentIndex = index
                                    profilesWindow.syncDrafts()
                                } })
                            }
                            delegate: HoverRow {
                                id: profileRow

                                required property var modelData
                                required property int index

                                objectName: "profileRow" + index
                                width: profileList.width
                                height: Math.max(48, rowContent.implicitHeight + 16)
                                radius: 5
                                rowIndex: index
                                evenColor: operatorState.raisedColor
                                oddColor: operatorState.surfaceColor
                                selected: ListView.isCurrentItem
                                current: modelData.isSelected === true

                                RowLayout {
                                    id: rowContent
                                    anchors.fill: parent
                                    anchors.margins: 8
                                    spacing: 8

                                    ThemeText {
                                        objectName: "profileRowName"
                                        Layout.fillWidth: true
                                        text: profileRow.modelData.name
                                        font.bold: profileRow.modelData.isSelected === true
                                        color: operatorState.textPrimaryColor
                                    }
                                    ThemeText {
                                        objectName: "profileRowLockedTag"
                                        wrapMode: Text.NoWrap
                                        text: profileRow.modelData.isProtected ? "Locked" : ""
                                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                                        color: operatorState.textSecondaryColor
                                    }
                                }

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: {
                                        profileList.currentIndex = profileRow.index
                                        profileList.forceActiveFocus()
                                        profilesWindow.syncDrafts()
                                    }
                                    onDoubleClicked: profilesWindow.requestLoadProfile(profileRow.index)
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    color: operatorState.surfaceColor
                    radius: 7
                    border.width: 0

                    ScrollView {
                        id: editorScroll
                        objectName: "editorScroll"
                        anchors.fill: parent
                        anchors.margins: 16
                        clip: true
                        contentWidth: availableWidth

                        ColumnLayout {
                            id: editorColumn

                            readonly property var selected: profilesWindow.selectedRow()
                            readonly property bool defaultSelected: selected ? selected.isDefault === true : true
                            readonly property bool activeProfileSelected: selected ? selected.isSelected === true : false

                            width: editorScroll.availableWidth
                            height: Math.max(implicitHeight, editorScroll.availableHeight)
                            spacing: 12

                            ThemeText {
                                objectName: "profileEditorTitle"
                                Layout.fillWidth: true
                                text: editorColumn.selected ? editorColumn.selected.name : "Profile"
                                font.bold: true
                                font.pixelSize: KoloThemeLibrary.scaledPixelSize(18, "body")
                                color: operatorState.textPrimaryColor
                            }
                            ThemeText {
                                objectName: "defaultProfileNote"
                                Layout.fillWidth: true
                                visible: editorColumn.defaultSelected
                                text: "Default keeps system settings stable."
                                color: operatorState.themeTextColor("#d29922")
                            }
                            OperatorTextField {
                                id: nameField
                                objectName: "nameField"
                                Layout.fillWidth: true
                                placeholderText: "Profile name"
                                maximumLength: 80
                                selectByMouse: true
                                enabled: !editorColumn.defaultSelected
                            }
                            OperatorTextField {
                                id: newPasswordField
                                objectName: "newPasswordField"
                                Layout.fillWidth: true
                                echoMode: TextInput.Password
                                passwordMaskDelay: 600
                                placeholderText: editorColumn.defaultSelected ? "Optional password for new profile"
                                                                              : "New password, blank for none"
                            }
                            OperatorTextField {
                                id: currentPasswordField
                                objectName: "currentPasswordField"
                                Layout.fillWidth: true
                                echoMode: TextInput.Password
                                passwordMaskDelay: 600
                                placeholderText: "Current password to save or delete"
                                enabled: !editorColumn.defaultSelected
                            }

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 10

                                OperatorButton {
                                    objectName: "saveProfileButton"
                                    selected: true
                                    Layout.preferredWidth: editorColumn.defaultSelected ? 166 : 160
                                    text: editorColumn.defaultSelected ? "Create from Current" : "Save Current Settings"
                                    onClicked: operatorState.saveDJProfile(profileList.currentIndex, nameField.text,
                                                                           newPasswordField.text,
                                                                           currentPasswordField.text)
                                }
                                OperatorButton {
                                    objectName: "loadProfileButton"
                                    Layout.preferredWidth: 112
                                    visible: !editorColumn.activeProfileSelected
                                    text: "Load Profile"
                                    onClicked: profilesWindow.requestLoadProfile(profileList.currentIndex)
                                }
                                Item {
                                    Layout.fillWidth: true
                                }
                                OperatorButton {
                                    id: moreButton
                                    objectName: "profileMoreButton"
                                    Layout.preferredWidth: 76
                                    text: "More"
                                    Accessible.name: "More profile actions"
                                    Accessible.description: "Export or delete the selected profile"
                                    onClicked: profileActionsMenu.popup(moreButton, 0, moreButton.height)

                                    OperatorMenu {
                                        id: profileActionsMenu

                                        OperatorMenuItem {
                                            objectName: "exportProfileItem"
                                            text: "Export Profile..."
                                            enabled: !editorColumn.defaultSelected
                                            onTriggered: exportDialog.open()
                                        }
                                        OperatorMenuItem {
                                            objectName: "deleteProfileItem"
                                            text: "Delete Profile..."
                                            enabled: !editorColumn.defaultSelected
                                            onTriggered: deleteConfirmation.open()
                                        }
                                    }
                                }
                            }

                            ProfileImportReview {
                                id: importReview
                                objectName: "importReviewPanel"
                                Layout.fillWidth: true
                                window: profilesWindow
                                dragHovering: profileDropArea.containsDrag
                            }

                            Item {
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                            }
                            Rectangle {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 1
                                color: operatorState.borderColor
                            }
                            ThemeText {
                                objectName: "profileStatusText"
                                Layout.fillWidth: true
                                text: operatorState.status || ""
                                color: operatorState.textSecondaryColor
                            }
                        }
                    }
                }
            }
        }
    }

    FileDialog {
        id: importDialog
        title: "Import Kolo Profile"
        fileMode: FileDialog.OpenFile
        nameFilters: ["Kolo profiles (*.kolo-profile.json *.json)", "JSON files (*.json)"]
        onAccepted: profilesWindow.stageProfileImport(selectedFile.toString())
    }

    FileDialog {
        id: exportDialog
        title: "Export Kolo Profile"
        fileMode: FileDialog.SaveFile
        nameFilters: ["Kolo profiles (*.kolo-profile.json)", "JSON files (*.json)"]
        defaultSuffix: "json"
        // A protected profile other than the loaded one needs its password.
        onAccepted: operatorState.exportDJProfile(profileList.currentIndex, selectedFile.toString(),
                                                  currentPasswordField.text)
    }

    OperatorConfirmationDialog {
        id: deleteConfirmation
        objectName: "deleteConfirmation"
        title: "Delete Profile?"
        danger: true
        standardButtons: Dialog.Yes | Dialog.No
        onAccepted: operatorState.deleteDJProfile(profileList.currentIndex, currentPasswordField.text)

        contentItem: ThemeText {
            width: 380
            padding: 18
            text: "Delete the selected profile? This does not change the currently loaded settings."
            color: operatorState.textPrimaryColor
        }
    }

    OperatorConfirmationDialog {
        id: importNameDialog
        objectName: "importNameDialog"
        title: "Create Imported Profile"
        standardButtons: Dialog.NoButton
        initialFocusItem: importNameField
        onOpened: Qt.callLater(importNameField.selectAll)

        contentItem: ColumnLayout {
            spacing: 14

            ThemeText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Name the new local profile."
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(16, "small")
                color: operatorState.textPrimaryColor
            }
            OperatorTextField {
                id: importNameField
                objectName: "importNameField"
                Layout.preferredWidth: 360
                Layout.alignment: Qt.AlignHCenter
                placeholderText: "Profile name"
                maximumLength: 80
                selectByMouse: true
                // Return and Enter import without the blank check: the state names it.
                onAccepted: profilesWindow.finishCreateImport()
            }
            ThemeText {
                objectName: "importNamePreview"
                Layout.preferredWidth: 360
                Layout.alignment: Qt.AlignHCenter
                horizontalAlignment: Text.AlignHCenter
                text: profilesWindow.pendingImportFileName + " -> "
                      + (importNameField.text !== "" ? importNameField.text : profilesWindow.pendingImportSuggestedName)
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                color: operatorState.textSecondaryColor
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 14

                OperatorButton {
                    objectName: "importNameCancelButton"
                    Layout.preferredWidth: 104
                    text: "Cancel"
                    onClicked: importNameDialog.reject()
                }
                OperatorButton {
                    objectName: "importNameCreateButton"
                    Layout.preferredWidth: 104
                    selected: true
                    text: "Create"
                    enabled: importNameField.text.trim() !== ""
                    onClicked: profilesWindow.finishCreateImport()
                }
            }
        }
    }

    OperatorConfirmationDialog {
        id: profilePasswordDialog
        objectName: "profilePasswordDialog"
        title: "Enter Password"
        standardButtons: Dialog.NoButton
        initialFocusItem: loadProfilePasswordField

        contentItem: ColumnLayout {
            spacing: 18

            ThemeText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Enter the password for this profile."
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(16, "small")
                color: operatorState.textPrimaryColor
            }
            OperatorTextField {
                id: loadProfilePasswordField
                objectName: "loadProfilePasswordField"
                Layout.preferredWidth: 360
                Layout.alignment: Qt.AlignHCenter
                echoMode: TextInput.Password
                passwordMaskDelay: 600
                placeholderText: "Profile password"
                // Return only: keypad Enter is left alone here.
                Keys.onReturnPressed: function(event) {
                    event.accepted = true
                    profilesWindow.finishPasswordLoad()
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 14

                OperatorButton {
                    objectName: "passwordCancelButton"
                    Layout.preferredWidth: 104
                    text: "Cancel"
                    onClicked: profilePasswordDialog.reject()
                }
                OperatorButton {
                    objectName: "passwordLoadButton"
                    Layout.preferredWidth: 128
                    selected: true
                    text: "Load Profile"
                    onClicked: profilesWindow.finishPasswordLoad()
                }
            }
        }
    }
}
