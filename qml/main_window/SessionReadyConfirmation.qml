// "Confirm Tonight's Session": asked by the operator state, and closed when
// the session is confirmed elsewhere.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

OperatorConfirmationDialog {
    id: dialog

    objectName: "sessionReadyConfirmation"
    title: "Confirm Tonight's Session"
    width: Math.min(620, root.width - 64)
    initialFocusItem: confirmSessionButton
    onAccepted: operatorState.confirmSessionReady()

    Connections {
        target: operatorState
        function onChanged() {
            if (dialog.visible && operatorState.sessionReadyConfirmed)
                dialog.close()
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 22

        ThemeText {
            Layout.fillWidth: true
            text: "Before adding singers, queuing songs, or starting Background Music, confirm that the room and media are ready."
            color: operatorState.textPrimaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(16, "small")
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 14

            OperatorButton {
                Layout.preferredWidth: 130
                Layout.preferredHeight: 44
                text: "Not Yet"
                onClicked: dialog.reject()
            }
            OperatorButton {
                id: confirmSessionButton
                objectName: "confirmSessionReadyButton"
                Layout.preferredWidth: 150
                Layout.preferredHeight: 44
                text: "I Confirm"
                selected: true
                onClicked: dialog.accept()
            }
        }
    }
}
