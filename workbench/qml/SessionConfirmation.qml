// The modal confirmation of a reviewed rename or batch write. It follows the
// session's confirmationPending; every way of closing it but the confirm
// button withdraws the request, so the next apply asks again.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Dialog {
    id: confirmation

    required property QtObject session
    property bool allowed: true
    property string question
    property string confirmText
    property string cancelName
    property string confirmName
    default property alias notes: notesColumn.data

    property bool confirming: false

    function follow() {
        if (session.confirmationPending && allowed)
            open()
        else if (!session.confirmationPending)
            close()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    padding: 20
    width: Math.min(560, (parent ? parent.width : 600) - 40)
    closePolicy: Popup.CloseOnEscape
    background: Surface { tone: "raised" }

    header: Label {
        text: confirmation.title
        textFormat: Text.PlainText
        color: Theme.text
        font.pixelSize: Theme.fontSize(20)
        font.weight: Font.DemiBold
        padding: 20
        bottomPadding: 8
        wrapMode: Text.Wrap
    }

    onClosed: {
        if (!confirming && session.confirmationPending)
            session.cancelConfirmation()
        confirming = false
    }

    Connections {
        target: confirmation.session
        function onChanged() { confirmation.follow() }
    }

    ColumnLayout {
        width: parent.width
        spacing: 16

        Label {
            Layout.fillWidth: true
            text: confirmation.question
            textFormat: Text.PlainText
            color: Theme.text
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            id: notesColumn
            Layout.fillWidth: true
            spacing: 16
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            ChromeButton {
                objectName: confirmation.cancelName
                text: "Cancel"
                onClicked: confirmation.close()
            }
            ChromeButton {
                objectName: confirmation.confirmName
                text: confirmation.confirmText
                primary: true
                onClicked: {
                    confirmation.confirming = true
                    confirmation.close()
                    confirmation.session.confirmApply()
                }
            }
        }
    }
}
