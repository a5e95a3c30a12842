// Stand-in until the song search lands: opens with a text and closes.
import QtQuick

FocusScope {
    id: overlay

    property string text: ""

    signal dismissed()

    function openWithText(initialText) {
        text = initialText || ""
        visible = true
        overlay.forceActiveFocus()
    }

    function close() {
        visible = false
        dismissed()
    }

    visible: false
}
