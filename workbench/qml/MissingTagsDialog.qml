// Which of the six common tags are blank: only the frame the card opens yet.
import QtQuick
import QtQuick.Controls

Dialog {
    required property QtObject document
    signal editRequested(string key)

    title: "Missing Tags"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    standardButtons: Dialog.Close
    background: Surface { tone: "raised"; radius: 12 }
}
