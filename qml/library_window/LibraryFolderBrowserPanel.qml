// A live browser over the disk. It starts at the primary media folder until
// the operator navigates; folders are added by button or dragged to targets.
import QtQuick
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import KoloQtQuick
import "LibraryRules.js" as LibraryRules

Rectangle {
    id: panel

    property var window: null
    readonly property var library: window.library
    // The browser's own address of its folder; navigation replaces the start
    // rule for the life of the window.
    property url folder: window.mediaBrowserStartFolder()
    readonly property string parentFolder: LibraryRules.parentFolderUrl(folder)
    readonly property alias model: folderBrowserModel
    readonly property alias list: folderBrowserList
    // The model drops a start folder it cannot find as typed, before it has
    // seen our encoding: it gets the real one once it is complete.
    property bool modelComplete: false

    function openFolder(url) { folder = url }

    color: window.libraryPanelColor
    radius: 8
    Component.onCompleted: modelComplete = true

    FolderListModel {
        id: folderBrowserModel
        folder: panel.modelComplete ? LibraryRules.folderModelUrl(panel.folder) : "file:///"
        showDirs: true
        showFiles: true
        sortField: FolderListModel.Name
        sortReversed: false
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            OperatorButton {
                objectName: "folderBrowserUp"
                text: "Up"
                Accessible.name: "Open parent folder"
                enabled: panel.parentFolder !== ""
                Layout.preferredWidth: 58
                Layout.preferredHeight: 34
                onClicked: panel.openFolder(panel.parentFolder)
            }
            ThemeText {
                objectName: "folderBrowserPath"
                text: panel.window.mediaBrowserDisplayPath(panel.folder)
                color: panel.window.fileItemColor
                font.family: panel.window.monospaceFont
                Layout.fillWidth: true
            }
            OperatorButton {
                objectName: "folderBrowserAdd"
                commandText: "Add"
                commandIcon: "+"
                commandLabelMode: panel.library.commandLabelMode
                helpText: "Add this folder as a media target"
                Layout.preferredWidth: panel.library.commandLabelMode === "icon" ? 38 : 72
                Layout.preferredHeight: 34
                onClicked: panel.library.addMediaFolderSource(String(panel.folder))
            }
        }

        ListView {
            id: folderBrowserList
            objectName: "folderBrowserList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 3
            model: folderBrowserModel
            Accessible.name: "Live media folder browser"
            delegate: LibraryBrowserRow {
                window: panel.window
                browser: panel
                width: folderBrowserList.width
            }

            ThemeText {
                objectName: "folderBrowserEmptyText"
                anchors.centerIn: parent
                visible: folderBrowserList.count === 0
                text: "No visible files"
                color: operatorState.textSecondaryColor
            }
        }
    }
}
