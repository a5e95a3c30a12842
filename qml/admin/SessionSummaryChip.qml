// One figure of the selected session on a tinted tile with a side bar.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: chip

    property string label: ""
    property var value: "—"
    property string detail: ""
    property bool detailLarge: false
    property var pattern: ({ accent: operatorState.selectionColor, fill: operatorState.surfaceColor })
    property int bodyFontSize: KoloThemeLibrary.scaledPixelSize(18, "body")
    property int headingFontSize: KoloThemeLibrary.scaledPixelSize(20, "title")
    property int headerFontSize: KoloThemeLibrary.scaledPixelSize(21, "title")
    readonly property color accent: pattern && pattern.accent ? pattern.accent : operatorState.selectionColor
    readonly property color fill: pattern && pattern.fill ? pattern.fill : operatorState.surfaceColor

    color: fill
    radius: 8
    border.width: 0

    Rectangle {
        objectName: "summaryChipBar"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 3
        radius: 2
        color: chip.accent
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.topMargin: 12
        anchors.rightMargin: 12
        anchors.bottomMargin: 10
        spacing: 4

        ThemeText {
            objectName: "summaryChipValue"
            text: chip.value === undefined || chip.value === null ? "" : String(chip.value)
            font.bold: true
            font.pixelSize: chip.detailLarge ? chip.headerFontSize + 3 : chip.headingFontSize + 12
            color: operatorState.textPrimaryColor
            Layout.fillWidth: true
        }
        ThemeText {
            objectName: "summaryChipDetail"
            text: chip.detail
            visible: chip.detail !== ""
            font.bold: chip.detailLarge
            font.pixelSize: chip.detailLarge ? chip.headerFontSize + 1 : chip.bodyFontSize
            color: operatorState.textSecondaryColor
            Layout.fillWidth: true
        }
    }
}
