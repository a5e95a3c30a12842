// How phones reach the request page and where the audience sees its QR
// code. Every value is the remote access object's; it checks and stores.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick

ColumnLayout {
    id: panel

    required property var access
    readonly property bool shared: (access.url || "") !== ""
    readonly property string qrSource: shared ? "image://kolo-qr/" + encodeURIComponent(access.url) : ""

    Layout.fillWidth: true
    spacing: 12

    component PanelText: ThemeText {
        Layout.fillWidth: true
        font.pixelSize: KoloThemeLibrary.labelPixelSize
        color: operatorState.textPrimaryColor
    }

    OperatorCheckBox {
        objectName: "remoteLanAccess"
        text: "Allow phones on local Wi-Fi"
        foregroundColor: operatorState.textPrimaryColor
        checked: panel.access.lanEnabled === true
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => panel.access.lanEnabled === true)
            panel.access.lanEnabled = wanted
        }
    }
    OperatorCheckBox {
        objectName: "remoteAdvertise"
        text: "Advertise a local name"
        foregroundColor: operatorState.textPrimaryColor
        checked: panel.access.advertise === true
        onToggled: {
            const wanted = checked
            checked = Qt.binding(() => panel.access.advertise === true)
            panel.access.advertise = wanted
        }
    }
    PanelText { text: "Local name (.local)" }
    OperatorTextField {
        objectName: "remoteLocalName"
        Layout.fillWidth: true
        placeholderText: "kolo"
        maximumLength: 69
        text: panel.access.name || ""
        // Rebinding shows the name as stored, or the old one when refused.
        onEditingFinished: {
            panel.access.name = text
            text = Qt.binding(() => panel.access.name || "")
        }
    }
    PanelText { objectName: "remoteAccessStatus"; text: panel.access.status || "" }
    PanelText { objectName: "remoteAccessUrl"; visible: panel.shared; text: panel.access.url || "" }

    PanelText { text: "Audience QR code" }
    OperatorComboBox {
        objectName: "audienceQrMode"
        Layout.fillWidth: true
        model: ["Off", "Between performances", "Always"]
        currentIndex: panel.access.qrMode || 0
        onActivated: index => panel.access.qrMode = index
    }
    PanelText { text: "QR corner" }
    OperatorComboBox {
        objectName: "audienceQrCorner"
        Layout.fillWidth: true
        model: ["Top left", "Top right", "Bottom left", "Bottom right"]
        currentIndex: panel.access.corner || 0
        onActivated: index => panel.access.corner = index
    }
    PanelText { text: "QR size" }
    OperatorSpinBox {
        objectName: "audienceQrSize"
        editable: true
        from: 128
        to: 480
        stepSize: 16
        value: panel.access.size || 128
        onValueModified: {
            const wanted = value
            value = Qt.binding(() => panel.access.size || 128)
            panel.access.size = wanted
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        OperatorButton {
            objectName: "saveRemoteQr"
            text: "Save QR / placard…"
            enabled: panel.shared
            onClicked: qrSaveDialog.open()
        }
        OperatorButton {
            objectName: "printRemoteQr"
            text: "Print QR…"
            enabled: panel.shared
            onClicked: {
                panel.access.refreshPrinters()
                printDialog.open()
            }
        }
        Item { Layout.fillWidth: true }
    }
    PanelText {
        objectName: "remoteExportStatus"
        visible: text !== ""
        text: panel.access.exportStatus || ""
    }

    FileDialog {
        id: qrSaveDialog
        objectName: "qrSaveDialog"
        title: "Save QR code or printable placard"
        fileMode: FileDialog.SaveFile
        nameFilters: ["Printable placard (*.pdf)", "QR image (*.png)"]
        defaultSuffix: selectedNameFilter.index === 1 ? "png" : "pdf"
        onAccepted: panel.access.saveQr(selectedFile)
    }

    Dialog {
        id: printDialog
        objectName: "remoteQrPrintDialog"
        parent: Overlay.overlay
        modal: true
        anchors.centerIn: parent
        width: Math.min(440, (panel.Window.window ? panel.Window.window.width : 480) - 40)
        title: "Print song request placard"
        standardButtons: Dialog.Cancel
        palette.windowText: operatorState.textPrimaryColor
        palette.buttonText: operatorState.textPrimaryColor
        background: Rectangle {
            radius: 8
            color: operatorState.surfaceColor
            border.color: operatorState.textSecondaryColor
        }

        ColumnLayout {
            width: parent.width
            spacing: 12
            PanelText { text: "Scan to request a song" }
            Image {
                objectName: "remoteQrPrintImage"
                Layout.preferredWidth: 180
                Layout.preferredHeight: 180
                Layout.alignment: Qt.AlignHCenter
                fillMode: Image.PreserveAspectFit
                smooth: false
                // Drawn only while shown: the address can change meanwhile.
                source: printDialog.visible ? panel.qrSource : ""
            }
            PanelText { text: panel.access.url || "" }
            OperatorComboBox {
                id: printer
                objectName: "remoteQrPrinter"
                Layout.fillWidth: true
                model: panel.access.printers || []
            }
            PanelText {
                visible: (panel.access.printers || []).length === 0
                text: "No printers available. Save a PDF placard to print later."
            }
            OperatorButton {
                objectName: "remoteQrPrintButton"
                text: "Print placard"
                enabled: (panel.access.printers || []).length > 0 && panel.shared
                onClicked: {
                    panel.access.printQr(printer.currentText)
                    printDialog.close()
                }
            }
        }
    }
}
