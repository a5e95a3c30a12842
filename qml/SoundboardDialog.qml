// The "Kolo Soundboard" window: saved sets on the left, the clip grid of the
// edited set, and an edit row for the selected clip. Sets and clips live in
// the soundboard controller; the window keeps only selection and field text.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys
import "soundboard"

OperatorDialogWindow {
    id: board

    readonly property var soundboard: operatorState.soundboard
    readonly property var clips: soundboard.clips || []
    readonly property var sets: soundboard.sets || []
    readonly property int setIndex: soundboard.setIndex === undefined ? -1 : soundboard.setIndex
    readonly property string storedSetName: setIndex < 0 ? "" : String(sets[setIndex] === undefined ? ""
                                                                                                   : sets[setIndex])

    property int selectedClip: -1
    property int inlineEditIndex: -1
    property bool editMode: false
    property int labelMeasurementRevision: 0
    property bool initializedSetName: false
    readonly property bool setNameEdited: setName.text !== storedSetName
    readonly property bool buttonNameEdited: selectedClip >= 0
                                             && (selectedClip >= clips.length || buttonName.text !== clips[selectedClip])
    readonly property bool unsavedChanges: soundboard.dirty === true || setNameEdited || buttonNameEdited

    readonly property alias setNameField: setName
    readonly property alias buttonNameField: buttonName
    readonly property alias setList: setList
    readonly property alias clipGrid: clipGrid
    readonly property alias picker: picker
    readonly property alias setMenu: setMenu

    title: "Kolo Soundboard"
    height: 660
    minimumHeight: 500
    visible: soundboard.dialogVisible === true
    color: operatorState.canvasColor
    childDialogOpen: picker.visible || inlineEditIndex >= 0

    onDismissRequested: soundboard.hideDialog()
    onVisibleChanged: if (visible && !initializedSetName) syncSet()
    Component.onCompleted: if (visible && !initializedSetName) syncSet()

    function applyPendingName() {
        soundboard.editClip(selectedClip, buttonName.text, soundboard.clipPath(selectedClip))
    }

    function editClip(index) {
        if (buttonNameEdited)
            applyPendingName()
        selectedClip = index
        const names = soundboard.clips || []
        buttonName.text = index >= 0 && index < names.length ? names[index] : ""
        editMode = true
    }

    function syncSet() {
        initializedSetName = true
        selectedClip = -1
        setName.text = storedSetName
    }

    function saveSet() {
        if (buttonNameEdited) {
            if (buttonName.text.trim() === "") {
                buttonName.forceActiveFocus()
                return
            }
            applyPendingName()
        }
        if (operatorState.saveSoundboardSet(setName.text))
            syncSet()
    }

    function newSet() {
        if (unsavedChanges)
            return
        soundboard.createSet()
        syncSet()
        setName.forceActiveFocus()
    }

    function discardChanges() {
        soundboard.discardChanges()
        syncSet()
    }

    function renameSet() {
        setName.forceActiveFocus()
        setName.selectAll()
    }

    function switchToSet(index) {
        soundboard.selectSet(index)
        syncSet()
    }

    function setRowClicked(index, button) {
        if (unsavedChanges) {
            // The edited set's menu stays reachable so it can be saved or discarded.
            if (button === Qt.RightButton && index === setIndex)
                setMenu.popup()
            return
        }
        switchToSet(index)
        if (button === Qt.RightButton)
            setMenu.popup()
    }

    function openPicker(index) {
        picker.targetIndex = index
        picker.open()
    }

    function pickerAccepted() {
        const adding = picker.targetIndex < 0
        soundboard.editClip(picker.targetIndex, adding ? "" : buttonName.text, String(picker.selectedFile))
        const count = (soundboard.clips || []).length
        if (adding && count > 0)
            editClip(count - 1)
    }

    function editSelectedName() {
        editMode = true
        buttonName.forceActiveFocus()
        buttonName.selectAll()
    }

    // Moves keep the clip selected under its stored name; a pending name is dropped.
    function moveSelected(step) {
        const from = selectedClip
        soundboard.moveClip(from, from + step)
        selectedClip = from + step
        const names = soundboard.clips || []
        buttonName.text = names[selectedClip] === undefined ? "" : names[selectedClip]
        editMode = true
    }

    function deleteSelected() {
        soundboard.deleteClip(selectedClip)
        selectedClip = -1
    }

    function resetButtonName() {
        const names = soundboard.clips || []
        buttonName.text = selectedClip >= 0 && selectedClip < names.length ? names[selectedClip] : ""
    }

    function setButtonNameText(text) {
        buttonName.text = text
    }

    FileDialog {
        id: picker

        property int targetIndex: -1

        title: targetIndex < 0 ? "Add sound button" : "Replace MP3"
        fileMode: FileDialog.OpenFile
        nameFilters: ["MP3 audio (*.mp3)"]
        onAccepted: board.pickerAccepted()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: board.dialogMargin
        spacing: 10

        DialogHeader {
            title: "Soundboard"
            onCloseRequested: board.soundboard.hideDialog()

            OperatorButton {
                objectName: "soundboardAddButton"
                text: "Add button\u2026"
                helpText: "Add a new soundboard button."
                onClicked: board.openPicker(-1)
            }
            OperatorCheckBox {
                objectName: "soundboardEditMode"
                text: "Edit buttons"
                helpText: "Turn soundboard button editing on or off."
                foregroundColor: operatorState.textPrimaryColor
                checked: board.editMode
                onToggled: board.editMode = checked
            }
            OperatorButton {
                objectName: "soundboardStop"
                text: "Stop"
                helpText: "Stop the currently playing soundboard clip."
                enabled: String(board.soundboard.activeClip || "") !== ""
                onClicked: board.soundboard.stop()
            }
        }

        ThemeText {
            objectName: "soundboardHint"
            Layout.fillWidth: true
            color: operatorState.textSecondaryColor
            text: board.editMode ? "Select a button to edit. Drag buttons to reorder. Right-click for more actions."
                                 : "Click to play. Drag to reorder. Double-click a name to edit, or right-click for actions."
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 14

            Rectangle {
                Layout.preferredWidth: 240
                Layout.fillHeight: true
                color: operatorState.raisedColor
                radius: 6

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 8

                    ThemeText {
                        Layout.fillWidth: true
                        text: "Sets"
                        font.bold: true
                        color: operatorState.textPrimaryColor
                    }

                    ListView {
                        id: setList
                        objectName: "soundboardSetList"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        activeFocusOnTab: true
                        model: board.sets
                        cacheBuffer: Math.max(2 * height, 240)
                        ScrollBar.vertical: ScrollBar {}

                        Binding on currentIndex { value: board.setIndex }

                        Keys.onPressed: function(event) {
                            AccessibleListKeys.handleNavigation(setList, event, {
                                select: function(index) {
                                    if (!board.unsavedChanges)
                                        board.switchToSet(index)
                                }
                            })
                        }

                        delegate: HoverRow {
                            id: setRow

                            required property string modelData
                            required property int index

                            objectName: "soundboardSet" + index
                            width: setList.width
                            height: Math.max(38, setLabel.implicitHeight + 8)
                            rowIndex: index
                            transparentOddRows: true
                            current: ListView.isCurrentItem
                            selected: index === board.setIndex

                            ThemeText {
                                id: setLabel
                                anchors.fill: parent
                                anchors.margins: 8
                                verticalAlignment: Text.AlignVCenter
                                color: operatorState.textPrimaryColor
                                text: setRow.modelData
                            }

                            MouseArea {
                                anchors.fill: parent
                                acceptedButtons: Qt.LeftButton | Qt.RightButton
                                onClicked: function(mouse) { board.setRowClicked(setRow.index, mouse.button) }
                            }
                        }
                    }

                    ThemeText {
                        Layout.fillWidth: true
                        text: "Set name"
                        color: operatorState.textPrimaryColor
                    }

                    OperatorTextField {
                        id: setName
                        objectName: "soundboardSetName"
                        Layout.fillWidth: true
                        placeholderText: "e.g. Disco, Audience Reactions, Sci-Fi"
                        helpText: "Name this soundboard set."
                        onAccepted: board.saveSet()
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8

                        OperatorButton {
                            objectName: "soundboardNewSet"
                            Layout.fillWidth: true
                            text: "New set"
                            enabled: !board.unsavedChanges
                            onClicked: board.newSet()
                        }
                        OperatorButton {
                            objectName: "soundboardSaveSet"
                            Layout.fillWidth: true
                            text: "Save set"
                            onClicked: board.saveSet()
                        }
                    }

                    OperatorButton {
                        objectName: "soundboardDiscard"
                        Layout.fillWidth: true
                        text: "Discard changes"
                        visible: board.unsavedChanges
                        onClicked: board.discardChanges()
                    }

                    ThemeText {
                        objectName: "soundboardSetNote"
                        Layout.fillWidth: true
                        color: operatorState.textSecondaryColor
                        text: board.unsavedChanges ? "Unsaved changes. Save or discard before switching sets."
                                                   : "Right-click a set for actions."
                    }
                }
            }

            SoundboardClipGrid {
                id: clipGrid
                Layout.fillWidth: true
                Layout.fillHeight: true
                dialog: board
            }
        }

        RowLayout {
            objectName: "soundboardEditRow"
            Layout.fillWidth: true
            spacing: 8
            visible: board.editMode && board.selectedClip >= 0

            OperatorTextField {
                id: buttonName
                objectName: "soundboardButtonName"
                Layout.preferredWidth: 200
                placeholderText: "Button name"
                helpText: "Edit the selected soundboard button name."
                onAccepted: if (board.selectedClip >= 0) board.applyPendingName()
            }
            OperatorButton {
                objectName: "soundboardApplyName"
                text: "Apply name"
                helpText: "Save the edited soundboard button name."
                onClicked: board.applyPendingName()
            }
            ThemeText {
                objectName: "soundboardClipPath"
                Layout.fillWidth: true
                color: KoloThemeLibrary.fileItemColor
                text: board.selectedClip >= 0 ? String(board.soundboard.clipPath(board.selectedClip) || "") : ""
            }
            OperatorButton {
                objectName: "soundboardReplace"
                text: "Replace MP3\u2026"
                helpText: "Choose a different MP3 for this soundboard button."
                onClicked: board.openPicker(board.selectedClip)
            }
            OperatorButton {
                objectName: "soundboardDelete"
                text: "Delete button"
                helpText: "Remove this soundboard button."
                onClicked: board.deleteSelected()
            }
        }

        ThemeText {
            objectName: "soundboardStatus"
            Layout.fillWidth: true
            color: operatorState.textSecondaryColor
            text: String(operatorState.status || "")
        }
    }

    OperatorContextMenu {
        id: setMenu
        objectName: "soundboardSetMenu"

        OperatorMenuItem {
            text: "New set"
            enabled: !board.unsavedChanges
            onTriggered: board.newSet()
        }
        OperatorMenuItem {
            text: "Rename set"
            onTriggered: board.renameSet()
        }
        OperatorMenuItem {
            text: "Save set"
            onTriggered: board.saveSet()
        }
        OperatorMenuItem {
            text: "Discard changes"
            enabled: board.unsavedChanges
            onTriggered: board.discardChanges()
        }
    }
}
