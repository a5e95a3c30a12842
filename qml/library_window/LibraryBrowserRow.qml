// One entry of the folder browser. Folders open on double-click and can be
// dragged onto the media targets; files only offer their containing folder.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

HoverRow {
    id: folderBrowserRow

    required property int index
    required property string fileName
    required property url fileUrl
    required property bool fileIsDir
    property var window: null
    property var browser: null
    readonly property string dragKind: "mediaFolder"
    readonly property url dragFolderUrl: fileUrl
    readonly property bool mediaFile: window.folderEntryIsMedia(fileName)
    readonly property bool dragging: rowDrag.active

    rowIndex: index
    selected: false
    current: false
    evenColor: operatorState.raisedColor
    oddColor: operatorState.surfaceColor
    hoverColor: operatorState.raisedColor
    height: Math.max(46, browserContent.implicitHeight + 8)
    radius: 6
    opacity: dragging ? 0.64 : 1

    RowLayout {
        id: browserContent
        z: 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 10
        anchors.rightMargin: 8
        spacing: 10

        ThemeText {
            text: folderBrowserRow.fileIsDir ? "\u25A3" : folderBrowserRow.mediaFile ? "\u266A" : "\u2022"
            color: folderBrowserRow.fileIsDir ? operatorState.textPrimaryColor
                 : folderBrowserRow.mediaFile ? operatorState.accentColor : operatorState.textSecondaryColor
            font.pixelSize: folderBrowserRow.fileIsDir ? 16 : 15
            horizontalAlignment: Text.AlignHCenter
            Layout.preferredWidth: 22
        }
        Column {
            Layout.fillWidth: true

            ThemeText {
                width: parent.width
                text: folderBrowserRow.fileName
                color: folderBrowserRow.window.fileItemColor
                font.bold: folderBrowserRow.fileIsDir
            }
            ThemeText {
                readonly property string hint: folderBrowserRow.fileIsDir ? "Drag to targets or double-click to open"
                                             : folderBrowserRow.mediaFile ? "Media file" : ""
                width: parent.width
                visible: hint !== ""
                text: hint
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
            }
        }
        OperatorButton {
            objectName: "folderBrowserRowAdd"
            commandText: "Add"
            commandIcon: "+"
            commandLabelMode: "icon"
            borderless: true
            helpText: folderBrowserRow.fileIsDir ? "Add this folder as a media target"
                                                 : "Add the containing folder as a media target"
            Layout.preferredWidth: 34
            Layout.preferredHeight: 30
            onClicked: folderBrowserRow.window.library.addMediaFolderSource(
                String(folderBrowserRow.fileIsDir ? folderBrowserRow.fileUrl : folderBrowserRow.browser.folder))
        }
    }

    // The row stays put; this point follows the pointer and carries the drag
    // to the targets' drop area.
    Item {
        id: dragPoint
        x: rowDrag.active ? rowDrag.centroid.position.x + rowMouse.x : folderBrowserRow.width / 2
        y: rowDrag.active ? rowDrag.centroid.position.y : folderBrowserRow.height / 2
        width: 1
        height: 1
        Drag.source: folderBrowserRow
        Drag.keys: ["kolo/media-folder"]
        Drag.supportedActions: Qt.CopyAction
        Drag.dragType: Drag.Internal
    }

    MouseArea {
        id: rowMouse
        z: 1
        anchors.fill: parent
        anchors.rightMargin: 42
        acceptedButtons: Qt.LeftButton
        onDoubleClicked: {
            if (folderBrowserRow.fileIsDir)
                folderBrowserRow.browser.openFolder(folderBrowserRow.fileUrl)
        }

        DragHandler {
            id: rowDrag
            target: null
            enabled: folderBrowserRow.fileIsDir
            acceptedButtons: Qt.LeftButton
            onActiveChanged: {
                if (active) {
                    dragPoint.Drag.active = true
                } else {
                    dragPoint.Drag.drop()
                    dragPoint.Drag.active = false
                }
            }
        }
    }
}
