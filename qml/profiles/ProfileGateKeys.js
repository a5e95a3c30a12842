// Keys the chooser's content sees after the focused control: the list moves
// by the shared list keys, the fields step the selection, Return chooses.
.pragma library
.import "../components/AccessibleListKeys.js" as AccessibleListKeys

const listKeys = [Qt.Key_Up, Qt.Key_Down, Qt.Key_Left, Qt.Key_Home, Qt.Key_End, Qt.Key_PageUp, Qt.Key_PageDown]

function handle(gate, event) {
    const list = gate.profileList
    const key = event.key
    if (key === Qt.Key_Escape) {
        event.accepted = true
        gate.activateGate()
        return
    }
    if (list.activeFocus) {
        if (key === Qt.Key_Return) {
            event.accepted = true
            gate.chooseProfile()
            return
        }
        if (key === Qt.Key_Right) {
            event.accepted = true
            if (gate.createProfileVisible)
                gate.newNameField.forceActiveFocus()
            else
                gate.passwordField.forceActiveFocus()
            return
        }
        // Unlike moveSelection, list navigation keeps a typed password.
        if (listKeys.indexOf(key) >= 0) {
            AccessibleListKeys.handleNavigation(list, event, { select: function(index) { list.currentIndex = index } })
            return
        }
    }
    if (key === Qt.Key_Left && !list.activeFocus) {
        event.accepted = true
        list.forceActiveFocus()
        return
    }
    if (key === Qt.Key_Up || key === Qt.Key_Down) {
        event.accepted = true
        gate.moveSelection(key === Qt.Key_Up ? -1 : 1)
        return
    }
    if ((key === Qt.Key_Return || key === Qt.Key_Enter) && (gate.gateContent.activeFocus || list.activeFocus)) {
        event.accepted = true
        gate.chooseProfile()
    }
}
