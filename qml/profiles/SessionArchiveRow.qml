// One archived session: when it was saved, what it holds, who sang.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

HoverRow {
    id: archiveRow

    required property var modelData
    required property int index

    readonly property string countsText: (modelData.singers || 0) + " singers \u00B7 " + (modelData.queue || 0)
                                         + " queued \u00B7 " + (modelData.history || 0) + " history"
                                         + (modelData.hasCurrent === true ? " \u00B7 loaded song" : "")

    signal restoreRequested()

    objectName: "sessionArchiveRow" + index
    width: ListView.view ? ListView.view.width : 0
    height: Math.max(52, archiveContent.implicitHeight + 12)
    radius: 5
    rowIndex: index
    selected: ListView.isCurrentItem
    current: ListView.isCurrentItem
    evenColor: operatorState.raisedColor
    oddColor: operatorState.surfaceColor
    Accessible.name: (modelData.date || "") + ". " + (modelData.singers || 0) + " singers. " + (modelData.queue || 0)
                     + " queued, " + (modelData.history || 0) + " history. " + (modelData.preview || "")
    ToolTip.visible: rowHovered
    ToolTip.text: modelData.preview ? modelData.preview : "No singers"

    ColumnLayout {
        id: archiveContent
        objectName: "archiveContent"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 6
        spacing: 2

        ThemeText {
            objectName: "archiveDate"
            Layout.fillWidth: true
            text: archiveRow.modelData.date || ""
            font.bold: true
            color: operatorState.textPrimaryColor
        }
        ThemeText {
            objectName: "archiveCounts"
            Layout.fillWidth: true
            text: archiveRow.countsText
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            color: operatorState.textSecondaryColor
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: archiveRow.ListView.view.currentIndex = archiveRow.index
        onDoubleClicked: archiveRow.restoreRequested()
    }
}
