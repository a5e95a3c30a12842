// The start-up gate: pick or create a DJ profile before the console can be
// used. It cannot be dismissed; only a loaded or created profile ends it,
// and while the security store is locked only quitting does.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import KoloQtQuick
import "profiles/ProfileGateKeys.js" as ProfileGateKeys

Window {
    id: profileGate

    property var ownerWindow: null
    property bool createProfileVisible: false
    // How often the gate was brought forward; the host's checks count it.
    property int activations: 0

    readonly property bool locked: operatorState.profileSecurityLocked === true
    readonly property var rows: operatorState.djProfileRows || []
    readonly property alias gateContent: gateContent
    readonly property alias profileList: profileList
    readonly property alias passwordField: passwordField
    readonly property alias newNameField: newNameField
    readonly property alias newPasswordField: newPasswordField

    signal accepted()
    // The store stays locked for the run, so the gate offers the quit instead.
    signal quitRequested()

    function activateGate() {
        activations++
        raise()
        requestActivate()
        Qt.callLater(function() {
            gateContent.forceActiveFocus()
            if (createProfileVisible)
                newNameField.forceActiveFocus()
            else
                profileList.forceActiveFocus()
        })
    }

    function selectedRow() {
        const i = profileList.currentIndex
        if (i >= 0 && i < rows.length)
            return rows[i]
        return rows.length > 0 ? rows[0] : null
    }

    function syncSelection() {
        profileList.currentIndex = profileList.count > 0 ? 0 : -1
        passwordField.text = ""
    }

    function moveSelection(delta) {
        if (profileList.count <= 0)
            return
        const current = profileList.currentIndex >= 0 ? profileList.currentIndex : 0
        const next = Math.max(0, Math.min(profileList.count - 1, current + delta))
        if (next === profileList.currentIndex)
            return
        profileList.currentIndex = next
        profileList.positionViewAtIndex(next, ListView.Contain)
        passwordField.text = ""
    }

    function chooseProfile() {
        if (locked)
            return
        if (operatorState.loadDJProfile(profileList.currentIndex, passwordField.text))
            accepted()
        passwordField.selectAll()
        passwordField.forceActiveFocus()
    }

    function createProfile() {
        if (locked)
            return
        const before = (operatorState.djProfileRows || []).length
        operatorState.createDJProfile(newNameField.text, newPasswordField.text)
        if ((operatorState.djProfileRows || []).length > before)
            accepted()
    }

    function quitOrActivate() {
        if (locked)
            quitRequested()
        else
            activateGate()
    }

    readonly property var detailRow: selectedRow()

    title: "Kolo Profile Chooser"
    flags: Qt.Window | Qt.FramelessWindowHint
    modality: Qt.ApplicationModal
    transientParent: ownerWindow
    color: "transparent"
    minimumWidth: 640
    minimumHeight: 440
    width: Math.min(Math.max(680, ownerWindow ? 0.56 * ownerWindow.width : 760), 860)
    height: Math.min(Math.max(470, ownerWindow ? 0.58 * ownerWindow.height : 500), 540)
    x: ownerWindow ? ownerWindow.x + Math.round((ownerWindow.width - width) / 2) : 80
    y: ownerWindow ? ownerWindow.y + Math.round((ownerWindow.height - height) / 2) : 80

    onVisibleChanged: {
        if (visible) {
            syncSelection()
            activateGate()
        }
    }
    onClosing: function(close) {
        close.accepted = false
        activateGate()
    }

    Shortcut {
        context: Qt.ApplicationShortcut
        enabled: profileGate.visible
        sequences: ["Escape"]
        onActivated: profileGate.activateGate()
    }

    Shortcut {
        context: Qt.ApplicationShortcut
        enabled: profileGate.visible
        sequences: operatorState.shortcutSequences("Ctrl+Q")
        onActivated: profileGate.quitOrActivate()
    }

    // A plain Item, not a FocusScope: while a field has the focus this item
    // has no active focus, so Return in a field acts once, through the field.
    Item {
        id: gateContent
        anchors.fill: parent
        focus: true
        Keys.priority: Keys.BeforeItem
        Keys.onPressed: function(event) { ProfileGateKeys.handle(profileGate, event) }

        OperatorSurface {
            id: shell
            anchors.fill: parent
            tone: "raised"
            cornerRadius: 8
            drawTrim: true

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 22
                spacing: 18

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 64
                    spacing: 3

                    ThemeText {
                        Layout.fillWidth: true
                        text: "Choose DJ Profile"
                        font.bold: true
                        font.family: KoloThemeLibrary.titleFont
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(28, "title")
                        color: operatorState.textPrimaryColor
                    }
                    ThemeText {
                        Layout.fillWidth: true
                        text: "Choose a profile to continue. Default is preselected."
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                        color: operatorState.textSecondaryColor
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 18

                    ColumnLayout {
                        Layout.fillHeight: true
                        Layout.fillWidth: false
                        Layout.preferredWidth: Math.min(308, 0.38 * profileGate.width)
                        spacing: 10

                        ThemeText {
                            Layout.fillWidth: true
                            text: "Profiles"
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(16, "small")
                            color: operatorState.textPrimaryColor
                        }

                        Rectangle {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            radius: 8
                            border.width: 0
                            color: operatorState.sunkenSurfaceColor
                            clip: true

                            ListView {
                                id: profileList
                                objectName: "profileList"
                                anchors.fill: parent
                                anchors.margins: 8
                                spacing: 7
                                clip: true
                                activeFocusOnTab: true
                                keyNavigationEnabled: false
                                enabled: !profileGate.locked
                                model: profileGate.rows
                                KeyNavigation.tab: profileGate.createProfileVisible ? newNameField : passwordField
                                KeyNavigation.backtab: profileGate.createProfileVisible ? cancelCreateProfileButton
                                                                                        : createProfileToggleButton
                                onCountChanged: {
                                    if (count > 0 && (currentIndex < 0 || currentIndex >= count))
                                        profileGate.syncSelection()
                                }
                                delegate: ProfileChooserRow {
                                    width: profileList.width
                                    onPicked: profileList.forceActiveFocus()
                                    onChosen: profileGate.chooseProfile()
                                }
                            }
                        }

                        OperatorButton {
                            id: createProfileToggleButton
                            objectName: "createProfileToggleButton"
                            Layout.fillWidth: true
                            visible: !profileGate.locked
                            focusPolicy: Qt.TabFocus
                            text: profileGate.createProfileVisible ? "Choose Existing" : "New Profile"
                            helpText: profileGate.createProfileVisible ? "Return to profile selection."
                                                                       : "Create a DJ profile from the current setup."
                            KeyNavigation.tab: profileGate.createProfileVisible ? newNameField : profileList
                            KeyNavigation.backtab: profileGate.createProfileVisible ? profileList : chooseProfileButton
                            onClicked: {
                                profileGate.createProfileVisible = !profileGate.createProfileVisible
                                if (profileGate.createProfileVisible)
                                    newNameField.forceActiveFocus()
                                else
                                    profileList.forceActiveFocus()
                            }
                        }
                    }

                    Rectangle {
                        id: detailPane
                        objectName: "profileDetailPane"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        radius: 8
                        border.width: 0
                        color: profileGate.detailRow ? profileGate.detailRow.themeSurface : operatorState.surfaceColor

                        ThemeMaterial {
                            anchors.fill: parent
                            materialLayer: "base"
                            rail: 6
                            drawTrim: false
                            cacheLayer: true
                            cornerRadius: detailPane.radius
                        }

                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 20
                            spacing: 13

                            ThemeText {
                                objectName: "profileDetailTitle"
                                Layout.fillWidth: true
                                text: profileGate.createProfileVisible ? "New Profile"
                                      : profileGate.detailRow ? profileGate.detailRow.name : "Default"
                                font.bold: true
                                font.family: KoloThemeLibrary.titleFont
                                font.pixelSize: KoloThemeLibrary.scaledPixelSize(28, "title")
                                color: profileGate.detailRow ? profileGate.detailRow.themeText
                                                             : operatorState.textPrimaryColor
                            }

                            ThemeText {
                                objectName: "profileDetailPrompt"
                                Layout.fillWidth: true
                                visible: !profileGate.createProfileVisible
                                opacity: 0.72
                                text: profileGate.detailRow && profileGate.detailRow.isProtected
                                      ? "Enter this profile's password to continue."
                                      : "Continue with this show profile."
                                font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                                color: profileGate.detailRow ? profileGate.detailRow.themeText
                                                             : operatorState.textSecondaryColor
                            }

                            ProfileGateField {
                                id: passwordField
                                objectName: "passwordField"
                                visible: !profileGate.createProfileVisible && !profileGate.locked
                                echoMode: TextInput.Password
                                placeholderText: profileGate.detailRow && profileGate.detailRow.isProtected
                                                 ? "Password" : "Password, if required"
                                KeyNavigation.tab: chooseProfileButton
                                KeyNavigation.backtab: profileList
                                onAccepted: profileGate.chooseProfile()
                            }

                            ProfileGateField {
                                id: newNameField
                                objectName: "newNameField"
                                visible: profileGate.createProfileVisible && !profileGate.locked
                                placeholderText: "Profile name"
                                helpText: "Enter the name for the new profile."
                                maximumLength: 80
                                KeyNavigation.tab: newPasswordField
                                KeyNavigation.backtab: createProfileToggleButton
                                onAccepted: profileGate.createProfile()
                            }

                            ProfileGateField {
                                id: newPasswordField
                                objectName: "newPasswordField"
                                visible: profileGate.createProfileVisible && !profileGate.locked
                                echoMode: TextInput.Password
                                placeholderText: "Optional password"
                                helpText: "Optionally protect this profile with a password."
                                KeyNavigation.tab: createProfileDecisionButton
                                KeyNavigation.backtab: newNameField
                                onAccepted: profileGate.createProfile()
                            }

                            Rectangle {
                                objectName: "profileSecurityNotice"
                                visible: profileGate.locked
                                Layout.fillWidth: true
                                Layout.preferredHeight: 114
                                radius: 8
                                border.width: 0
                                color: operatorState.raisedColor

                                ColumnLayout {
                                    anchors.fill: parent
                                    anchors.margins: 14
                                    spacing: 8

                                    ThemeText {
                                        Layout.fillWidth: true
                                        text: "Profile security required"
                                        font.bold: true
                                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(17, "small")
                                        color: operatorState.textPrimaryColor
                                    }
                                    ThemeText {
                                        objectName: "profileSecurityStatusText"
                                        Layout.fillWidth: true
                                        text: operatorState.profileSecurityStatus || ""
                                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                                        color: operatorState.textSecondaryColor
                                    }
                                }
                            }

                            Item {
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                            }

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 10

                                Item {
                                    Layout.fillWidth: true
                                }
                                OperatorButton {
                                    id: quitKoloButton
                                    objectName: "quitKoloButton"
                                    visible: profileGate.locked
                                    focusPolicy: Qt.TabFocus
                                    Layout.preferredWidth: 140
                                    text: "Quit Kolo"
                                    helpText: "Close Kolo. Profiles stay locked until the security store is usable."
                                    onClicked: profileGate.quitRequested()
                                }
                                OperatorButton {
                                    id: chooseProfileButton
                                    objectName: "chooseProfileButton"
                                    visible: !profileGate.createProfileVisible && !profileGate.locked
                                    prominent: true
                                    focusPolicy: Qt.TabFocus
                                    Layout.preferredWidth: 180
                                    text: "Choose Profile"
                                    helpText: "Continue with the selected profile."
                                    KeyNavigation.tab: createProfileToggleButton
                                    KeyNavigation.backtab: passwordField
                                    onClicked: profileGate.chooseProfile()
                                }
                                OperatorButton {
                                    id: createProfileDecisionButton
                                    objectName: "createProfileDecisionButton"
                                    visible: profileGate.createProfileVisible && !profileGate.locked
                                    prominent: true
                                    focusPolicy: Qt.TabFocus
                                    Layout.preferredWidth: 160
                                    text: "Create Profile"
                                    helpText: "Create the new profile and select it."
                                    KeyNavigation.tab: cancelCreateProfileButton
                                    KeyNavigation.backtab: newPasswordField
                                    onClicked: profileGate.createProfile()
                                }
                                OperatorButton {
                                    id: cancelCreateProfileButton
                                    objectName: "cancelCreateProfileButton"
                                    visible: profileGate.createProfileVisible && !profileGate.locked
                                    focusPolicy: Qt.TabFocus
                                    Layout.preferredWidth: 100
                                    text: "Cancel"
                                    helpText: "Return to choosing an existing profile."
                                    KeyNavigation.tab: profileList
                                    KeyNavigation.backtab: createProfileDecisionButton
                                    onClicked: {
                                        profileGate.createProfileVisible = false
                                        profileList.forceActiveFocus()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
