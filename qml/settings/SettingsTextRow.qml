// A text setting, committed when editing finishes; rows that place things
// can nudge them with Shift and the keypad arrows.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsRow {
    id: row

    required property string currentText
    required property var commitText
    property var nudgeWithKeypad: null

    function handleKeypadNudge(event, text) {
        if (!nudgeWithKeypad)
            return
        if ((event.modifiers & ~Qt.KeypadModifier) !== Qt.ShiftModifier)
            return
        const keypad = (event.modifiers & Qt.KeypadModifier) !== 0
        const step = 10
        let dx = 0
        let dy = 0
        if (event.key === Qt.Key_4 || (keypad && event.key === Qt.Key_Left))
            dx = -step
        else if (event.key === Qt.Key_6 || (keypad && event.key === Qt.Key_Right))
            dx = step
        else if (event.key === Qt.Key_8 || (keypad && event.key === Qt.Key_Up))
            dy = -step
        else if (event.key === Qt.Key_2 || (keypad && event.key === Qt.Key_Down))
            dy = step
        else
            return
        commitText(text)
        nudgeWithKeypad(dx, dy)
        event.accepted = true
    }

    SettingsRowLabel {
        text: row.label
        matched: row.searchMatched
    }
    OperatorTextField {
        id: field
        objectName: row.objectName + "_field"
        Layout.fillWidth: true
        text: row.currentText
        selectByMouse: true
        helpText: row.label
        Keys.onPressed: event => row.handleKeypadNudge(event, field.text)
        onEditingFinished: {
            const typed = text
            text = Qt.binding(() => row.currentText)
            row.commitText(typed)
        }
    }
}
