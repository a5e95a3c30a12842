// One login of the management dialog's list: the name, bold on the current
// row, and whether a PIN is stored.
import QtQuick
import KoloQtQuick

HoverRow {
    id: row

    required property var modelData
    required property int index
    required property ListView list

    readonly property bool isCurrent: list.currentIndex === index

    signal chosen(int index, string key)

    objectName: "remoteSingerLoginRow" + index
    width: list.width
    height: Math.max(54, textColumn.implicitHeight + 13)
    radius: 5
    evenColor: operatorState.raisedColor
    oddColor: operatorState.surfaceColor
    rowIndex: index
    selected: isCurrent
    current: isCurrent

    Column {
        id: textColumn
        x: 10
        y: 7
        width: Math.max(1, row.width - 20)
        spacing: 2

        ThemeText {
            objectName: "loginName"
            width: parent.width
            text: row.modelData && row.modelData.name !== undefined ? String(row.modelData.name) : ""
            font.bold: row.isCurrent
            color: operatorState.textPrimaryColor
        }
        ThemeText {
            objectName: "loginCodeState"
            width: parent.width
            text: row.modelData && row.modelData.hasCode === true ? "Code set" : "Code not set"
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
            color: operatorState.textSecondaryColor
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: row.chosen(row.index, row.modelData && row.modelData.key !== undefined ? String(row.modelData.key) : "")
    }
}
