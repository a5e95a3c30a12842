// One event of the session log; singer and song cells carry the search marks
// over escaped text, so they are the only rich texts of the window.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: logRow

    required property var panel
    required property var modelData
    required property int index
    property bool active: false
    property var searchPattern: ({})
    readonly property string singer: field("singer")
    readonly property string title: field("title")
    readonly property string songLine: title !== "" ? title : field("action") !== "" ? field("action") : "—"
    readonly property string artistLine: field("artist")
        + (field("duration") !== "" ? " · " + field("duration") : "")

    function field(key) {
        const value = modelData ? modelData[key] : undefined
        return value === undefined || value === null ? "" : String(value)
    }

    objectName: "auditLogRow"
    height: Math.max(64, cells.implicitHeight + 8)
    radius: 5
    color: active ? searchPattern.fill : index % 2 === 0 ? panel.translucentColor(operatorState.raisedColor, 0.22)
                                                          : "transparent"
    border.width: active ? 1 : 0
    border.color: searchPattern.accent || "transparent"

    RowLayout {
        id: cells
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: logRow.panel.logColumnGap

        ThemeText {
            objectName: "logTime"
            text: logRow.field("when") !== "" ? logRow.field("when") : "—"
            color: operatorState.textSecondaryColor
            font.pixelSize: logRow.panel.adminSmallFontSize
            Layout.preferredWidth: logRow.panel.logTimeColumnWidth
            Layout.alignment: Qt.AlignVCenter
        }
        Item {
            Layout.preferredWidth: logRow.panel.logEventColumnWidth
            Layout.preferredHeight: eventPill.height
            Layout.alignment: Qt.AlignVCenter

            Rectangle {
                id: eventPill
                objectName: "logEventPill"
                width: Math.min(parent.width, eventText.implicitWidth + 24)
                height: Math.max(28, eventText.implicitHeight + 8)
                radius: 14
                color: logRow.panel.eventSurface(logRow.field("event"))

                ThemeText {
                    id: eventText
                    objectName: "logEvent"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 14
                    anchors.rightMargin: 10
                    text: logRow.field("event") !== "" ? logRow.field("event") : "Status"
                    color: logRow.panel.eventAccent(logRow.field("event"))
                    font.bold: true
                    font.pixelSize: logRow.panel.adminTinyFontSize
                }
            }
        }
        ThemeText {
            objectName: "logSinger"
            textFormat: Text.RichText
            text: logRow.panel.highlightedText(logRow.singer !== "" ? logRow.singer : "—")
            color: operatorState.textPrimaryColor
            font.bold: logRow.singer !== ""
            font.pixelSize: logRow.panel.adminSmallFontSize
            Layout.preferredWidth: logRow.panel.logSingerColumnWidth
            Layout.alignment: Qt.AlignVCenter
        }
        ColumnLayout {
            spacing: 2
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter

            ThemeText {
                objectName: "logSong"
                textFormat: Text.RichText
                text: logRow.panel.highlightedText(logRow.songLine)
                color: operatorState.textPrimaryColor
                font.bold: logRow.title !== ""
                font.pixelSize: logRow.panel.adminSmallFontSize
                Layout.fillWidth: true
            }
            ThemeText {
                objectName: "logArtist"
                textFormat: Text.RichText
                text: logRow.panel.highlightedText(logRow.artistLine)
                visible: logRow.artistLine !== ""
                color: operatorState.textSecondaryColor
                font.pixelSize: logRow.panel.adminTinyFontSize
                Layout.fillWidth: true
            }
        }
    }
}
