// Media targets: every media folder source with its active flag, and a drop
// box for folders from the browser or the desktop.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: panel

    property var window: null
    property url browserFolder
    readonly property var library: window.library
    readonly property bool dragOver: mediaSourceDropArea.containsDrag

    color: window.libraryPanelColor
    radius: 8

    DropArea {
        id: mediaSourceDropArea
        objectName: "mediaSourceDropArea"
        anchors.fill: parent
        onDropped: function(drop) { panel.window.addDroppedMediaTargets(drop) }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            ThemeText {
                text: "Media Targets"
                font.bold: true
                color: operatorState.textPrimaryColor
                Layout.fillWidth: true
            }
            OperatorButton {
                objectName: "libraryAddBrowserFolder"
                commandText: "Add"
                commandIcon: "+"
                commandLabelMode: panel.library.commandLabelMode
                helpText: "Add the current browser folder as a media target"
                Layout.preferredWidth: panel.library.commandLabelMode === "icon" ? 38 : 72
                Layout.preferredHeight: 32
                onClicked: panel.library.addMediaFolderSource(String(panel.browserFolder))
            }
        }

        Rectangle {
            id: mediaSourceDropBox
            objectName: "mediaSourceDropBox"
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            radius: 7
            color: panel.dragOver ? operatorState.selectionColor : operatorState.sunkenSurfaceColor
            border.width: 1
            border.color: panel.dragOver ? operatorState.accentColor : operatorState.borderColor

            Column {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 2

                ThemeText {
                    width: parent.width
                    text: panel.dragOver ? "Drop to add target" : "Drop folders here"
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    color: operatorState.surfaceTextColor(mediaSourceDropBox.color)
                }
                ThemeText {
                    width: parent.width
                    text: "Dropped folders are staged for the next rebuild."
                    opacity: 0.8
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                    horizontalAlignment: Text.AlignHCenter
                    color: operatorState.surfaceTextColor(mediaSourceDropBox.color)
                }
            }
        }

        ListView {
            id: mediaSourceList
            objectName: "mediaSourceList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: panel.library.mediaFolderSources
            Accessible.name: "Media folder targets"
            delegate: LibraryMediaTargetRow {
                window: panel.window
                width: mediaSourceList.width
            }

            ThemeText {
                objectName: "mediaSourceEmptyText"
                anchors.centerIn: parent
                visible: mediaSourceList.count === 0
                text: "No media targets"
                color: operatorState.textSecondaryColor
            }
        }
    }
}
