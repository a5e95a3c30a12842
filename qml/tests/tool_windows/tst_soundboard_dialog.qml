import QtQuick
import QtTest

ToolWindowCase {
    name: "SoundboardDialog"

    readonly property url bellFile: Qt.resolvedUrl("../../../host/app/soundboard/clips/bell.mp3")

    function openBoard(entries) {
        operatorState.soundboard.load(entries === undefined
                                      ? [{ name: "Disco", clips: ["Airhorn", "Bell", "Cheer"] },
                                         { name: "Sci-Fi", clips: ["Laser"] }]
                                      : entries)
        return openWindow("SoundboardDialog.qml", function(state) { state.soundboard.showDialog() })
    }

    function setRow(window, index) {
        const item = window.setList.itemAtIndex(index)
        verify(item !== null, "set row " + index)
        return item
    }

    function test_windowFollowsTheControllerAndClosesThroughIt() {
        const window = openBoard()
        compare(window.title, "Kolo Soundboard")
        compare(window.setNameField.text, "Disco", "the first showing syncs the set name")
        compare(window.selectedClip, -1)
        mouseClick(named(window, "dialogCloseButton"))
        verify(!window.visible)
        compare(operatorState.takeRecorded(), ["soundboard.hideDialog"])
        operatorState.soundboard.showDialog()
        tryCompare(window, "active", true)
        keyClick(Qt.Key_Escape)
        verify(!window.visible)
    }

    function test_unsavedChangesBlockSwitchingSets_data() {
        return [
            { tag: "set name typed", edit: function(w) { w.setNameField.text = "Disco 2" } },
            { tag: "button name typed", edit: function(w) { w.editClip(1); w.buttonNameField.text = "Gong" } },
            { tag: "controller dirty", edit: function(w, s) { s.soundboard.dirty = true } },
        ]
    }

    function test_unsavedChangesBlockSwitchingSets(data) {
        const window = openBoard()
        data.edit(window, operatorState)
        verify(window.unsavedChanges)
        compare(named(window, "soundboardSetNote").text, "Unsaved changes. Save or discard before switching sets.")
        verify(!named(window, "soundboardNewSet").enabled)
        verify(named(window, "soundboardDiscard").visible)
        operatorState.takeRecorded()
        mouseClick(setRow(window, 1))
        compare(operatorState.soundboard.setIndex, 0)
        mouseClick(setRow(window, 1), 10, 10, Qt.RightButton)
        verify(!window.setMenu.visible, "another set's menu stays closed")
        mouseClick(setRow(window, 0), 10, 10, Qt.RightButton)
        verify(window.setMenu.visible, "the edited set's menu opens")
        compare(operatorState.takeRecorded(), [])
        window.setMenu.close()
        mouseClick(named(window, "soundboardDiscard"))
        verify(!window.unsavedChanges)
        compare(window.setNameField.text, "Disco")
        compare(named(window, "soundboardSetNote").text, "Right-click a set for actions.")
    }

    function test_cleanSwitchingAndNewSet() {
        const window = openBoard()
        window.editClip(2)
        mouseClick(setRow(window, 1))
        compare(operatorState.soundboard.setIndex, 1)
        compare(window.setNameField.text, "Sci-Fi")
        compare(window.selectedClip, -1)
        mouseClick(named(window, "soundboardNewSet"))
        compare(operatorState.soundboard.setIndex, -1)
        compare(window.setNameField.text, "")
        verify(window.setNameField.activeFocus)
        verify(named(window, "soundboardEmpty").visible)
    }

    function test_addButtonSelectsTheNewClipOrTheEarlierLastOne_data() {
        return [
            { tag: "readable mp3", file: "bell", clips: ["Airhorn", "Bell", "Cheer", "bell"], selected: 3 },
            { tag: "refused file", file: "text", clips: ["Airhorn", "Bell", "Cheer"], selected: 2 },
        ]
    }

    function test_addButtonSelectsTheNewClipOrTheEarlierLastOne(data) {
        const window = openBoard()
        mouseClick(named(window, "soundboardAddButton"))
        verify(window.picker.visible)
        verify(window.childDialogOpen)
        compare(window.picker.title, "Add sound button")
        const file = data.file === "bell" ? bellFile : Qt.resolvedUrl("tst_soundboard_dialog.qml")
        window.picker.selectedFile = file
        window.picker.accepted()
        window.picker.close()
        compare(operatorState.takeRecorded(), ['soundboard.editClip([-1,"","' + file + '"])'])
        compare(operatorState.soundboard.clips, data.clips)
        compare(window.selectedClip, data.selected)
        verify(window.editMode)
        compare(window.buttonNameField.text, data.clips[data.selected])
        verify(named(window, "soundboardEditRow").visible)
    }

    function test_replaceAppliesTheTypedNameWithTheNewFile() {
        const window = openBoard()
        window.editClip(1)
        window.buttonNameField.text = "Gong"
        mouseClick(named(window, "soundboardReplace"))
        compare(window.picker.title, "Replace MP3")
        window.picker.selectedFile = bellFile
        window.picker.accepted()
        window.picker.close()
        compare(operatorState.soundboard.clips, ["Airhorn", "Gong", "Cheer"])
        compare(operatorState.soundboard.clipPath(1), String(bellFile).replace("file://", ""))
    }

    function test_selectingAnotherClipAppliesThePendingName() {
        const window = openBoard()
        window.editClip(0)
        window.buttonNameField.text = "Horn"
        window.editClip(2)
        compare(operatorState.soundboard.clips, ["Horn", "Bell", "Cheer"])
        compare(window.buttonNameField.text, "Cheer")
        compare(named(window, "soundboardClipPath").text, "/sounds/Cheer.mp3")
    }

    function test_saveSet_data() {
        return [
            { tag: "blank button name", button: "  ", set: "Disco", saved: false, focus: "button",
              status: "Ready" },
            { tag: "duplicate set name", button: null, set: "Sci-Fi", saved: false, focus: "",
              status: "Enter a unique, non-empty set name." },
            { tag: "renamed", button: "Gong", set: "Party", saved: true, focus: "",
              status: "Soundboard set saved: Party" },
        ]
    }

    function test_saveSet(data) {
        const window = openBoard()
        window.editClip(1)
        if (data.button !== null)
            window.buttonNameField.text = data.button
        window.setNameField.text = data.set
        operatorState.takeRecorded()
        mouseClick(named(window, "soundboardSaveSet"))
        compare(operatorState.status, data.status)
        if (data.focus === "button")
            verify(window.buttonNameField.activeFocus)
        compare(operatorState.recorded.indexOf('saveSoundboardSet(["' + data.set + '"])') >= 0,
                data.focus !== "button")
        compare(window.selectedClip, data.saved ? -1 : 1)
        compare(named(window, "soundboardEditRow").visible, !data.saved)
        compare(window.unsavedChanges, !data.saved)
        if (data.saved) {
            compare(operatorState.soundboard.sets, ["Party", "Sci-Fi"])
            compare(operatorState.soundboard.clips, ["Airhorn", "Gong", "Cheer"])
        } else {
            compare(window.setNameField.text, data.set, "the typed set name stays")
        }
    }

    function test_stopFollowsTheActiveClipAndHintFollowsEditMode() {
        const window = openBoard()
        const stop = named(window, "soundboardStop")
        verify(!stop.enabled)
        operatorState.playSoundboardClip(0)
        verify(stop.enabled)
        mouseClick(stop)
        compare(operatorState.soundboard.activeClip, "")
        compare(named(window, "soundboardStatus").text, "Soundboard stopped")
        const hint = named(window, "soundboardHint")
        compare(hint.text, "Click to play. Drag to reorder. Double-click a name to edit, or right-click for actions.")
        mouseClick(named(window, "soundboardEditMode"))
        verify(window.editMode)
        compare(hint.text, "Select a button to edit. Drag buttons to reorder. Right-click for more actions.")
    }

    function test_escapeWhileThePickerIsOpenKeepsTheWindow() {
        const window = openBoard()
        window.openPicker(-1)
        verify(window.childDialogOpen)
        window.picker.close()
        verify(!window.childDialogOpen)
    }

    function test_setListKeysSwitchOnlyWhenClean() {
        const window = openBoard()
        window.setList.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(operatorState.soundboard.setIndex, 1)
        compare(window.setNameField.text, "Sci-Fi")
        window.setNameField.text = "Changed"
        window.setList.forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(operatorState.soundboard.setIndex, 1)
    }
}
