// The write confirmation: only the frame the main window opens yet.
import QtQuick
import QtQuick.Controls

Dialog {
    required property QtObject document
    property var review: ({})

    title: "Write Metadata"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    standardButtons: Dialog.Ok | Dialog.Cancel
    background: Surface { tone: "raised"; radius: 12 }
    onAccepted: document.confirmWriteMetadata()
    onRejected: {
        document.cancelWriteMetadata()
        document.cancelPending()
    }
}
