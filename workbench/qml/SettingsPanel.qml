// The settings dialog: only the frame the main window opens yet.
import QtQuick
import QtQuick.Controls

Dialog {
    required property QtObject document

    title: "Settings"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    standardButtons: Dialog.Close
    background: Surface { tone: "raised"; radius: 12 }
}
