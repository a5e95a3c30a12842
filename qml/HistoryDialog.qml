// The performances of this event, newest first: replay or re-add one for
// the selected singer, reveal its file, export the list.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick
import "admin/ReportRules.js" as ReportRules
import "components/AccessibleListKeys.js" as AccessibleListKeys

OperatorDialogWindow {
    id: historyWindow

    property int selectedIndex: -1
    property var selectedEntry: null
    property bool pdfTwoColumns: true
    property bool pdfLandscape: true
    readonly property var rows: operatorState.historyRows || []
    readonly property bool hasRows: rows.length > 0
    readonly property int captionSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
    readonly property int rowTextSize: KoloThemeLibrary.scaledPixelSize(13, "small")

    function selectRow(index) {
        selectedIndex = index
        selectedEntry = index >= 0 && index < rows.length ? rows[index] : null
    }

    function replay(index) {
        selectRow(index)
        operatorState.replayHistoryEntry(index, operatorState.selectedSingerIndex)
    }

    objectName: "historyDialog"
    title: "Kolo History"
    height: 660
    minimumHeight: 480
    maximumAutoWidth: higDataDialogWidth(90 + 170 + 220 + 30)
    color: operatorState.canvasColor
    visible: operatorState.historyDialogVisible === true
    childDialogOpen: historyExportMenu.visible || pdfOptions.visible

    onVisibleChanged: {
        if (visible)
            return
        historyExportMenu.close()
        pdfOptions.reject()
    }
    onDismissRequested: {
        if (pdfOptions.visible)
            pdfOptions.reject()
        else if (historyExportMenu.visible)
            historyExportMenu.close()
        else
            operatorState.hideHistoryDialog()
    }

    Connections {
        target: operatorState
        function onHistoryRowsChanged() {
            historyWindow.selectRow(ReportRules.keptHistorySelection(historyWindow.rows, historyWindow.selectedIndex,
                                                                     historyWindow.selectedEntry))
        }
    }

    FileDialog {
        id: textExportDialog
        objectName: "historyTextExportDialog"
        title: "Export History as Text"
        fileMode: FileDialog.SaveFile
        nameFilters: ["Text files (*.txt)"]
        onAccepted: operatorState.exportHistoryText(selectedFile.toString())
    }
    FileDialog {
        id: csvExportDialog
        objectName: "historyCsvExportDialog"
        title: "Export History as CSV"
        fileMode: FileDialog.SaveFile
        nameFilters: ["CSV files (*.csv)"]
        onAccepted: operatorState.exportHistoryCsv(selectedFile.toString())
    }
    FileDialog {
        id: pdfExportDialog
        objectName: "historyPdfExportDialog"
        title: "Export History as PDF"
        fileMode: FileDialog.SaveFile
        nameFilters: ["PDF files (*.pdf)"]
        onAccepted: operatorState.exportHistoryPdf(selectedFile.toString(), historyWindow.pdfTwoColumns,
                                                   historyWindow.pdfLandscape)
    }

    OperatorConfirmationDialog {
        id: pdfOptions
        objectName: "historyPdfOptions"
        title: "PDF Export Options"
        standardButtons: Dialog.Ok | Dialog.Cancel
        initialFocusItem: twoColumnChoice
        onAccepted: pdfExportDialog.open()

        ColumnLayout {
            spacing: 12

            OperatorCheckBox {
                id: twoColumnChoice
                objectName: "historyTwoColumnPdf"
                text: "Two-column PDF"
                checked: historyWindow.pdfTwoColumns
                onToggled: historyWindow.pdfTwoColumns = checked
            }
            OperatorCheckBox {
                objectName: "historyLandscapePdf"
                text: "Landscape PDF"
                checked: historyWindow.pdfLandscape
                onToggled: historyWindow.pdfLandscape = checked
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: historyWindow.dialogMargin
        spacing: 10

        DialogHeader {
            title: "History"
            Layout.fillWidth: true
            onCloseRequested: operatorState.hideHistoryDialog()

            OperatorButton {
                id: exportButton
                objectName: "historyExportButton"
                text: "Export ▾"
                enabled: historyWindow.hasRows
                onClicked: historyExportMenu.popup(exportButton, 0, exportButton.height)

                OperatorMenu {
                    id: historyExportMenu
                    objectName: "historyExportMenu"

                    OperatorMenuItem {
                        text: "Text…"
                        enabled: historyWindow.hasRows
                        onTriggered: textExportDialog.open()
                    }
                    OperatorMenuItem {
                        text: "CSV…"
                        enabled: historyWindow.hasRows
                        onTriggered: csvExportDialog.open()
                    }
                    OperatorMenuItem {
                        objectName: "historyPdfExportItem"
                        text: "PDF…"
                        enabled: historyWindow.hasRows
                        onTriggered: pdfOptions.open()
                    }
                }
            }
        }

        ThemeText {
            objectName: "historyCount"
            text: historyWindow.rows.length + " performances"
            color: operatorState.textSecondaryColor
            font.pixelSize: historyWindow.captionSize
        }

        Rectangle {
            color: operatorState.surfaceColor
            border.width: 0
            Layout.fillWidth: true
            Layout.preferredHeight: 34

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 10

                Repeater {
                    model: [["Played", 90], ["Singer", 170], ["Title", -1]]
                    delegate: ThemeText {
                        required property var modelData
                        text: modelData[0]
                        font.bold: true
                        color: operatorState.textSecondaryColor
                        font.pixelSize: historyWindow.captionSize
                        Layout.preferredWidth: modelData[1]
                        Layout.fillWidth: modelData[1] < 0
                    }
                }
            }
        }

        ListView {
            id: historyList
            objectName: "historyPolishList"
            model: historyWindow.rows
            currentIndex: historyWindow.selectedIndex
            spacing: 2
            clip: true
            activeFocusOnTab: true
            cacheBuffer: Math.max(240, 2 * height)
            ScrollBar.vertical: ScrollBar {}
            Layout.fillWidth: true
            Layout.fillHeight: true
            Keys.onPressed: function(event) {
                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && historyList.currentIndex >= 0) {
                    historyWindow.replay(historyList.currentIndex)
                    event.accepted = true
                    return
                }
                AccessibleListKeys.handleNavigation(historyList, event, {
                    select: function(target) { historyWindow.selectRow(target) }
                })
            }

            delegate: HoverRow {
                id: historyRow
                required property var modelData
                required property int index
                readonly property string artist: modelData && modelData.artist ? String(modelData.artist) : ""
                objectName: "historyRow"
                width: ListView.view.width
                height: Math.max(42, historyCells.implicitHeight + 8)
                rowIndex: index
                evenColor: operatorState.raisedColor
                oddColor: operatorState.surfaceColor
                current: ListView.isCurrentItem
                selected: index === historyWindow.selectedIndex

                RowLayout {
                    id: historyCells
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 10

                    ThemeText {
                        objectName: "historyPlayed"
                        text: historyRow.modelData.played !== undefined ? String(historyRow.modelData.played) : ""
                        color: operatorState.textSecondaryColor
                        font.pixelSize: historyWindow.captionSize
                        Layout.preferredWidth: 90
                    }
                    ThemeText {
                        objectName: "historySinger"
                        text: historyRow.modelData.singer !== undefined ? String(historyRow.modelData.singer) : ""
                        font.bold: true
                        color: operatorState.textPrimaryColor
                        font.pixelSize: historyWindow.rowTextSize
                        Layout.preferredWidth: 170
                    }
                    ColumnLayout {
                        spacing: 0
                        Layout.fillWidth: true

                        ThemeText {
                            objectName: "historyTitle"
                            text: historyRow.modelData.title !== undefined ? String(historyRow.modelData.title) : ""
                            font.bold: true
                            color: operatorState.textPrimaryColor
                            font.pixelSize: historyWindow.rowTextSize
                            Layout.fillWidth: true
                        }
                        ThemeText {
                            objectName: "historyArtist"
                            text: historyRow.artist !== "" ? historyRow.artist : "Unknown"
                            color: operatorState.textSecondaryColor
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                            Layout.fillWidth: true
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: historyWindow.selectRow(historyRow.index)
                    onDoubleClicked: historyWindow.replay(historyRow.index)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true

            OperatorButton {
                objectName: "historyReplay"
                text: "Replay"
                enabled: historyWindow.selectedIndex >= 0 && operatorState.selectedSingerIndex >= 0
                Layout.preferredWidth: 92
                onClicked: operatorState.replayHistoryEntry(historyWindow.selectedIndex, operatorState.selectedSingerIndex)
            }
            OperatorButton {
                objectName: "historyReAdd"
                text: "Re-add"
                enabled: historyWindow.selectedIndex >= 0 && operatorState.selectedSingerIndex >= 0
                Layout.preferredWidth: 92
                onClicked: operatorState.reAddHistoryEntry(historyWindow.selectedIndex, operatorState.selectedSingerIndex)
            }
            OperatorButton {
                objectName: "historyReveal"
                text: "Reveal"
                enabled: historyWindow.selectedIndex >= 0
                Layout.preferredWidth: 92
                onClicked: operatorState.revealHistoryEntry(historyWindow.selectedIndex)
            }
            Item { Layout.fillWidth: true }
            ThemeText {
                objectName: "historyStatus"
                text: operatorState.status || ""
                color: operatorState.themeTextColor("#7f8b9c")
                font.pixelSize: historyWindow.captionSize
                Layout.maximumWidth: 360
            }
        }
    }
}
