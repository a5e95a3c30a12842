// One problem of the media check: its name, the song, an optional detail,
// the affected file, and a button that opens the media file's folder.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

HoverRow {
    id: issueRow

    required property var modelData
    required property int index
    required property var list
    required property var library
    required property color fileItemColor

    readonly property string issue: String(modelData.issue || "")
    readonly property string songTitle: String(modelData.title || "")
    readonly property string artist: String(modelData.artist || "")
    readonly property string detail: String(modelData.detail || "")
    // CDG problems show the companion; the button still opens the media file's folder.
    readonly property string shownPath: issue.indexOf("CDG") >= 0 ? String(modelData.cdgPath || "")
                                                                   : String(modelData.mediaPath || "")

    objectName: "mediaPreflightRow" + index
    width: list.width
    height: Math.max(76, rowContent.implicitHeight + 18)
    radius: 6
    rowIndex: index
    current: list.currentIndex === index
    selected: current

    RowLayout {
        id: rowContent
        anchors.fill: parent
        anchors.margins: 9
        spacing: 10

        Rectangle {
            Layout.preferredWidth: 7
            Layout.fillHeight: true
            radius: 3
            color: "#e76f51"
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            ThemeText {
                objectName: "mediaPreflightIssue" + issueRow.index
                Layout.fillWidth: true
                text: issueRow.issue
                font.bold: true
                color: operatorState.themeTextColor("#ffb4a2")
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
            }
            ThemeText {
                objectName: "mediaPreflightSong" + issueRow.index
                Layout.fillWidth: true
                text: (issueRow.songTitle !== "" ? issueRow.songTitle : "Untitled")
                      + (issueRow.artist !== "" ? " - " + issueRow.artist : "")
                color: operatorState.textPrimaryColor
            }
            ThemeText {
                objectName: "mediaPreflightDetail" + issueRow.index
                Layout.fillWidth: true
                visible: issueRow.detail !== ""
                text: issueRow.detail
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "small")
            }
            ThemeText {
                objectName: "mediaPreflightPath" + issueRow.index
                Layout.fillWidth: true
                text: issueRow.shownPath
                color: issueRow.fileItemColor
                font.family: KoloThemeLibrary.monospaceFont
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
            }
        }

        OperatorButton {
            objectName: "mediaPreflightOpenFolder" + issueRow.index
            Layout.preferredWidth: 104
            text: "Open Folder"
            onClicked: issueRow.library.revealPreflightIssue(issueRow.index)
        }
    }
}
