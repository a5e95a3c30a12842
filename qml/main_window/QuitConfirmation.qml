// "Quit Kolo?": "No, Stay" is the default answer on every opening, and the
// keyboard moves between the two buttons only.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

OperatorConfirmationDialog {
    id: dialog

    property int focusedQuitButton: 0

    function focusQuitButton(index) {
        focusedQuitButton = index
        if (index === 1)
            yesQuitButton.forceActiveFocus()
        else
            noQuitButton.forceActiveFocus()
    }

    function focusDefaultQuitButton() { focusQuitButton(0) }

    // The buttons take these keys first: a focused button would otherwise
    // move along the whole focus chain on Tab.
    function handleKey(event) {
        if (event.key === Qt.Key_Escape)
            reject()
        else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
            focusQuitButton(focusedQuitButton === 0 ? 1 : 0)
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
            activateFocusedQuitButton()
        else
            return
        event.accepted = true
    }

    function activateFocusedQuitButton() {
        if (focusedQuitButton === 1)
            accept()
        else
            reject()
    }

    objectName: "quitConfirmation"
    title: "Quit Kolo?"
    width: Math.min(500, root.width - 64)
    initialFocusItem: noQuitButton
    onAboutToShow: focusedQuitButton = 0
    onOpened: Qt.callLater(dialog.focusDefaultQuitButton)

    background: ConfirmationFrame {}

    ColumnLayout {
        focus: true
        implicitWidth: 452
        spacing: 22

        Keys.onPressed: function(event) { dialog.handleKey(event) }

        ThemeText {
            Layout.fillWidth: true
            leftPadding: 24
            rightPadding: 24
            topPadding: 20
            text: "Save the current session and quit Kolo?"
            color: operatorState.textPrimaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(15, "small")
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 22
            spacing: 12

            OperatorButton {
                id: noQuitButton
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 42
                text: "No, Stay"
                activeFocusOnTab: true
                selected: dialog.focusedQuitButton === 0 || activeFocus
                onActiveFocusChanged: if (activeFocus) dialog.focusedQuitButton = 0
                onClicked: dialog.reject()
                Keys.onPressed: function(event) { dialog.handleKey(event) }
            }
            OperatorButton {
                id: yesQuitButton
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.preferredHeight: 42
                text: "Yes, Quit"
                destructive: true
                activeFocusOnTab: true
                selected: dialog.focusedQuitButton === 1 || activeFocus
                onActiveFocusChanged: if (activeFocus) dialog.focusedQuitButton = 1
                onClicked: dialog.accept()
                Keys.onPressed: function(event) { dialog.handleKey(event) }
            }
        }
    }
}
