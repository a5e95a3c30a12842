// The last year of performances, one cell per day in week columns.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "ReportRules.js" as ReportRules

Rectangle {
    id: calendarView

    required property var calendar
    readonly property var days: calendar && calendar.days ? calendar.days : []
    readonly property int weeks: ReportRules.calendarWeeks(calendar)
    readonly property int total: Number(calendar && calendar.total) || 0
    readonly property real cellSize: ReportRules.calendarCellSize(calendarGrid.width, weeks)

    height: 116
    radius: 6
    border.width: 0
    color: operatorState.raisedColor
    Layout.preferredHeight: 116

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 7

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            ThemeText {
                text: "Performance Calendar"
                font.bold: true
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(14, "small")
                color: operatorState.textPrimaryColor
            }
            ThemeText {
                objectName: "calendarTotal"
                text: calendarView.total + " performances in the last year"
                horizontalAlignment: Text.AlignRight
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                Layout.fillWidth: true
            }
        }

        Item {
            id: calendarGrid
            objectName: "calendarGrid"
            Layout.fillWidth: true
            Layout.preferredHeight: 74

            Repeater {
                model: calendarView.days
                delegate: Rectangle {
                    required property var modelData
                    objectName: "calendarDay"
                    x: (Number(modelData.week) || 0) * (calendarView.cellSize + 2)
                    y: (Number(modelData.weekday) || 0) * (calendarView.cellSize + 2)
                    width: calendarView.cellSize
                    height: calendarView.cellSize
                    radius: 2
                    border.width: 1
                    border.color: operatorState.borderColor
                    color: ReportRules.calendarLevelColor(modelData.level, operatorState.surfaceColor)
                    opacity: modelData.inRange === false ? 0.28 : 1
                    ToolTip.visible: dayHover.hovered
                    ToolTip.text: modelData.title !== undefined ? String(modelData.title) : ""

                    HoverHandler { id: dayHover }
                }
            }
        }
    }
}
