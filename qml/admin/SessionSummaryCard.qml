// Heading, export button and the five figures of the selected session.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "SessionHistoryRules.js" as Rules

Rectangle {
    id: card

    required property var panel
    readonly property var row: panel.selectedSessionRow()
    readonly property var startParts: panel.sessionDateParts(row.sessionStart)
    readonly property var endParts: panel.sessionDateParts(panel.summaryEndValue())

    color: "transparent"
    radius: 6
    visible: panel.sessionRows.length > 0
    Layout.preferredHeight: 138
    Layout.fillWidth: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.preferredHeight: 28

            ThemeText {
                objectName: "selectedSessionHeading"
                text: card.panel.selectedSessionHeading()
                color: operatorState.textPrimaryColor
                font.bold: true
                font.pixelSize: card.panel.adminHeaderFontSize + 5
                Layout.fillWidth: true
            }
            OperatorButton {
                objectName: "auditExportButton"
                text: "Export"
                helpText: "Export this session report"
                Accessible.name: "Export selected session report"
                font.pixelSize: card.panel.adminSmallFontSize
                enabled: card.panel.unlocked && card.panel.actionRows.length > 0
                Layout.preferredWidth: 104
                Layout.preferredHeight: 34
                onClicked: card.panel.openExportDialog()
            }
        }

        RowLayout {
            spacing: 12
            Layout.fillWidth: true
            Layout.fillHeight: true

            Repeater {
                model: [
                    { label: "Singers", value: Rules.countValue(card.row.singerCount), detail: "Singers",
                      large: false, pattern: "singers" },
                    { label: "Performances", value: Rules.performancesValue(card.row), detail: "Performances",
                      large: false, pattern: "performed" },
                    { label: "Failures", value: Rules.countValue(card.row.failedCount), detail: "Failures",
                      large: false, pattern: "failures" },
                    { label: "Session Start", value: card.startParts.date, detail: card.startParts.time,
                      large: true, pattern: "sessionStart" },
                    { label: "Last Performance", value: card.endParts.date, detail: card.endParts.time,
                      large: true, pattern: "sessionEnd" }
                ]
                delegate: SessionSummaryChip {
                    required property var modelData
                    objectName: "summaryChip_" + modelData.label
                    label: modelData.label
                    value: modelData.value
                    detail: modelData.detail
                    detailLarge: modelData.large
                    pattern: card.panel.sessionPattern(modelData.pattern)
                    bodyFontSize: card.panel.adminBodyFontSize
                    headingFontSize: card.panel.adminHeadingFontSize
                    headerFontSize: card.panel.adminHeaderFontSize
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }
    }
}
