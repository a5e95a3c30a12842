// The reviewed chapter repair: only the frame the chapters page opens yet.
import QtQuick
import QtQuick.Controls

Dialog {
    required property QtObject document

    title: "Review Chapter Repair"
    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    standardButtons: Dialog.Close
    background: Surface { tone: "raised"; radius: 12 }
}
