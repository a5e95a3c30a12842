// Rebuild and exports of the whole library, and the indexed song count.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: toolsRow

    property var window: null
    readonly property var library: window.library
    readonly property bool iconMode: library.commandLabelMode === "icon"
    readonly property bool twoColumns: pdfTwoColumns.checked
    readonly property bool landscape: pdfLandscape.checked

    signal textExportRequested()
    signal csvExportRequested()
    signal pdfExportRequested()

    implicitHeight: 58
    radius: 8
    color: window.libraryPanelColor

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 12

        ThemeText {
            text: "Tools"
            font.bold: true
            color: operatorState.textPrimaryColor
            wrapMode: Text.NoWrap
            Layout.preferredWidth: 72
        }
        OperatorButton {
            objectName: "libraryRebuild"
            commandText: "Rebuild"
            commandIcon: "R"
            commandLabelMode: toolsRow.library.commandLabelMode
            helpText: "Rescan active media folders and rebuild the library."
            enabled: toolsRow.library.activeMediaFolderSourceCount > 0 && !toolsRow.library.indexing
            Layout.preferredWidth: toolsRow.iconMode ? 38 : 96
            onClicked: toolsRow.library.rebuildActiveMediaFolders(true)
        }
        Item { Layout.preferredWidth: 8 }
        OperatorButton {
            objectName: "libraryExportText"
            commandText: "Text"
            commandIcon: "T"
            commandLabelMode: toolsRow.library.commandLabelMode
            helpText: "Export library as text"
            enabled: toolsRow.library.songCount > 0
            Layout.preferredWidth: toolsRow.iconMode ? 38 : 72
            onClicked: toolsRow.textExportRequested()
        }
        OperatorButton {
            objectName: "libraryExportCsv"
            commandText: "CSV"
            commandIcon: "C"
            commandLabelMode: toolsRow.library.commandLabelMode
            helpText: "Export library as CSV"
            enabled: toolsRow.library.songCount > 0
            Layout.preferredWidth: toolsRow.iconMode ? 38 : 68
            onClicked: toolsRow.csvExportRequested()
        }
        OperatorButton {
            objectName: "libraryExportPdf"
            commandText: "PDF"
            commandIcon: "P"
            commandLabelMode: toolsRow.library.commandLabelMode
            helpText: "Export library as PDF"
            enabled: toolsRow.library.songCount > 0
            Layout.preferredWidth: toolsRow.iconMode ? 38 : 68
            onClicked: toolsRow.pdfExportRequested()
        }
        Item { Layout.preferredWidth: 8 }
        OperatorCheckBox {
            id: pdfTwoColumns
            objectName: "pdfTwoColumns"
            text: "2 columns"
            helpText: "Use two columns for PDF export"
            Layout.preferredWidth: 128
        }
        OperatorCheckBox {
            id: pdfLandscape
            objectName: "pdfLandscape"
            text: "Landscape"
            helpText: "Use landscape PDF export"
            Layout.preferredWidth: 124
        }
        Item { Layout.fillWidth: true }
        ThemeText {
            objectName: "librarySongCount"
            text: toolsRow.library.songCount + " indexed songs"
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            wrapMode: Text.NoWrap
        }
    }
}
