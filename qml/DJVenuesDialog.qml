// The venues window of the loaded DJ profile: list, create, save, default,
// share, load, delete, and DJ notes whose unsaved text stays with each venue
// while the operator moves between venues and profiles.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys

OperatorDialogWindow {
    id: venuesWindow

    // Copied in refreshVenueRows, never bound: a refresh decides the selection.
    property var venueRows: []
    property var notesDrafts: ({})
    property string notesKey: ""
    property bool loadingNotes: false

    readonly property int notesMaximum: operatorState.venueNotesMaximumLength || 16000
    // The state counts UTF-16 units, as JavaScript's length does.
    readonly property int notesLength: venueNotes.text.length
    readonly property var currentVenue: venueList.currentIndex >= 0 && venueList.currentIndex < venueRows.length
                                        ? venueRows[venueList.currentIndex] : null
    readonly property bool notesUnsaved: currentVenue !== null && venueNotes.text !== (currentVenue.notes || "")
    readonly property bool customProfileLoaded: activeProfileIndex() >= 0

    readonly property alias venueList: venueList
    readonly property alias venueNameField: venueNameField
    readonly property alias venueNotes: venueNotes
    readonly property alias deleteVenueConfirmation: deleteVenueConfirmation

    function showVenues() {
        refreshVenueRows()
        show()
        raise()
        requestActivate()
    }

    function selectedVenueRow() {
        const index = venueList.currentIndex
        return index >= 0 && index < venueRows.length ? venueRows[index] : null
    }

    function activeProfileIndex() {
        const rows = operatorState.djProfileRows || []
        for (let i = 0; i < rows.length; ++i)
            if (rows[i].isSelected && !rows[i].isDefault)
                return i
        return -1
    }

    function refreshVenueRows() {
        const previous = selectedVenueRow()
        const previousId = previous ? previous.id : ""
        const rows = (operatorState.activeDJVenueRows || []).slice()
        let index = rows.length > 0 ? 0 : -1
        for (let i = 0; i < rows.length; ++i) {
            if ((previousId !== "" && rows[i].id === previousId) || rows[i].isSelected) {
                index = i
                break
            }
        }
        venueRows = rows
        venueList.currentIndex = index
        venueNameField.text = index >= 0 ? rows[index].name : ""
        refreshNotes()
    }

    function refreshNotes() {
        const row = selectedVenueRow()
        notesKey = row ? operatorState.selectedDJProfileId + "/" + row.id : ""
        loadingNotes = true
        venueNotes.text = !row ? "" : notesDrafts.hasOwnProperty(notesKey) ? notesDrafts[notesKey] : (row.notes || "")
        loadingNotes = false
    }

    function dropDraft(key) {
        const drafts = Object.assign({}, notesDrafts)
        delete drafts[key]
        notesDrafts = drafts
    }

    function saveNotes() {
        const row = selectedVenueRow()
        if (!row)
            return
        if (operatorState.saveDJVenueNotes(activeProfileIndex(), row.id, venueNotes.text)) {
            dropDraft(notesKey)
            refreshVenueRows()
        }
    }

    function discardNotes() {
        dropDraft(notesKey)
        refreshNotes()
    }

    function deleteSelectedVenue() {
        operatorState.deleteDJVenue(activeProfileIndex(), venueList.currentIndex, "")
        refreshVenueRows()
    }

    title: "Kolo Venues"
    visible: false
    // Esc in the delete question answers it; the window stays.
    childDialogOpen: deleteVenueConfirmation.visible

    onDismissRequested: hide()
    onVisibleChanged: {
        if (visible)
            refreshVenueRows()
    }

    Connections {
        target: operatorState
        function onChanged() {
            if (venuesWindow.visible)
                venuesWindow.refreshVenueRows()
        }
    }

    Rectangle {
        anchors.fill: parent
        color: operatorState.canvasColor

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: venuesWindow.dialogMargin
            spacing: venuesWindow.dialogSpacing

            DialogHeader {
                Layout.fillWidth: true
                title: "Venues"
                subtitle: operatorState.selectedDJProfileId === "default" ? "Load a DJ profile to manage venues."
                                                                          : "Singer repository for " + operatorState.profileName
                onCloseRequested: venuesWindow.hide()
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                color: operatorState.surfaceColor
                radius: 7
                border.width: 0

                RowLayout {
                    anchors.fill: parent
                    anchors.margins: venuesWindow.panePadding
                    spacing: 18

                    Rectangle {
                        Layout.preferredWidth: Math.min(320, 0.28 * venuesWindow.width)
                        Layout.fillHeight: true
                        color: operatorState.sunkenSurfaceColor
                        radius: 6
                        border.width: 0

                        ColumnLayout {
                            anchors.fill: parent
                            anchors.margins: 10
                            spacing: 8

                            ThemeText {
                                Layout.fillWidth: true
                                text: "VENUES"
                                font.bold: true
                                font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                                color: operatorState.textSecondaryColor
                            }

                            ListView {
                                id: venueList
                                objectName: "venueList"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                spacing: 5
                                clip: true
                                activeFocusOnTab: true
                                keyNavigationEnabled: false
                                currentIndex: -1
                                model: venuesWindow.venueRows
                                onCurrentIndexChanged: {
                                    const row = venuesWindow.selectedVenueRow()
                                    if (row)
                                        venueNameField.text = row.name
                                    venuesWindow.refreshNotes()
                                }
                                Keys.onReturnPressed: function(event) {
                                    event.accepted = true
                                    if (venueList.currentIndex >= 0)
                                        operatorState.loadActiveDJVenue(venueList.currentIndex)
                                }
                                Keys.onPressed: function(event) {
                                    AccessibleListKeys.handleNavigation(venueList, event, { select: function(index) {
                                        venueList.currentIndex = index
                                        venueNameField.text = venuesWindow.venueRows[index].name
                                    } })
                                }
                                delegate: HoverRow {
                                    id: venueRow

                                    required property var modelData
                                    required property int index

                                    objectName: "venueRow" + index
                                    width: venueList.width
                                    height: Math.max(40, venueRowContent.implicitHeight + 16)
                                    radius: 5
                                    rowIndex: index
                                    evenColor: operatorState.raisedColor
                                    oddColor: operatorState.surfaceColor
                                    selected: ListView.isCurrentItem
                                    current: modelData.isSelected === true

                                    RowLayout {
                                        id: venueRowContent
                                        anchors.fill: parent
                                        anchors.margins: 8
                                        spacing: 8

                                        ThemeText {
                                            objectName: "venueRowName"
                                            Layout.fillWidth: true
                                            text: venueRow.modelData.name
                                            font.bold: venueRow.modelData.isSelected === true
                                            color: operatorState.textPrimaryColor
                                        }
                                        ThemeText {
                                            objectName: "venueRowDetail"
                                            wrapMode: Text.NoWrap
                                            text: (venueRow.modelData.isDefault ? "Default - " : "")
                                                  + (venueRow.modelData.shared ? "Shared - " : "")
                                                  + (venueRow.modelData.singerCount || 0) + " singers"
                                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                                            color: operatorState.textSecondaryColor
                                        }
                                    }

                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: {
                                            venueList.currentIndex = venueRow.index
                                            venueList.forceActiveFocus()
                                        }
                                        onDoubleClicked: operatorState.loadActiveDJVenue(venueRow.index)
                                    }
                                }
                            }
                        }
                    }

                    ColumnLayout {
                        id: venueEditor
                        objectName: "venueEditor"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        spacing: 12
                        enabled: venuesWindow.customProfileLoaded

                        readonly property bool hasVenue: venuesWindow.currentVenue !== null

                        ThemeText {
                            objectName: "customProfileNeededText"
                            Layout.fillWidth: true
                            visible: !venuesWindow.customProfileLoaded
                            text: "Load a custom DJ profile before creating venue settings."
                            color: operatorState.textSecondaryColor
                        }
                        OperatorTextField {
                            id: venueNameField
                            objectName: "venueNameField"
                            Layout.fillWidth: true
                            placeholderText: "Venue name"
                            maximumLength: 80
                            selectByMouse: true
                        }
                        ThemeText {
                            objectName: "venueDetailText"
                            Layout.fillWidth: true
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                            color: operatorState.textSecondaryColor
                            text: {
                                const venue = venuesWindow.currentVenue
                                if (!venue)
                                    return "New venues start from the current singer list, queue, and history. "
                                           + "Media and Music folders stay with the DJ profile."
                                return (venue.singerCount || 0) + " singers, " + (venue.historyCount || 0)
                                       + " history entries. Each venue owns its singer list, history, and regular status."
                                       + (venue.isDefault ? " This is the default venue for this profile." : "")
                            }
                        }
                        OperatorCheckBox {
                            id: shareBox
                            objectName: "venueShareCheckBox"
                            text: "Share this Venue singer repository"
                            helpText: "Share singers, regular status, queue, and history with other DJ profiles that use this same venue name."
                            checked: venuesWindow.currentVenue !== null && venuesWindow.currentVenue.shared === true
                            enabled: venueList.currentIndex >= 0
                            onToggled: {
                                operatorState.setDJVenueShared(venuesWindow.activeProfileIndex(), venueList.currentIndex,
                                                               checked, "")
                                venuesWindow.refreshVenueRows()
                                // The click broke the binding: show what the state reports.
                                checked = Qt.binding(function() {
                                    return venuesWindow.currentVenue !== null && venuesWindow.currentVenue.shared === true
                                })
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            OperatorButton {
                                objectName: "newVenueButton"
                                Layout.preferredWidth: 112
                                text: "New Venue"
                                enabled: venuesWindow.customProfileLoaded
                                onClicked: {
                                    operatorState.createDJVenue(venuesWindow.activeProfileIndex(), venueNameField.text, "")
                                    venuesWindow.refreshVenueRows()
                                }
                            }
                            OperatorButton {
                                objectName: "saveVenueButton"
                                Layout.preferredWidth: 118
                                text: "Save Current"
                                enabled: venueEditor.hasVenue
                                onClicked: {
                                    operatorState.saveDJVenue(venuesWindow.activeProfileIndex(), venueList.currentIndex,
                                                              venueNameField.text, "")
                                    venuesWindow.refreshVenueRows()
                                }
                            }
                            OperatorButton {
                                objectName: "defaultVenueButton"
                                Layout.preferredWidth: 126
                                text: "Set as Default"
                                helpText: "Load this venue automatically whenever this DJ profile is selected."
                                enabled: venueEditor.hasVenue && venuesWindow.currentVenue.isDefault !== true
                                onClicked: {
                                    operatorState.setDefaultDJVenue(venuesWindow.activeProfileIndex(),
                                                                    venueList.currentIndex, "")
                                    venuesWindow.refreshVenueRows()
                                }
                            }
                            OperatorButton {
                                objectName: "loadVenueButton"
                                Layout.preferredWidth: 78
                                selected: true
                                text: "Load"
                                enabled: venueEditor.hasVenue
                                onClicked: {
                                    operatorState.loadActiveDJVenue(venueList.currentIndex)
                                    venuesWindow.refreshVenueRows()
                                }
                            }
                            OperatorButton {
                                objectName: "deleteVenueButton"
                                Layout.preferredWidth: 84
                                text: "Delete"
                                destructive: true
                                enabled: venueEditor.hasVenue
                                onClicked: deleteVenueConfirmation.open()
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                        }

                        ThemeText {
                            Layout.fillWidth: true
                            text: "DJ Notes"
                            font.bold: true
                            color: operatorState.textPrimaryColor
                        }
                        ThemeText {
                            Layout.fillWidth: true
                            text: "Saved with this venue for future sessions."
                            color: operatorState.textSecondaryColor
                        }
                        ScrollView {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.minimumHeight: 100
                            clip: true

                            OperatorTextArea {
                                id: venueNotes
                                objectName: "venueNotesEditor"
                                placeholderText: "Sound setup, venue contacts, reminders\u2026"
                                helpText: "DJ notes for the selected venue"
                                wrapMode: TextEdit.Wrap
                                selectByMouse: true
                                enabled: venueList.currentIndex >= 0
                                onTextChanged: {
                                    if (venuesWindow.loadingNotes || venuesWindow.notesKey === "")
                                        return
                                    const drafts = Object.assign({}, venuesWindow.notesDrafts)
                                    drafts[venuesWindow.notesKey] = text
                                    venuesWindow.notesDrafts = drafts
                                }
                            }
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8

                            ThemeText {
                                objectName: "venueNotesCounter"
                                wrapMode: Text.NoWrap
                                text: (venuesWindow.notesUnsaved ? "Unsaved \u00B7 " : "") + venuesWindow.notesLength
                                      + " / " + venuesWindow.notesMaximum
                                color: venuesWindow.notesLength > venuesWindow.notesMaximum
                                       ? operatorState.themeTextColor("#f2cc60") : operatorState.textSecondaryColor
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                            OperatorButton {
                                objectName: "discardVenueNotesButton"
                                text: "Discard Changes"
                                enabled: venuesWindow.notesUnsaved
                                onClicked: venuesWindow.discardNotes()
                            }
                            OperatorButton {
                                objectName: "saveVenueNotesButton"
                                text: "Save Notes"
                                enabled: venueList.currentIndex >= 0 && venuesWindow.notesLength <= venuesWindow.notesMaximum
                                onClicked: venuesWindow.saveNotes()
                            }
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 1
                            color: operatorState.borderColor
                        }
                        ThemeText {
                            objectName: "venueStatusText"
                            Layout.fillWidth: true
                            text: operatorState.status || ""
                            color: operatorState.textSecondaryColor
                        }
                    }
                }
            }
        }
    }

    // One click must not remove a venue and its private repository.
    OperatorConfirmationDialog {
        id: deleteVenueConfirmation
        objectName: "deleteVenueConfirmation"
        title: "Delete Venue?"
        danger: true
        standardButtons: Dialog.Yes | Dialog.No
        onAccepted: venuesWindow.deleteSelectedVenue()

        contentItem: ThemeText {
            width: 380
            padding: 18
            text: "Delete the selected venue with its singers, queue, history and notes?"
            color: operatorState.textPrimaryColor
        }
    }
}
