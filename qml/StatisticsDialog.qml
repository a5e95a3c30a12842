// Performance statistics: counters, the year's calendar, rankings and the
// saved snapshots, with text, CSV and PDF exports. Nothing is held here but
// the two PDF choices.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys

OperatorDialogWindow {
    id: statisticsWindow

    property bool pdfTwoColumns: true
    property bool pdfLandscape: true
    readonly property bool hasPlays: operatorState.statisticsPlayCount > 0
    readonly property int captionSize: KoloThemeLibrary.scaledPixelSize(12, "caption")

    objectName: "statisticsDialog"
    title: "Kolo Statistics"
    height: 720
    minimumHeight: 560
    color: operatorState.canvasColor
    visible: operatorState.statisticsDialogVisible === true

    onDismissRequested: operatorState.hideStatisticsDialog()

    FileDialog {
        id: textExportDialog
        objectName: "statisticsTextExportDialog"
        title: "Export Statistics as Text"
        fileMode: FileDialog.SaveFile
        nameFilters: ["Text files (*.txt)"]
        onAccepted: operatorState.exportStatisticsText(selectedFile.toString())
    }
    FileDialog {
        id: csvExportDialog
        objectName: "statisticsCsvExportDialog"
        title: "Export Statistics as CSV"
        fileMode: FileDialog.SaveFile
        nameFilters: ["CSV files (*.csv)"]
        onAccepted: operatorState.exportStatisticsCsv(selectedFile.toString())
    }
    FileDialog {
        id: pdfExportDialog
        objectName: "statisticsPdfExportDialog"
        title: "Export Statistics as PDF"
        fileMode: FileDialog.SaveFile
        nameFilters: ["PDF files (*.pdf)"]
        onAccepted: operatorState.exportStatisticsPdf(selectedFile.toString(), statisticsWindow.pdfTwoColumns,
                                                      statisticsWindow.pdfLandscape)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: statisticsWindow.dialogMargin
        spacing: 10

        DialogHeader {
            title: "Statistics"
            Layout.fillWidth: true
            onCloseRequested: operatorState.hideStatisticsDialog()

            Repeater {
                model: [
                    { text: "TXT", help: "Export performance statistics as plain text.", dialog: textExportDialog },
                    { text: "CSV", help: "Export performance statistics as CSV.", dialog: csvExportDialog },
                    { text: "PDF", help: "Export performance statistics as PDF.", dialog: pdfExportDialog }
                ]
                delegate: OperatorButton {
                    required property var modelData
                    objectName: "statisticsExport" + modelData.text
                    text: modelData.text
                    helpText: modelData.help
                    enabled: statisticsWindow.hasPlays
                    Layout.preferredWidth: 58
                    onClicked: modelData.dialog.open()
                }
            }
        }

        RowLayout {
            spacing: 10
            Layout.fillWidth: true

            Repeater {
                model: [
                    { label: "Plays", value: operatorState.statisticsPlayCount },
                    { label: "Singers", value: operatorState.statisticsUniqueSingerCount },
                    { label: "Songs", value: operatorState.statisticsUniqueSongCount },
                    { label: "Artists", value: operatorState.statisticsUniqueArtistCount }
                ]
                delegate: Rectangle {
                    required property var modelData
                    objectName: "statisticsTile" + modelData.label
                    radius: 6
                    border.width: 0
                    color: operatorState.surfaceColor
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 76

                    Column {
                        anchors.centerIn: parent
                        spacing: 2

                        ThemeText {
                            objectName: "statisticsTileValue"
                            text: String(modelData.value || 0)
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(24, "title")
                            color: operatorState.textPrimaryColor
                            anchors.horizontalCenter: parent.horizontalCenter
                        }
                        ThemeText {
                            text: modelData.label
                            font.pixelSize: statisticsWindow.captionSize
                            color: operatorState.textSecondaryColor
                            anchors.horizontalCenter: parent.horizontalCenter
                        }
                    }
                }
            }
        }

        ActivityCalendar {
            objectName: "activityCalendar"
            calendar: operatorState.statisticsPerformanceCalendar || ({})
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: 12
            Layout.fillWidth: true
            Layout.fillHeight: true

            StatisticsTopList {
                objectName: "topSingers"
                title: "Top Singers"
                rows: operatorState.statisticsTopSingerRows || []
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
            }
            StatisticsTopList {
                objectName: "topSongs"
                title: "Top Songs"
                rows: operatorState.statisticsTopSongRows || []
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
            }
            StatisticsTopList {
                objectName: "topArtists"
                title: "Top Artists"
                rows: operatorState.statisticsTopArtistRows || []
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
            }
        }

        RowLayout {
            Layout.fillWidth: true

            ThemeText {
                text: "Snapshots"
                font.bold: true
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(15, "small")
                color: operatorState.textPrimaryColor
            }
            Item { Layout.fillWidth: true }
            OperatorCheckBox {
                objectName: "statisticsTwoColumnPdf"
                text: "Two-column PDF"
                checked: statisticsWindow.pdfTwoColumns
                onToggled: statisticsWindow.pdfTwoColumns = checked
            }
            OperatorCheckBox {
                objectName: "statisticsLandscapePdf"
                text: "Landscape PDF"
                checked: statisticsWindow.pdfLandscape
                onToggled: statisticsWindow.pdfLandscape = checked
            }
            OperatorButton {
                objectName: "statisticsCapture"
                text: "Capture"
                helpText: "Save a snapshot of the current performance statistics."
                enabled: statisticsWindow.hasPlays && operatorState.statisticsPersistenceEnabled === true
                Layout.preferredWidth: 86
                onClicked: operatorState.captureStatisticsSnapshotNow()
            }
            OperatorButton {
                objectName: "statisticsClearSnapshots"
                text: "Clear"
                helpText: "Clear saved statistics snapshots."
                enabled: (operatorState.statisticsSnapshotRows || []).length > 0
                Layout.preferredWidth: 72
                onClicked: operatorState.clearStatisticsSnapshots()
            }
        }

        Rectangle {
            color: operatorState.raisedColor
            border.width: 0
            Layout.fillWidth: true
            Layout.preferredHeight: 126

            ListView {
                id: snapshotList
                objectName: "snapshotList"
                anchors.fill: parent
                anchors.margins: 6
                model: operatorState.statisticsSnapshotRows || []
                spacing: 2
                clip: true
                activeFocusOnTab: true
                ScrollBar.vertical: ScrollBar {}
                Keys.onPressed: function(event) { AccessibleListKeys.handleNavigation(snapshotList, event) }

                delegate: RowLayout {
                    id: snapshotRow
                    required property var modelData
                    objectName: "snapshotRow"
                    width: ListView.view.width
                    height: 26

                    ThemeText {
                        objectName: "snapshotCreated"
                        text: modelData.created !== undefined ? String(modelData.created) : ""
                        color: operatorState.textPrimaryColor
                        font.pixelSize: statisticsWindow.captionSize
                        Layout.fillWidth: true
                    }
                    Repeater {
                        model: [["plays", 86], ["singers", 92], ["songs", 82], ["artists", 82]]
                        delegate: ThemeText {
                            required property var modelData
                            text: String(snapshotRow.modelData[modelData[0]] || 0) + " " + modelData[0]
                            color: operatorState.textSecondaryColor
                            font.pixelSize: statisticsWindow.captionSize
                            Layout.preferredWidth: modelData[1]
                        }
                    }
                }
            }
        }
    }
}
