// The operator window. For now it shows the operator state's status line and
// owns the quit confirmation; the console panels come with their features.
import QtQuick
import QtQuick.Controls
import QtQuick.Window

ApplicationWindow {
    id: root
    objectName: "operatorWindow"
    title: "Kolo Karaoke"
    width: 1280
    height: 800
    visible: true

    signal quitAccepted()

    function requestQuit() {
        quitConfirmation.open()
    }

    function bringKoloForward() {
        if (root.visibility === Window.Minimized)
            root.showNormal()
        root.raise()
        root.requestActivate()
    }

    Label {
        objectName: "operatorStatus"
        anchors.centerIn: parent
        textFormat: Text.PlainText
        text: operatorState ? operatorState.status : ""
    }

    Dialog {
        id: quitConfirmation
        objectName: "quitConfirmation"
        title: "Quit Kolo?"
        modal: true
        anchors.centerIn: parent
        standardButtons: Dialog.Yes | Dialog.No
        onAccepted: root.quitAccepted()

        Label {
            textFormat: Text.PlainText
            text: "The show is saved. Quit Kolo Karaoke now?"
        }
    }

    onClosing: function(close) {
        close.accepted = false
        root.requestQuit()
    }
}
