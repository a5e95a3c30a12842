// The remote singer logins of the current profile and venue: PIN, venue
// regular, tags and deletion. The login file can change under the dialog (a
// web sign-up shifts the sorted rows), so the selection is held by account
// key and every edit finds that key's row in a fresh read.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys
import "remote_queue/RemoteRows.js" as RemoteRows

OperatorDialogWindow {
    id: remoteSingersWindow

    property int selectedIndex: -1
    // The login the fields belong to.
    property string selectedKey: ""
    // Rows are read from disk on every read: only while shown.
    readonly property var loginRows: visible ? (operatorState.remoteSingerRows || []) : []
    readonly property var selectedRow: selectedIndex >= 0 && selectedIndex < loginRows.length
                                       ? loginRows[selectedIndex] : null
    readonly property bool hasSelection: selectedRow !== null
    readonly property string selectedName: hasSelection ? RemoteRows.textOf(selectedRow.name) : ""
    readonly property bool selectedRegular: hasSelection && selectedRow.venueRegular === true
    property bool reloadPending: false
    property bool ownCall: false

    function loadFields(row) {
        codeField.clear()
        confirmField.clear()
        tagsField.text = row ? RemoteRows.textOf(row.tagText) : ""
    }

    function selectLogin(index, key) {
        selectedIndex = index
        if (key !== selectedKey) {
            selectedKey = key
            loadFields(index >= 0 && index < loginRows.length ? loginRows[index] : null)
        }
    }

    // Fields are reloaded only when the selected login changed or after this
    // dialog's own call, so a request arriving meanwhile keeps what is typed.
    function syncSelection() {
        if (!visible)
            return
        const focusKey = RemoteRows.textOf(operatorState.remoteSingerManagementFocusKey)
        const rows = loginRows
        const index = RemoteRows.selectionIndex(rows, focusKey !== "" ? focusKey : selectedKey)
        const key = index >= 0 ? RemoteRows.textOf(rows[index].key) : ""
        const reload = reloadPending || key !== selectedKey
        reloadPending = false
        selectedIndex = index
        singerList.currentIndex = index
        if (index >= 0)
            singerList.positionViewAtIndex(index, ListView.Contain)
        if (reload) {
            selectedKey = key
            loadFields(index >= 0 ? rows[index] : null)
        }
        if (focusKey !== "")
            operatorState.clearRemoteSingerManagementFocus()
    }

    function normalizeCode(field) {
        const digits = RemoteRows.codeDigits(field.text)
        if (digits !== field.text)
            field.text = digits
    }

    // Positions shift when the file changes: the selected key's index now.
    function withSelectedLogin(action) {
        if (selectedKey === "")
            return
        const index = RemoteRows.indexOfKey(operatorState.remoteSingerRows, selectedKey)
        if (index < 0) {
            reloadPending = true
            Qt.callLater(syncSelection)
            return
        }
        ownCall = true
        action(index)
        ownCall = false
    }

    function changePin() {
        const code = codeField.text
        const confirmation = confirmField.text
        withSelectedLogin(function(index) { operatorState.resetRemoteSingerCode(index, code, confirmation) })
    }

    function saveTags() {
        const tags = tagsField.text
        withSelectedLogin(function(index) { operatorState.setRemoteSingerTags(index, tags) })
    }

    function setRegular(regular) {
        withSelectedLogin(function(index) { operatorState.setRemoteSingerVenueRegular(index, regular) })
    }

    function deleteSelected() {
        withSelectedLogin(function(index) { operatorState.deleteRemoteSinger(index) })
    }

    objectName: "remoteSingerManagementDialog"
    title: "Kolo Manage Singers"
    height: 520
    minimumHeight: 420
    maximumAutoWidth: higFocusedTaskDialogWidth(294)
    color: operatorState.canvasColor
    visible: operatorState.remoteSingerManagementVisible === true
    childDialogOpen: deleteConfirmation.visible

    onVisibleChanged: {
        if (visible) {
            reloadPending = true
            Qt.callLater(syncSelection)
        }
    }
    onDismissRequested: operatorState.hideRemoteSingerManagement()
    onSelectedIndexChanged: singerList.currentIndex = selectedIndex

    Connections {
        target: operatorState
        function onChanged() {
            if (remoteSingersWindow.ownCall)
                remoteSingersWindow.reloadPending = true
            if (remoteSingersWindow.visible)
                Qt.callLater(remoteSingersWindow.syncSelection)
        }
    }

    // The base window's Esc covers the focused window; this one the rest.
    Shortcut {
        sequence: "Esc"
        context: Qt.ApplicationShortcut
        enabled: remoteSingersWindow.visible && !remoteSingersWindow.childDialogOpen
                 && operatorState.focusedWindow !== remoteSingersWindow
        onActivated: operatorState.hideRemoteSingerManagement()
    }

    OperatorConfirmationDialog {
        id: deleteConfirmation
        objectName: "remoteSingerDeleteConfirmation"
        title: "Delete Singer Login?"
        standardButtons: Dialog.Yes | Dialog.No
        danger: true
        onAccepted: remoteSingersWindow.deleteSelected()

        contentItem: ThemeText {
            width: 360
            padding: 18
            color: operatorState.textPrimaryColor
            text: remoteSingersWindow.hasSelection
                  ? "Delete the remote login for " + remoteSingersWindow.selectedName + "?"
                  : "Delete the selected remote login?"
        }
    }

    Rectangle {
        anchors.fill: parent
        color: operatorState.canvasColor

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: remoteSingersWindow.dialogMargin
            spacing: 12

            DialogHeader {
                Layout.fillWidth: true
                title: "Manage Singers"
                onCloseRequested: operatorState.hideRemoteSingerManagement()
            }

            ThemeText {
                objectName: "remoteSingerVenueLine"
                Layout.fillWidth: true
                readonly property string venueName: RemoteRows.textOf(operatorState.activeDJVenueName)
                text: "Venue: " + (venueName !== "" ? venueName : "Default")
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 14

                Rectangle {
                    Layout.fillHeight: true
                    Layout.preferredWidth: Math.min(280, 0.4 * remoteSingersWindow.width)
                    color: operatorState.surfaceColor
                    radius: 7

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 8

                        RowLayout {
                            Layout.fillWidth: true
                            ThemeText {
                                Layout.fillWidth: true
                                text: "SINGER LOGINS"
                                font.bold: true
                                font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                                color: operatorState.textPrimaryColor
                            }
                            ThemeText {
                                objectName: "remoteSingerCount"
                                text: String(remoteSingersWindow.loginRows.length)
                                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                                color: operatorState.textSecondaryColor
                            }
                        }

                        ListView {
                            id: singerList
                            objectName: "remoteSingerList"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            model: remoteSingersWindow.loginRows
                            spacing: 4
                            clip: true
                            activeFocusOnTab: true
                            currentIndex: -1

                            Keys.onPressed: function(event) {
                                AccessibleListKeys.handleNavigation(singerList, event, {
                                    select: function(index) {
                                        const row = remoteSingersWindow.loginRows[index]
                                        remoteSingersWindow.selectLogin(index, row ? RemoteRows.textOf(row.key) : "")
                                    }
                                })
                            }

                            delegate: RemoteSingerLoginRow {
                                list: singerList
                                onChosen: function(index, key) { remoteSingersWindow.selectLogin(index, key) }
                            }
                        }
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    color: operatorState.surfaceColor
                    radius: 7

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 12

                        ThemeText {
                            objectName: "remoteSingerTitle"
                            Layout.fillWidth: true
                            text: remoteSingersWindow.hasSelection ? remoteSingersWindow.selectedName : "No Singer Selected"
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(18, "body")
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            objectName: "remoteSingerHint"
                            Layout.fillWidth: true
                            text: !remoteSingersWindow.hasSelection ? "Create singer logins from the remote request page."
                                : remoteSingersWindow.selectedRow.hasCode === true ? "Singer PIN is set"
                                : "Set a 6 digit PIN before this singer can log in remotely"
                            color: operatorState.textSecondaryColor
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 1
                            color: operatorState.borderColor
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            OperatorCheckBox {
                                id: regularBox
                                objectName: "remoteSingerRegularBox"
                                enabled: remoteSingersWindow.hasSelection
                                checked: remoteSingersWindow.selectedRegular
                                onToggled: {
                                    remoteSingersWindow.setRegular(checked)
                                    // The stored flag decides; a failed write leaves it as it was.
                                    checked = Qt.binding(function() { return remoteSingersWindow.selectedRegular })
                                }
                            }
                            ThemeText {
                                Layout.fillWidth: true
                                text: "Venue Regular"
                                font.bold: true
                                font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                                color: remoteSingersWindow.selectedRegular ? operatorState.themeTextColor("#63d471")
                                                                           : operatorState.textPrimaryColor
                            }
                        }
                        OperatorTextField {
                            id: tagsField
                            objectName: "tagsField"
                            Layout.fillWidth: true
                            placeholderText: "Tags, separated by commas"
                            selectByMouse: true
                            enabled: remoteSingersWindow.hasSelection
                            onEditingFinished: remoteSingersWindow.saveTags()
                        }
                        OperatorTextField {
                            id: codeField
                            objectName: "codeField"
                            Layout.fillWidth: true
                            placeholderText: "New 6 digit PIN"
                            maximumLength: 6
                            echoMode: TextInput.Password
                            passwordMaskDelay: 600
                            inputMethodHints: Qt.ImhDigitsOnly
                            selectByMouse: true
                            enabled: remoteSingersWindow.hasSelection
                            onTextEdited: remoteSingersWindow.normalizeCode(codeField)
                        }
                        OperatorTextField {
                            id: confirmField
                            objectName: "confirmField"
                            Layout.fillWidth: true
                            placeholderText: "Confirm new PIN"
                            maximumLength: 6
                            echoMode: TextInput.Password
                            passwordMaskDelay: 600
                            inputMethodHints: Qt.ImhDigitsOnly
                            selectByMouse: true
                            enabled: remoteSingersWindow.hasSelection
                            onTextEdited: remoteSingersWindow.normalizeCode(confirmField)
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 10
                            OperatorButton {
                                objectName: "changePinButton"
                                text: "Change PIN"
                                Layout.preferredWidth: 112
                                enabled: remoteSingersWindow.hasSelection
                                onClicked: remoteSingersWindow.changePin()
                            }
                            OperatorButton {
                                objectName: "deleteLoginButton"
                                text: "Delete"
                                Layout.preferredWidth: 86
                                enabled: remoteSingersWindow.hasSelection
                                onClicked: deleteConfirmation.open()
                            }
                            Item { Layout.fillWidth: true }
                        }
                        Item { Layout.fillHeight: true }
                    }
                }
            }
        }
    }
}
