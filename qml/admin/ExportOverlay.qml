// The export of the selected session's report, drawn over the window. Its
// state lives on the window, where the self-checks read and set it.
import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick
import "SessionHistoryRules.js" as Rules

Rectangle {
    id: overlay

    required property var panel
    readonly property alias nameField: exportNameField
    readonly property alias folderPicker: exportFolderPicker

    objectName: "auditExportOverlay"
    visible: panel.exportDialogVisible
    color: panel.translucentColor(operatorState.canvasColor, 0.76)

    // Takes every click beside the card.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    FolderDialog {
        id: exportFolderPicker
        objectName: "exportFolderPicker"
        title: "Choose export folder"
        onAccepted: overlay.panel.exportFolderPath = overlay.panel.pathFromUrl(selectedFolder)
    }

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(overlay.width - 48, 620)
        height: 418
        radius: 8
        color: operatorState.surfaceColor
        border.width: 1
        border.color: operatorState.borderColor

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 18
            spacing: 14

            RowLayout {
                spacing: 10
                Layout.fillWidth: true

                ThemeText {
                    text: "Export Session Report"
                    color: operatorState.textPrimaryColor
                    font.bold: true
                    font.pixelSize: overlay.panel.adminHeaderFontSize
                    Layout.fillWidth: true
                }
                OperatorButton {
                    objectName: "auditExportClose"
                    text: "Close"
                    helpText: "Close export dialog"
                    font.pixelSize: overlay.panel.adminSmallFontSize
                    Layout.preferredWidth: 86
                    onClicked: overlay.panel.exportDialogVisible = false
                }
            }

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true

                ThemeText {
                    text: "Name"
                    font.bold: true
                    color: operatorState.textSecondaryColor
                    font.pixelSize: overlay.panel.adminTinyFontSize
                }
                OperatorTextField {
                    id: exportNameField
                    objectName: "exportNameField"
                    text: overlay.panel.exportFileName
                    placeholderText: "File name"
                    helpText: "Export file name"
                    activeFocusOnTab: true
                    font.pixelSize: overlay.panel.adminControlFontSize
                    Layout.fillWidth: true
                    Layout.preferredHeight: 42
                    onTextEdited: overlay.panel.exportFileName = text
                    onAccepted: overlay.panel.submitExportDialog()
                }
            }

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true

                ThemeText {
                    text: "Format"
                    font.bold: true
                    color: operatorState.textSecondaryColor
                    font.pixelSize: overlay.panel.adminTinyFontSize
                }
                RowLayout {
                    spacing: 8
                    Layout.fillWidth: true

                    Repeater {
                        model: overlay.panel.exportFormats
                        delegate: OperatorButton {
                            required property var modelData
                            objectName: "auditExportFormat_" + modelData.value
                            text: modelData.label
                            helpText: modelData.value === "auto" ? "Choose the smaller JSON or GCF report"
                                                                 : "Export as " + modelData.label
                            selected: overlay.panel.exportFormat === modelData.value
                            font.pixelSize: overlay.panel.adminSmallFontSize
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.preferredHeight: 38
                            onClicked: overlay.panel.exportFormat = modelData.value
                        }
                    }
                }
            }

            ColumnLayout {
                spacing: 6
                Layout.fillWidth: true

                ThemeText {
                    text: "Folder"
                    font.bold: true
                    color: operatorState.textSecondaryColor
                    font.pixelSize: overlay.panel.adminTinyFontSize
                }
                RowLayout {
                    spacing: 8
                    Layout.fillWidth: true

                    OperatorTextField {
                        objectName: "exportFolderField"
                        text: overlay.panel.exportFolderPath
                        placeholderText: "Folder"
                        helpText: "Export folder"
                        activeFocusOnTab: true
                        font.pixelSize: overlay.panel.adminControlFontSize
                        Layout.fillWidth: true
                        Layout.preferredHeight: 42
                        onTextEdited: overlay.panel.exportFolderPath = text
                    }
                    OperatorButton {
                        objectName: "auditExportBrowse"
                        text: "Browse"
                        helpText: "Choose export folder"
                        font.pixelSize: overlay.panel.adminSmallFontSize
                        Layout.preferredWidth: 104
                        Layout.preferredHeight: 42
                        // Each opening starts at the folder in the field.
                        onClicked: {
                            exportFolderPicker.currentFolder = overlay.panel.folderUrl(overlay.panel.exportFolderPath)
                            exportFolderPicker.open()
                        }
                    }
                }
            }

            Item { Layout.fillHeight: true }

            RowLayout {
                spacing: 8
                Layout.fillWidth: true

                ThemeText {
                    objectName: "auditExportPreview"
                    text: Rules.exportPreview(overlay.panel.exportFileName, overlay.panel.exportFormat)
                    color: operatorState.textSecondaryColor
                    font.pixelSize: overlay.panel.adminTinyFontSize
                    Layout.fillWidth: true
                }
                OperatorButton {
                    objectName: "auditExportCancel"
                    text: "Cancel"
                    font.pixelSize: overlay.panel.adminSmallFontSize
                    Layout.preferredWidth: 96
                    Layout.preferredHeight: 40
                    onClicked: overlay.panel.exportDialogVisible = false
                }
                OperatorButton {
                    objectName: "auditExportSubmit"
                    text: "Export"
                    prominent: true
                    font.pixelSize: overlay.panel.adminSmallFontSize
                    enabled: overlay.panel.exportFileName.trim() !== "" && overlay.panel.exportFolderPath.trim() !== ""
                    Layout.preferredWidth: 110
                    Layout.preferredHeight: 40
                    onClicked: overlay.panel.submitExportDialog()
                }
            }
        }
    }
}
