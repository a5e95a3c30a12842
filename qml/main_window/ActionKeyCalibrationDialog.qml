// "Function Key?": shown while the operator state holds an action key it
// could not place; every answer goes back through the operator state.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

OperatorConfirmationDialog {
    id: dialog

    property string selectedFunctionKey: "F1"

    function assign() { operatorState.assignActionKeyAlias(selectedFunctionKey, rememberActionKey.checked) }
    // The picker takes Return first; it belongs to "Use Key" here.
    function handleKey(event) {
        if (event.key === Qt.Key_Escape)
            reject()
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter)
            assign()
        else
            return
        event.accepted = true
    }

    function focusPicker() { functionKeyPicker.forceActiveFocus() }

    title: "Function Key?"
    width: Math.min(480, root.width - 64)
    // Follows the flag without a binding the popup's own closing would break.
    readonly property bool shownByState: operatorState.actionKeyCalibrationVisible
    onShownByStateChanged: shownByState ? open() : close()
    Component.onCompleted: if (shownByState) open()
    background: ConfirmationFrame {}
    onAboutToShow: {
        selectedFunctionKey = "F1"
        functionKeyPicker.currentIndex = 0
        rememberActionKey.checked = true
    }
    onOpened: Qt.callLater(dialog.focusPicker)
    onRejected: operatorState.dismissActionKeyCalibration()

    ColumnLayout {
        focus: true
        implicitWidth: 432
        spacing: 14

        Keys.onPressed: function(event) { dialog.handleKey(event) }

        ThemeText {
            Layout.fillWidth: true
            leftPadding: 22
            rightPadding: 22
            topPadding: 20
            text: "Did you mean a function key?"
            font.bold: true
            color: operatorState.textPrimaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(16, "small")
        }
        ThemeText {
            Layout.fillWidth: true
            leftPadding: 22
            rightPadding: 22
            text: operatorState.actionKeyCalibrationLabel + " reached Kolo as "
                  + operatorState.actionKeyCalibrationSequence + "."
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            spacing: 10

            ThemeText {
                Layout.preferredWidth: 86
                text: "Treat it as"
                color: operatorState.textPrimaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
            }
            ComboBox {
                id: functionKeyPicker
                Layout.fillWidth: true
                model: operatorState.functionKeyCalibrationChoices
                onActivated: dialog.selectedFunctionKey = currentText
                onCurrentTextChanged: dialog.selectedFunctionKey = currentText
                Keys.onPressed: function(event) { if (!popup.visible) dialog.handleKey(event) }
            }
        }
        CheckBox {
            id: rememberActionKey
            Layout.leftMargin: 18
            Layout.rightMargin: 22
            text: "Remember this"
            checked: true
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            Layout.bottomMargin: 22
            spacing: 10

            OperatorButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Not Now"
                onClicked: dialog.reject()
            }
            OperatorButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Learn Row"
                onClicked: operatorState.startActionKeyLearning()
            }
            OperatorButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Use Key"
                selected: true
                onClicked: dialog.assign()
            }
        }
    }
}
