// The owner password window in front of Session History. It is hidden only
// through the operator state, which also locks the panel again.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import KoloQtQuick

Window {
    id: gate

    function submit() {
        if (operatorState.unlockAuditAdmin(adminGatePassword.text))
            adminGatePassword.text = ""
    }

    function bringForward() {
        gate.raise()
        gate.requestActivate()
        adminGatePassword.forceActiveFocus()
    }

    title: "Admin Password"
    flags: Qt.Dialog
    modality: Qt.ApplicationModal
    width: 420
    minimumWidth: 360
    minimumHeight: 170
    height: operatorState.auditAdminPasswordSet ? 186 : 206
    color: operatorState.canvasColor
    visible: shownByState

    // Follows the flag rather than visibleChanged, which a window reports
    // only once the platform has shown it.
    readonly property bool shownByState: operatorState.auditAdminGateVisible
    onShownByStateChanged: {
        if (!shownByState)
            return
        adminGatePassword.text = ""
        Qt.callLater(gate.bringForward)
    }
    onClosing: function(close) {
        close.accepted = false
        operatorState.hideAuditAdmin()
    }

    Shortcut {
        sequence: "Esc"
        context: Qt.ApplicationShortcut
        enabled: gate.visible
        onActivated: operatorState.hideAuditAdmin()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 18
        spacing: 12

        ThemeText {
            Layout.fillWidth: true
            text: "Admin password"
            font.bold: true
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(22, "body")
            color: operatorState.textPrimaryColor
        }
        ThemeText {
            Layout.fillWidth: true
            text: operatorState.auditAdminPasswordSet ? "Enter the owner password to open Session History."
                                                      : "No owner password is set. Press Go to open Session History."
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(15, "small")
            color: operatorState.textSecondaryColor
        }
        OperatorTextField {
            id: adminGatePassword
            objectName: "adminGatePassword"
            Layout.fillWidth: true
            echoMode: TextInput.Password
            passwordMaskDelay: 600
            placeholderText: operatorState.auditAdminPasswordSet ? "Password" : "Optional"
            helpText: "Admin password"
            activeFocusOnTab: true
            onAccepted: gate.submit()
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Item { Layout.fillWidth: true }
            OperatorButton {
                Layout.preferredWidth: 96
                text: "Cancel"
                Accessible.name: "Cancel admin password"
                onClicked: operatorState.hideAuditAdmin()
            }
            OperatorButton {
                Layout.preferredWidth: 84
                text: "Go"
                prominent: true
                Accessible.name: "Open Session History"
                onClicked: gate.submit()
            }
        }
    }
}
