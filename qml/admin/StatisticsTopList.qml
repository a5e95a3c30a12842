// One ranking of the statistics dialog: names with their play counts.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "../components/AccessibleListKeys.js" as AccessibleListKeys

ColumnLayout {
    id: topListColumn

    required property string title
    required property var rows
    readonly property int captionSize: KoloThemeLibrary.scaledPixelSize(12, "caption")

    spacing: 5

    ThemeText {
        text: topListColumn.title
        font.bold: true
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(14, "small")
        color: operatorState.textPrimaryColor
    }
    Rectangle {
        color: operatorState.raisedColor
        border.width: 0
        Layout.fillWidth: true
        Layout.fillHeight: true

        ListView {
            id: topList
            objectName: "topList"
            anchors.fill: parent
            anchors.margins: 7
            model: topListColumn.rows || []
            spacing: 2
            clip: true
            activeFocusOnTab: true
            Keys.onPressed: function(event) { AccessibleListKeys.handleNavigation(topList, event) }

            delegate: RowLayout {
                required property var modelData
                objectName: "topListRow"
                width: ListView.view.width
                height: 27

                ThemeText {
                    objectName: "topListName"
                    text: modelData && modelData.name !== undefined ? String(modelData.name) : ""
                    color: operatorState.textPrimaryColor
                    font.pixelSize: topListColumn.captionSize
                    Layout.fillWidth: true
                }
                ThemeText {
                    text: modelData && modelData.count !== undefined ? String(modelData.count) : ""
                    font.bold: true
                    horizontalAlignment: Text.AlignRight
                    color: operatorState.textPrimaryColor
                    font.pixelSize: topListColumn.captionSize
                    Layout.preferredWidth: 34
                }
            }
        }
    }
}
