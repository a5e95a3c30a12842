// The primary media folder, the folder picker and the media preflight.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: folderRow

    property var window: null
    readonly property var library: window.library
    readonly property alias field: mediaFolderField
    readonly property bool issues: library.preflightIssueCount > 0

    signal chooseFolderRequested()

    implicitHeight: 62
    radius: 8
    color: window.libraryPanelColor

    RowLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10

        ThemeText {
            text: "Media Folder"
            font.bold: true
            color: operatorState.textPrimaryColor
            wrapMode: Text.NoWrap
            Layout.preferredWidth: 112
        }

        RowLayout {
            spacing: 10
            Layout.fillWidth: true
            Layout.preferredHeight: 40

            ThemeText {
                text: "\u25A3"
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(16, "small")
                horizontalAlignment: Text.AlignHCenter
                Layout.preferredWidth: 18
            }
            OperatorTextField {
                id: mediaFolderField
                objectName: "mediaFolderField"
                readOnly: true
                text: folderRow.library.mediaFolder
                placeholderText: "Choose a karaoke media folder"
                selectByMouse: true
                font.family: folderRow.window.monospaceFont
                Accessible.name: "Media folder"
                background: null
                Layout.fillWidth: true
                Layout.preferredHeight: 40
            }
        }

        OperatorButton {
            objectName: "libraryChooseFolder"
            text: "Choose Folder"
            helpText: "Choose a folder containing karaoke media."
            Accessible.name: "Choose media folder"
            Layout.preferredWidth: 116
            onClicked: folderRow.chooseFolderRequested()
        }

        OperatorButton {
            objectName: "libraryPreflightButton"
            commandText: folderRow.issues ? "Issues" : "Preflight"
            commandIcon: folderRow.issues ? "!" : "\u2713"
            commandLabelMode: folderRow.library.commandLabelMode
            helpText: folderRow.issues ? "Show media preflight issues" : "Run media preflight"
            enabled: folderRow.issues || (!folderRow.library.indexing && !folderRow.library.preflightInProgress
                                          && folderRow.library.songCount > 0)
            Layout.preferredWidth: folderRow.library.commandLabelMode === "icon" ? 38 : 96
            onClicked: {
                if (folderRow.issues)
                    folderRow.library.showPreflightIssues()
                else
                    folderRow.library.runPreflight()
            }
        }
    }
}
