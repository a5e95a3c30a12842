// "Software Updates": a thin view over the update controller. Installing
// always goes through a confirmation naming the version captured on opening.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

Popup {
    id: review
    objectName: "updateReviewWindow"

    readonly property int dialogMargin: 20
    readonly property int dialogSpacing: 14

    signal settingsRequested()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(620, (parent ? parent.width : 0) - 40)
    height: Math.min(420, (parent ? parent.height : 0) - 40)
    padding: 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    visible: false

    background: Rectangle {
        radius: 10
        color: operatorState.canvasColor
    }

    Overlay.modal: Rectangle {
        color: "#99000000"
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: review.dialogMargin
        spacing: review.dialogSpacing
        Accessible.role: Accessible.Dialog
        Accessible.name: "Software Updates"

        ThemeText {
            Layout.fillWidth: true
            text: "Installed: " + operatorState.appVersion + "  \u2022  Channel: " + updates.channel
            color: operatorState.textPrimaryColor
        }
        ThemeText {
            Layout.fillWidth: true
            visible: updates.updateAvailable
            text: "Available: " + updates.availableVersion
            color: operatorState.textPrimaryColor
        }
        ThemeText {
            Layout.fillWidth: true
            text: updates.status
            color: operatorState.textSecondaryColor
            Accessible.name: text
        }
        ProgressBar {
            Layout.fillWidth: true
            visible: updates.busy
            from: 0
            to: 1
            value: updates.downloadProgress
            // The total size is unknown until the first bytes arrive.
            indeterminate: updates.downloadProgress === 0
        }
        ThemeText {
            Layout.fillWidth: true
            color: operatorState.textSecondaryColor
            text: updates.manualUpdateTest
                  ? "Manual mock test: click Check for Updates, then Download Update. The test stops at ready. Installation and restart are disabled."
                  : "Downloading does not close Kolo. Install and Restart requires your approval and a successful session save."
        }
        OperatorButton {
            id: primaryAction
            objectName: "updatePrimaryAction"

            readonly property string step: updates.installing ? "cancel"
                : updates.busy && updates.updateAvailable ? "downloading"
                : updates.busy ? "checking"
                : updates.downloadedPath !== "" && updates.installReady ? "install"
                : updates.downloadedPath !== "" ? "downloaded"
                : updates.updateAvailable ? "download"
                : "check"

            text: ({
                "cancel": "Cancel Update",
                "downloading": "Downloading\u2026",
                "checking": "Checking\u2026",
                "install": "Install and Restart\u2026",
                "downloaded": "Downloaded",
                "download": "Download Update",
                "check": "Check for Updates"
            })[step]
            enabled: step === "cancel" || step === "download" || step === "check"
                     || (step === "install" && updates.installationBlockReason === "")
            prominent: step !== "cancel"
            onClicked: {
                switch (step) {
                case "cancel":
                    updates.cancelInstallation()
                    break
                case "install":
                    installConfirmation.targetVersion = updates.availableVersion
                    installConfirmation.open()
                    break
                case "download":
                    updates.downloadUpdate()
                    break
                case "check":
                    updates.checkForUpdates()
                    break
                }
            }
        }
        ThemeText {
            Layout.fillWidth: true
            visible: updates.installReady && updates.installationBlockReason !== ""
            text: updates.installationBlockReason
            color: operatorState.textSecondaryColor
        }
        Item {
            Layout.fillHeight: true
        }
        RowLayout {
            Layout.fillWidth: true

            OperatorButton {
                text: "Update Settings\u2026"
                onClicked: review.settingsRequested()
            }
            Item {
                Layout.fillWidth: true
            }
            OperatorButton {
                text: "Close"
                onClicked: review.visible = false
            }
        }
    }

    Dialog {
        id: installConfirmation

        property string targetVersion: ""

        anchors.centerIn: parent
        modal: true
        width: 420
        title: "Install Kolo " + targetVersion + "?"
        standardButtons: Dialog.Ok | Dialog.Cancel

        onAboutToShow: standardButton(Dialog.Ok).text = "Install and Restart"

        // The version comes from the update feed: shown as plain text.
        header: Label {
            text: installConfirmation.title
            textFormat: Text.PlainText
            font.bold: true
            elide: Label.ElideRight
            padding: 12
        }
        onAccepted: updates.approveInstallAndRestart(targetVersion)

        ThemeText {
            width: 380
            text: "Kolo will save the session, close, install version " + installConfirmation.targetVersion
                  + ", and restart. Stop all playback and recording first."
        }
    }
}
