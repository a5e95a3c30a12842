// The encrypted session window: sign-in, venues, uploads and, on the
// download device, enrolment and the stored sessions.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

ApplicationWindow {
    id: root

    required property QtObject vault
    property url recipientUrl: ""
    property string downloadSessionId: ""
    readonly property color textColor: "#f4f6f5"
    readonly property bool idle: !vault.busy

    width: 760
    height: 780
    minimumWidth: 700
    minimumHeight: 720
    visible: true
    color: "#202428"
    title: vault.sonmill ? "Sonmill \u2014 Encrypted Sessions" : "Kolo \u2014 Encrypted Session Upload"

    function selectedVenueId() {
        return venueBox.currentIndex >= 0 && venueBox.currentIndex < vault.venues.length
            ? vault.venues[venueBox.currentIndex].id : ""
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 14

        Label {
            text: "Encrypted Sessions"
            textFormat: Text.PlainText
            color: root.textColor
            font.pixelSize: 24
            font.bold: true
        }

        Label {
            objectName: "vaultDescription"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: root.textColor
            text: root.vault.sonmill
                ? "Download session history and recordings from " + root.vault.serviceHost + ". This Mac keeps the decryption key."
                : "Send session history and recordings to your Sonmill installation."
        }

        RowLayout {
            Layout.fillWidth: true
            TextField {
                id: emailField
                Layout.fillWidth: true
                enabled: root.idle
                placeholderText: "Kolo account email"
                Accessible.name: "Kolo account email"
            }
            Button {
                text: "Send Code"
                enabled: root.idle && emailField.text.length > 3
                onClicked: root.vault.requestCode(emailField.text)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            TextField {
                id: codeField
                Layout.fillWidth: true
                enabled: root.idle
                maximumLength: 6
                placeholderText: "Email code"
                Accessible.name: "Email sign-in code"
            }
            Button {
                text: "Sign In"
                enabled: root.idle && codeField.text.length === 6
                onClicked: {
                    root.vault.signIn(emailField.text, codeField.text)
                    codeField.text = ""
                }
            }
        }

        RowLayout {
            visible: root.vault.sonmill
            Button {
                text: "Enroll This Mac"
                enabled: root.idle
                onClicked: root.vault.enroll()
            }
            Button {
                text: "Public Recipient File"
                enabled: root.idle
                onClicked: root.vault.revealRecipient()
            }
            Button {
                text: "Refresh Sessions"
                enabled: root.idle
                onClicked: root.vault.refresh()
            }
        }

        Label {
            visible: root.vault.sonmill
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: root.textColor
            text: "Keep this Mac\u2019s Keychain key. Losing it means losing access to its encrypted sessions. Transfer the public recipient file to Kolo through a trusted channel."
        }

        RowLayout {
            Layout.fillWidth: true
            ComboBox {
                id: venueBox
                Layout.fillWidth: true
                enabled: root.idle
                model: root.vault.venues
                textRole: "name"
                valueRole: "id"
                Accessible.name: "Assigned venue"
            }
            Button {
                text: "Refresh Venues"
                enabled: root.idle
                onClicked: root.vault.refreshVenues()
            }
            TextField {
                id: dateField
                Layout.preferredWidth: 130
                enabled: root.idle
                placeholderText: "YYYY-MM-DD"
                text: Qt.formatDate(new Date(), "yyyy-MM-dd")
                Accessible.name: "Session date"
            }
        }

        RowLayout {
            Button {
                text: "Choose Recipient\u2026"
                enabled: root.idle
                onClicked: recipientDialog.open()
            }
            Button {
                text: "Upload History\u2026"
                enabled: root.idle && root.recipientUrl.toString() !== "" && root.selectedVenueId() !== ""
                onClicked: historyDialog.open()
            }
            Button {
                text: "Upload Recording\u2026"
                enabled: root.idle && root.recipientUrl.toString() !== "" && root.selectedVenueId() !== ""
                onClicked: recordingDialog.open()
            }
        }

        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: root.textColor
            text: "Uploads are limited to 512 MiB per session. History files and finalized .kolo recording folders are supported."
        }

        ListView {
            objectName: "vaultSessionList"
            visible: root.vault.sonmill
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 8
            model: root.vault.sessions
            delegate: RowLayout {
                required property var modelData
                width: ListView.view.width
                Label {
                    Layout.fillWidth: true
                    textFormat: Text.PlainText
                    color: root.textColor
                    elide: Text.ElideRight
                    text: (modelData.mock === true ? "Mock " : "") + modelData.kind + " \u00b7 " + modelData.session_date
                }
                Button {
                    text: "Download\u2026"
                    enabled: root.idle
                    onClicked: {
                        root.downloadSessionId = String(modelData.id)
                        downloadDialog.open()
                    }
                }
            }
        }

        Item {
            visible: !root.vault.sonmill
            Layout.fillHeight: true
        }

        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            visible: root.vault.busy
            running: root.vault.busy
        }

        Label {
            objectName: "vaultStatus"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            color: root.textColor
            text: root.vault.status
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    FileDialog {
        id: recipientDialog
        title: "Choose Sonmill Public Recipient File"
        nameFilters: ["Recipient (*.json)"]
        onAccepted: root.recipientUrl = selectedFile
    }

    FileDialog {
        id: historyDialog
        title: "Choose Exported Session History"
        nameFilters: ["Session history (*.json *.csv *.txt *.pdf)"]
        onAccepted: root.vault.upload(selectedFile, root.recipientUrl, "history", root.selectedVenueId(), dateField.text)
    }

    FolderDialog {
        id: recordingDialog
        title: "Choose Finalized .kolo Recording Folder"
        onAccepted: root.vault.upload(selectedFolder, root.recipientUrl, "recording", root.selectedVenueId(), dateField.text)
    }

    FolderDialog {
        id: downloadDialog
        title: "Choose Download Destination Folder"
        onAccepted: root.vault.download(root.downloadSessionId, selectedFolder)
    }
}
