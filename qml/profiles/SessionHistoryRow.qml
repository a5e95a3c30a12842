// One performance of the current session in the window's history summary.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

HoverRow {
    id: historyRow

    required property var modelData
    required property int index

    signal opened()

    objectName: "sessionHistoryRow" + index
    width: ListView.view ? ListView.view.width : 0
    height: Math.max(58, textFitContent1.implicitHeight + 16)
    radius: 5
    rowIndex: index
    selected: ListView.isCurrentItem
    current: ListView.isCurrentItem
    evenColor: operatorState.raisedColor
    oddColor: operatorState.surfaceColor

    ColumnLayout {
        id: textFitContent1
        objectName: "textFitContent1"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        spacing: 2

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            ThemeText {
                Layout.preferredWidth: 84
                text: historyRow.modelData.played || ""
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                color: operatorState.textSecondaryColor
            }
            ThemeText {
                objectName: "historySinger"
                Layout.fillWidth: true
                text: historyRow.modelData.singer || ""
                font.bold: true
                color: operatorState.textPrimaryColor
            }
        }
        ThemeText {
            objectName: "historySong"
            Layout.fillWidth: true
            text: historyRow.modelData.artist ? historyRow.modelData.artist + " - " + (historyRow.modelData.title || "")
                                              : (historyRow.modelData.title || "")
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
            color: operatorState.textSecondaryColor
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: historyRow.ListView.view.currentIndex = historyRow.index
        onDoubleClicked: historyRow.opened()
    }
}
