// The "Sessions" page: filter bar, count filters, the session list beside
// the selected session's log, and the status row.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "../components/AccessibleListKeys.js" as AccessibleListKeys

ColumnLayout {
    id: page

    required property var panel
    readonly property alias searchField: sessionSearchField
    readonly property alias sessionList: auditSessionList
    readonly property alias actionList: logPanel.actionList
    readonly property var datePresets: [
        { label: "Today", value: "today" }, { label: "Yesterday", value: "yesterday" },
        { label: "7 Days", value: "pastWeek" }, { label: "Month", value: "thisMonth" },
        { label: "Year", value: "thisYear" }
    ]

    spacing: 10

    RowLayout {
        spacing: 6
        Layout.fillWidth: true

        OperatorButton {
            id: profileFilterButton
            objectName: "profileFilterButton"
            text: page.panel.profileFilterLabel()
            helpText: "Filter sessions by profile"
            font.pixelSize: page.panel.adminSmallFontSize
            enabled: page.panel.unlocked
            Layout.preferredWidth: 154
            Layout.preferredHeight: 38
            onClicked: profileFilterMenu.popup(profileFilterButton, 0, profileFilterButton.height)

            OperatorMenu {
                id: profileFilterMenu
                objectName: "profileFilterMenu"

                OperatorMenuItem {
                    text: "All Profiles"
                    checkable: true
                    checked: page.panel.currentProfileFilter() === "all"
                    onTriggered: page.panel.setProfileFilter("all")
                }
                OperatorMenuSeparator {}
                Instantiator {
                    model: operatorState.djProfileRows || []
                    delegate: OperatorMenuItem {
                        required property var modelData
                        text: modelData && modelData.name ? modelData.name : "Profile"
                        checkable: true
                        checked: modelData !== undefined && operatorState.auditSessionProfileFilter === modelData.id
                        onTriggered: page.panel.setProfileFilter(modelData.id)
                    }
                    onObjectAdded: function(index, object) { profileFilterMenu.insertItem(index + 2, object) }
                    onObjectRemoved: function(index, object) { profileFilterMenu.removeItem(object) }
                }
            }
        }
        OperatorTextField {
            id: sessionSearchField
            objectName: "sessionSearchField"
            text: operatorState.auditSessionSearchText || ""
            placeholderText: "Search sessions..."
            helpText: "Search sessions"
            font.pixelSize: page.panel.adminControlFontSize
            activeFocusOnTab: true
            enabled: page.panel.unlocked
            Layout.preferredWidth: 320
            Layout.maximumWidth: 420
            Layout.preferredHeight: 42
            onTextEdited: page.panel.updateSessionFilters()
            onEditingFinished: page.panel.updateSessionFilters()
            onAccepted: page.panel.updateSessionFilters()
        }
        OperatorButton {
            objectName: "reportPreviousMatch"
            text: "↑"
            helpText: "Previous search occurrence (F1)"
            Accessible.name: "Previous report search result"
            font.pixelSize: page.panel.adminSmallFontSize
            enabled: page.panel.unlocked && page.panel.reportMatchCount() > 0
            Layout.preferredWidth: 44
            Layout.preferredHeight: 38
            onClicked: page.panel.goToReportMatch(-1)
        }
        OperatorButton {
            objectName: "reportNextMatch"
            text: "↓"
            helpText: "Next search occurrence (F2)"
            Accessible.name: "Next report search result"
            font.pixelSize: page.panel.adminSmallFontSize
            enabled: page.panel.unlocked && page.panel.reportMatchCount() > 0
            Layout.preferredWidth: 44
            Layout.preferredHeight: 38
            onClicked: page.panel.goToReportMatch(1)
        }
        Repeater {
            model: page.datePresets
            delegate: OperatorButton {
                required property var modelData
                objectName: "datePreset_" + modelData.value
                text: modelData.label
                Accessible.name: "Show " + modelData.label + " sessions"
                font.pixelSize: page.panel.adminSmallFontSize
                enabled: page.panel.unlocked
                selected: operatorState.auditSessionDatePreset === modelData.value
                Layout.preferredWidth: modelData.value === "yesterday" ? 118 : 92
                Layout.preferredHeight: 38
                onClicked: page.panel.setDatePreset(modelData.value)
            }
        }
        OperatorButton {
            objectName: "clearSessionFilters"
            text: "Clear"
            Accessible.name: "Clear session filters"
            font.pixelSize: page.panel.adminSmallFontSize
            enabled: page.panel.unlocked
            Layout.preferredWidth: 88
            Layout.preferredHeight: 38
            onClicked: page.panel.clearFilters()
        }
        Item { Layout.fillWidth: true }
    }

    RowLayout {
        spacing: 20
        Layout.fillWidth: true
        Layout.preferredHeight: 68

        CountFilterPill {
            objectName: "singersCountFilter"
            label: "Singers ≥"
            value: operatorState.auditSessionMinimumSingers || 0
            tinyFontSize: page.panel.adminTinyFontSize
            smallFontSize: page.panel.adminSmallFontSize
            onDecrease: page.panel.updateCountFilters(value - 1, operatorState.auditSessionMinimumSongs || 0)
            onIncrease: page.panel.updateCountFilters(value + 1, operatorState.auditSessionMinimumSongs || 0)
            onPreset: page.panel.updateCountFilters(20, operatorState.auditSessionMinimumSongs || 0)
        }
        CountFilterPill {
            objectName: "songsCountFilter"
            label: "Songs ≥"
            value: operatorState.auditSessionMinimumSongs || 0
            tinyFontSize: page.panel.adminTinyFontSize
            smallFontSize: page.panel.adminSmallFontSize
            onDecrease: page.panel.updateCountFilters(operatorState.auditSessionMinimumSingers || 0, value - 1)
            onIncrease: page.panel.updateCountFilters(operatorState.auditSessionMinimumSingers || 0, value + 1)
            onPreset: page.panel.updateCountFilters(operatorState.auditSessionMinimumSingers || 0, 20)
        }
        Item { Layout.fillWidth: true }
        ThemeText {
            objectName: "countFilterStatus"
            text: (operatorState.auditSessionMinimumSingers > 0 || operatorState.auditSessionMinimumSongs > 0)
                  ? "Showing sessions that meet the count filters" : "Count filters off"
            horizontalAlignment: Text.AlignRight
            color: operatorState.textSecondaryColor
            font.pixelSize: page.panel.adminSmallFontSize
            Layout.preferredWidth: 420
        }
    }

    RowLayout {
        spacing: 10
        Layout.fillWidth: true
        Layout.fillHeight: true

        Rectangle {
            color: "transparent"
            radius: 7
            Layout.preferredWidth: 360
            Layout.fillHeight: true

            ListView {
                id: auditSessionList
                objectName: "auditSessionList"
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8
                clip: true
                activeFocusOnTab: true
                model: page.panel.sessionRows
                currentIndex: Number(operatorState.selectedAuditSessionIndex) || 0
                Accessible.name: "Session history"
                Accessible.role: Accessible.List
                Keys.onPressed: function(event) {
                    if (page.panel.sessionNavigationKey(event))
                        return
                    AccessibleListKeys.handleNavigation(auditSessionList, event, {
                        select: function(target) { page.panel.selectSessionIndex(target) }
                    })
                }

                delegate: Rectangle {
                    id: sessionRow
                    required property var modelData
                    required property int index
                    objectName: "sessionRow"
                    width: ListView.view.width
                    height: Math.max(82, sessionContent.implicitHeight + 20)
                    radius: 8
                    border.width: 0
                    color: page.panel.sessionCardColor(modelData, index, sessionMouse.containsMouse)

                    ColumnLayout {
                        id: sessionContent
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        anchors.topMargin: 10
                        spacing: 3

                        ThemeText {
                            objectName: "sessionRowName"
                            text: sessionRow.modelData && sessionRow.modelData.name ? sessionRow.modelData.name : ""
                            font.bold: true
                            font.pixelSize: page.panel.adminBodyFontSize
                            color: operatorState.textPrimaryColor
                            Layout.fillWidth: true
                        }
                        ThemeText {
                            text: sessionRow.modelData && sessionRow.modelData.summary
                                  ? sessionRow.modelData.summary : ""
                            font.pixelSize: page.panel.adminTinyFontSize
                            color: operatorState.textSecondaryColor
                            Layout.fillWidth: true
                        }
                    }
                    MouseArea {
                        id: sessionMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: page.panel.selectSessionIndex(sessionRow.index)
                    }
                }
            }
        }

        SessionLogPanel {
            id: logPanel
            panel: page.panel
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    RowLayout {
        spacing: 8
        Layout.fillWidth: true

        ThemeText {
            objectName: "sessionsStatus"
            text: page.panel.sessionsStatusText()
            color: operatorState.textSecondaryColor
            font.pixelSize: page.panel.adminSmallFontSize
            Layout.fillWidth: true
        }
        OperatorButton {
            objectName: "refreshSessions"
            text: "Refresh"
            Accessible.name: "Refresh session history"
            font.pixelSize: page.panel.adminControlFontSize
            enabled: page.panel.unlocked
            Layout.preferredWidth: 106
            onClicked: operatorState.refreshAuditSessions()
        }
    }
}
