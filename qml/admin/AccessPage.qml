// The owner password form. Texts go to the operator state as typed; it
// checks them and reports in its status line.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

ColumnLayout {
    id: page

    required property var panel
    readonly property alias newPassword: newPassword
    readonly property alias confirmPassword: confirmPassword
    readonly property alias clearPassword: clearPassword

    function submitNewPassword() {
        operatorState.setAuditAdminPassword(newPassword.text, confirmPassword.text)
    }

    spacing: 14

    Rectangle {
        objectName: "ownerPasswordCard"
        color: operatorState.surfaceColor
        radius: 7
        enabled: page.panel.unlocked
        opacity: enabled ? 1 : 0.48
        Layout.fillWidth: true
        Layout.preferredHeight: 224

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 9

            ThemeText {
                text: "Owner password"
                color: operatorState.textPrimaryColor
                font.bold: true
                font.pixelSize: page.panel.adminHeadingFontSize
            }
            RowLayout {
                spacing: 8
                Layout.fillWidth: true

                OperatorTextField {
                    id: newPassword
                    objectName: "newPassword"
                    placeholderText: "New password"
                    helpText: "New owner password"
                    echoMode: TextInput.Password
                    passwordMaskDelay: 600
                    activeFocusOnTab: true
                    font.pixelSize: page.panel.adminControlFontSize
                    Layout.fillWidth: true
                }
                OperatorTextField {
                    id: confirmPassword
                    objectName: "confirmPassword"
                    placeholderText: "Confirm password"
                    helpText: "Confirm new owner password"
                    echoMode: TextInput.Password
                    passwordMaskDelay: 600
                    activeFocusOnTab: true
                    font.pixelSize: page.panel.adminControlFontSize
                    Layout.fillWidth: true
                    onAccepted: page.submitNewPassword()
                }
                OperatorButton {
                    objectName: "setOwnerPassword"
                    text: "Set"
                    Accessible.name: "Set owner password"
                    font.pixelSize: page.panel.adminControlFontSize
                    enabled: page.panel.unlocked
                    Layout.preferredWidth: 86
                    onClicked: page.submitNewPassword()
                }
            }
            RowLayout {
                spacing: 8
                Layout.fillWidth: true

                OperatorTextField {
                    id: clearPassword
                    objectName: "clearPassword"
                    readonly property bool passwordSet: operatorState.auditAdminPasswordSet === true
                    placeholderText: passwordSet ? "Current password" : "No password set"
                    helpText: passwordSet ? "Current owner password" : "Owner password"
                    echoMode: TextInput.Password
                    passwordMaskDelay: 600
                    activeFocusOnTab: true
                    enabled: passwordSet
                    font.pixelSize: page.panel.adminControlFontSize
                    Layout.fillWidth: true
                }
                OperatorButton {
                    objectName: "clearOwnerPassword"
                    text: "Clear"
                    Accessible.name: "Clear owner password"
                    font.pixelSize: page.panel.adminControlFontSize
                    enabled: page.panel.unlocked
                    Layout.preferredWidth: 92
                    onClicked: operatorState.clearAuditAdminPassword(clearPassword.text)
                }
            }
            Item { Layout.fillHeight: true }
        }
    }
    Item { Layout.fillHeight: true }
}
