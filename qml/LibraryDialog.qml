// The "Kolo Library" window: search and queue songs, manage the media
// folders, rebuild and export. Library state is the controller's; the window
// keeps only its tab, the row selection and the song actions menu.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys
import "library_window/LibraryRules.js" as LibraryRules

OperatorDialogWindow {
    id: libraryWindow

    readonly property var library: operatorState.library
    // One conversion of the page per change, shared by the list and the rules.
    readonly property var libraryRows: library ? (library.rows || []) : []
    readonly property color libraryPanelColor: Qt.darker(operatorState.surfaceColor, 1.08)
    readonly property color fileItemColor: KoloThemeLibrary.fileItemColor || operatorState.textPrimaryColor
    readonly property string monospaceFont: KoloThemeLibrary.monospaceFont || "monospace"
    property string activeTab: "search"
    property int contextResultIndex: -1
    property bool resultContextVisible: false
    property string contextResultTitle: ""
    property var selectedRows: []
    property int selectionAnchor: -1
    readonly property var selectedRowMap: LibraryRules.makeRowSelectionMap(selectedRows)
    // The song each selected row held when it was chosen.
    property var selectedRowKeys: []

    readonly property alias searchField: searchRow.field
    readonly property alias resultsList: libraryResults

    title: "Kolo Library"
    height: 700
    maximumAutoHeight: 700
    minimumHeight: 520
    visible: library.dialogVisible
    color: operatorState.canvasColor
    childDialogOpen: resultContextVisible

    onSelectedRowsChanged: selectedRowKeys = LibraryRules.selectionKeys(selectedRows, libraryRows)
    onVisibleChanged: if (!visible) resultContextVisible = false
    onDismissRequested: {
        resultContextVisible = false
        library.hideDialog()
    }


    Connections {
        target: operatorState
        function onChanged() { libraryWindow.pruneSelection() }
    }

    function pruneSelection() {
        const kept = LibraryRules.prunedSelection(selectedRows, selectedRowKeys, libraryRows)
        if (kept.length !== selectedRows.length)
            selectedRows = kept
    }

    function formatBadgeColor(format) { return LibraryRules.formatBadgeColor(format, operatorState.sunkenSurfaceColor) }
    function preflightHasResult(preflight) { return LibraryRules.preflightHasResult(preflight) }
    function preflightGood(preflight) { return LibraryRules.preflightGood(preflight) }
    function preflightBad(preflight) { return LibraryRules.preflightBad(preflight) }
    function makeRowSelectionMap(rows) { return LibraryRules.makeRowSelectionMap(rows) }
    function mediaBrowserStartFolder() {
        return library.mediaFolder !== "" ? pathToFolderUrl(library.mediaFolder) : "file:///"
    }
    function pathToFolderUrl(path) { return LibraryRules.pathToFolderUrl(path) }
    function mediaBrowserDisplayPath(url) { return LibraryRules.mediaBrowserDisplayPath(url) }
    function folderEntryIsMedia(fileName) { return LibraryRules.folderEntryIsMedia(fileName) }

    function rowInPage(index) { return index >= 0 && index < libraryRows.length }

    function openSearchWithText(initialText) {
        activeTab = "search"
        library.showDialog()
        searchRow.field.text = initialText ? String(initialText) : ""
        searchRow.restartDelay()
        library.searchPage(searchRow.field.text, true)
        if (libraryRows.length > 0) {
            libraryResults.currentIndex = 0
            selectionAnchor = 0
            selectedRows = [0]
        } else {
            libraryResults.currentIndex = -1
            selectionAnchor = -1
            selectedRows = []
        }
        Qt.callLater(function() {
            libraryWindow.raise()
            libraryWindow.requestActivate()
            searchRow.field.forceActiveFocus()
            searchRow.field.cursorPosition = searchRow.field.text.length
        })
    }

    function queueContextResult(index) {
        if (index < 0)
            return
        if (selectedRows.length > 1 && selectedRows.indexOf(index) >= 0)
            library.queueResults(selectedRows, operatorState.selectedSingerIndex)
        else
            library.queueResult(index, operatorState.selectedSingerIndex)
    }

    function queueForNewSinger() {
        const name = resultMenu.singerName.trim()
        if (name === "" || contextResultIndex < 0)
            return
        if (!operatorState.addSinger(name)) {
            resultMenu.focusSingerName()
            return
        }
        queueContextResult(contextResultIndex)
        closeResultMenu()
        Qt.callLater(function() {
            libraryWindow.raise()
            libraryWindow.requestActivate()
            libraryResults.forceActiveFocus()
        })
    }

    function prepareContextIndex(index) {
        if (!rowInPage(index))
            return
        contextResultIndex = index
        libraryResults.currentIndex = index
        if (selectedRows.indexOf(index) < 0) {
            selectionAnchor = index
            selectedRows = [index]
        }
    }

    function openResultMenu(index, sourceItem, localX, localY) {
        prepareContextIndex(index)
        contextResultTitle = rowInPage(index) ? LibraryRules.text(libraryRows[index].title) : ""
        resultMenu.clearSingerName()
        resultContextVisible = true
    }

    function closeResultMenu() {
        if (!resultContextVisible)
            return false
        resultContextVisible = false
        libraryResults.forceActiveFocus()
        return true
    }

    function selectLibraryRow(index, extendSelection) {
        if (!rowInPage(index))
            return
        if (!extendSelection || selectionAnchor < 0) {
            selectionAnchor = index
            selectedRows = [index]
        } else {
            selectedRows = AccessibleListKeys.range(selectionAnchor, index)
        }
    }

    function toggleLibraryRow(index) {
        if (!rowInPage(index))
            return
        libraryResults.currentIndex = index
        selectionAnchor = index
        const copy = selectedRows.slice()
        const at = copy.indexOf(index)
        if (at >= 0)
            copy.splice(at, 1)
        else
            copy.push(index)
        selectedRows = copy
    }

    function selectLibraryPage() {
        const count = libraryRows.length
        selectedRows = count > 0 ? AccessibleListKeys.range(0, count - 1) : []
        if (count > 0) {
            selectionAnchor = 0
            libraryResults.currentIndex = 0
        }
    }

    function openKeyboardResultMenu() {
        const index = LibraryRules.keyboardMenuIndex(libraryResults.currentIndex, selectedRows)
        if (rowInPage(index))
            openResultMenu(index)
    }

    function clearSelectionForProvider() {
        libraryResults.currentIndex = -1
        selectionAnchor = -1
        selectedRows = []
    }

    function addDroppedMediaTargets(drop) {
        const source = drop.source
        if (source && LibraryRules.text(source.dragKind) === "mediaFolder") {
            library.addMediaFolderSource(LibraryRules.text(source.dragFolderUrl))
            drop.acceptProposedAction()
            return
        }
        const urls = LibraryRules.droppedLocalUrls(drop.hasUrls ? drop.urls : [])
        if (urls.length === 0)
            return
        for (let i = 0; i < urls.length; ++i)
            library.addMediaFolderSource(urls[i])
        drop.acceptProposedAction()
    }

    FolderDialog {
        id: libraryFolderDialog
        objectName: "libraryFolderDialog"
        title: "Choose Media Folder"
        onAccepted: libraryWindow.library.addMediaFolderSource(selectedFolder.toString())
    }
    FileDialog {
        id: textExportDialog
        objectName: "textExportDialog"
        title: "Export Text Library"
        fileMode: FileDialog.SaveFile
        nameFilters: ["Text files (*.txt)"]
        onAccepted: libraryWindow.library.exportText(selectedFile.toString())
    }
    FileDialog {
        id: csvExportDialog
        objectName: "csvExportDialog"
        title: "Export CSV Library"
        fileMode: FileDialog.SaveFile
        nameFilters: ["CSV files (*.csv)"]
        onAccepted: libraryWindow.library.exportCsv(selectedFile.toString())
    }
    FileDialog {
        id: pdfExportDialog
        objectName: "pdfExportDialog"
        title: "Export PDF Song List"
        fileMode: FileDialog.SaveFile
        nameFilters: ["PDF files (*.pdf)"]
        onAccepted: libraryWindow.library.exportPdf(selectedFile.toString(), toolsRow.twoColumns, toolsRow.landscape)
    }

    Rectangle {
        id: libraryContent
        objectName: "libraryContent"
        anchors.fill: parent
        color: operatorState.canvasColor

        MouseArea {
            objectName: "libraryMenuDismissLayer"
            anchors.fill: parent
            z: 199
            visible: libraryWindow.resultContextVisible
            enabled: visible
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: libraryWindow.closeResultMenu()
        }

        LibraryResultMenu {
            id: resultMenu
            window: libraryWindow
            z: 200
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: libraryWindow.dialogMargin
            spacing: 12

            DialogHeader {
                title: "Library"
                Layout.fillWidth: true
                onCloseRequested: libraryWindow.library.hideDialog()

                OperatorButton {
                    objectName: "librarySearchTab"
                    text: "Search"
                    tabStyle: true
                    width: 96
                    height: 34
                    selected: libraryWindow.activeTab === "search"
                    Accessible.name: "Search tab"
                    onClicked: {
                        libraryWindow.activeTab = "search"
                        searchRow.field.forceActiveFocus()
                    }
                }
                OperatorButton {
                    objectName: "libraryToolsTab"
                    text: "Tools"
                    tabStyle: true
                    width: 86
                    height: 34
                    selected: libraryWindow.activeTab === "tools"
                    Accessible.name: "Tools tab"
                    onClicked: {
                        libraryWindow.activeTab = "tools"
                        mediaFolderRow.field.forceActiveFocus()
                    }
                }
            }

            LibraryMediaFolderRow {
                id: mediaFolderRow
                window: libraryWindow
                visible: libraryWindow.activeTab === "tools"
                Layout.fillWidth: true
                onChooseFolderRequested: libraryFolderDialog.open()
            }

            LibrarySearchRow {
                id: searchRow
                window: libraryWindow
                visible: libraryWindow.activeTab === "search"
                Layout.fillWidth: true
            }

            LibraryFilterRow {
                window: libraryWindow
                searchText: searchRow.field.text
                visible: libraryWindow.activeTab === "search"
                Layout.fillWidth: true
            }

            SplitView {
                orientation: Qt.Horizontal
                visible: libraryWindow.activeTab === "search"
                Layout.fillWidth: true
                Layout.fillHeight: true

                LibraryResultsList {
                    id: libraryResults
                    window: libraryWindow
                    SplitView.preferredWidth: 560
                    SplitView.fillWidth: true
                    currentIndex: libraryWindow.selectedRows.length > 0
                        ? libraryWindow.selectedRows[libraryWindow.selectedRows.length - 1] : -1
                }
            }

            LibraryPagination {
                window: libraryWindow
                visible: libraryWindow.activeTab === "search"
                Layout.fillWidth: true
            }

            SplitView {
                objectName: "mediaFolderTools"
                orientation: Qt.Horizontal
                visible: libraryWindow.activeTab === "tools"
                Layout.fillWidth: true
                Layout.fillHeight: true

                LibraryMediaTargetsPanel {
                    window: libraryWindow
                    browserFolder: folderBrowser.folder
                    SplitView.preferredWidth: 360
                    SplitView.minimumWidth: 280
                }
                LibraryFolderBrowserPanel {
                    id: folderBrowser
                    window: libraryWindow
                    SplitView.fillWidth: true
                    SplitView.minimumWidth: 360
                }
            }

            LibraryToolsRow {
                id: toolsRow
                window: libraryWindow
                visible: libraryWindow.activeTab === "tools"
                Layout.fillWidth: true
                onTextExportRequested: textExportDialog.open()
                onCsvExportRequested: csvExportDialog.open()
                onPdfExportRequested: pdfExportDialog.open()
            }
        }
    }
}
