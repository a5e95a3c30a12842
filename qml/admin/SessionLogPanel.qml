// The selected session's log with the search marks, and the rail that is
// both its scroll bar and the map of the search occurrences.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "../components/AccessibleListKeys.js" as AccessibleListKeys

Rectangle {
    id: logPanel

    required property var panel
    readonly property alias actionList: auditActionList
    readonly property var matchRows: panel.reportMatchIndexes()
    readonly property int activeRow: panel.activeReportIndex()
    readonly property var searchPattern: panel.sessionPattern("search")

    color: "transparent"
    radius: 7

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8

        SessionSummaryCard {
            panel: logPanel.panel
        }

        RowLayout {
            spacing: logPanel.panel.logColumnGap
            Layout.fillWidth: true

            Repeater {
                model: [
                    { label: "Time", width: logPanel.panel.logTimeColumnWidth },
                    { label: "Event", width: logPanel.panel.logEventColumnWidth },
                    { label: "Singer", width: logPanel.panel.logSingerColumnWidth },
                    { label: "Song / artist", width: -1 }
                ]
                delegate: ThemeText {
                    required property var modelData
                    text: modelData.label
                    font.bold: true
                    font.pixelSize: logPanel.panel.adminTinyFontSize
                    color: operatorState.textSecondaryColor
                    Layout.preferredWidth: modelData.width
                    Layout.fillWidth: modelData.width < 0
                }
            }
            Item { Layout.preferredWidth: logPanel.panel.logRailWidth }
        }

        RowLayout {
            spacing: logPanel.panel.logColumnGap
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: auditActionList
                objectName: "auditActionList"
                clip: true
                activeFocusOnTab: true
                model: logPanel.panel.actionRows
                Accessible.name: "Session report details"
                Accessible.role: Accessible.List
                Layout.fillWidth: true
                Layout.fillHeight: true
                Keys.onPressed: function(event) { AccessibleListKeys.handleNavigation(auditActionList, event) }

                delegate: SessionLogRow {
                    panel: logPanel.panel
                    width: ListView.view.width
                    active: index === logPanel.activeRow
                    searchPattern: logPanel.searchPattern
                }
            }

            Rectangle {
                id: occurrenceRail
                objectName: "occurrenceRail"
                color: operatorState.surfaceColor
                radius: 10
                border.width: 1
                border.color: operatorState.borderColor
                Accessible.name: "Session report scrollbar"
                Accessible.role: Accessible.ScrollBar
                Layout.preferredWidth: logPanel.panel.logRailWidth
                Layout.fillHeight: true

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: function(mouse) {
                        logPanel.panel.setLogScrollRatio(mouse.y / Math.max(1, occurrenceRail.height))
                    }
                }

                Rectangle {
                    id: logScrollThumb
                    objectName: "logScrollThumb"
                    readonly property real thumbRatio: auditActionList.contentHeight <= 0 ? 1
                        : Math.min(1, auditActionList.height / auditActionList.contentHeight)
                    readonly property real maxY: Math.max(0, auditActionList.contentHeight - auditActionList.height)
                    x: 5
                    width: occurrenceRail.width - 10
                    radius: 8
                    color: operatorState.selectionColor
                    opacity: maxY > 0 ? 0.72 : 0.28
                    height: Math.max(48, Math.round(occurrenceRail.height * thumbRatio))
                    y: Math.round((occurrenceRail.height - height)
                                  * (maxY <= 0 ? 0 : auditActionList.contentY / maxY))

                    MouseArea {
                        property real pressY: 0
                        property real pressContentY: 0
                        anchors.fill: parent
                        cursorShape: Qt.SizeVerCursor
                        onPressed: function(mouse) {
                            pressY = mapToItem(occurrenceRail, mouse.x, mouse.y).y
                            pressContentY = auditActionList.contentY
                        }
                        onPositionChanged: function(mouse) {
                            if (!pressed)
                                return
                            const pointerY = mapToItem(occurrenceRail, mouse.x, mouse.y).y
                            const travel = Math.max(1, occurrenceRail.height - logScrollThumb.height)
                            logPanel.panel.setLogContentY(pressContentY
                                                          + (pointerY - pressY) / travel * logScrollThumb.maxY)
                        }
                    }
                }

                Repeater {
                    model: logPanel.matchRows
                    delegate: Item {
                        required property var modelData
                        readonly property bool activeMatch: modelData === logPanel.activeRow
                        objectName: "reportMarker"
                        width: occurrenceRail.width
                        height: 18
                        y: Math.max(0, Math.min(occurrenceRail.height - 18, Math.round(
                            (occurrenceRail.height - 18) * modelData
                            / Math.max(1, logPanel.panel.actionRows.length - 1))))

                        Rectangle {
                            anchors.centerIn: parent
                            width: occurrenceRail.width - 6
                            height: parent.activeMatch ? 14 : 11
                            radius: 5
                            color: parent.activeMatch ? operatorState.textPrimaryColor
                                                      : logPanel.searchPattern.accent
                            opacity: parent.activeMatch ? 1 : 0.88
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: logPanel.panel.jumpToReportIndex(parent.modelData)
                        }
                    }
                }
            }
        }
    }
}
