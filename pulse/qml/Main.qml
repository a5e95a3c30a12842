import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import QtQuick3D
import KoloPulse

ApplicationWindow {
    id: dashboard

    property int seed: 20260922
    property bool playingHistory: false
    property string graphFocus: "all"
    property real landscapeYaw: -22
    property real landscapePitch: -38
    property real landscapeZoom: 1.0
    property bool showCommunityFloor: true
    property bool showHeatRidges: true
    property string selectedSessionLabel: "Click a bar in the 3D landscape"
    property string selectedSessionDetail: "Drag to rotate; wheel or trackpad to zoom"
    property string hoverSessionLabel: ""
    property string hoverSessionDetail: ""
    property real hoverLabelX: 0
    property real hoverLabelY: 0
    property bool hoverSessionVisible: false

    function panelVisible(key) {
        return graphFocus === "all" || graphFocus === key
    }
    function focusHeight(key, normalHeight) {
        return graphFocus === key ? Math.max(620, height - 72) : normalHeight
    }
    function exitGraphFullscreen() {
        graphFocus = "all"
        visibility = Window.Windowed
    }
    function toggleFocus(key) {
        if (graphFocus === key) {
            exitGraphFullscreen()
            return
        }
        graphFocus = key
        visibility = Window.FullScreen
    }
    function tempColor(temp) {
        switch (temp) {
        case "hot": return "#f4d06f"
        case "warm": return "#5dd6b5"
        case "building": return "#5c8df5"
        default: return "#8d99ae"
        }
    }
    function sessionSummary(row) {
        return row.weekday + " " + row.startHour + ":00 - " + pulseAnalytics.selectedMetricLabel + ": "
                + row.metricValue + " - " + row.singers + " singers - " + row.playsPerHour
                + " plays/hr - queue peak " + row.queuePeak
    }
    function sessionMoreData(row) {
        return "Duration " + row.durationMinutes + "m - audience est. " + row.audienceEstimate
                + " - companions " + row.companionEstimate + " - engagement " + row.engagementScore
    }

    width: 1280
    height: 820
    minimumWidth: 980
    minimumHeight: 680
    visible: true
    visibility: Window.Windowed
    title: "Kolo Pulse - Community Pulse"
    color: "#101214"

    header: Rectangle {
        objectName: "toolbar"
        height: dashboard.graphFocus === "all" ? 54 : 0
        visible: dashboard.graphFocus === "all"
        color: "#15191d"
        border.color: "#30363d"

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 12

            Label {
                textFormat: Text.PlainText
                text: "Kolo Pulse"
                color: "#fff8e8"
                font.pixelSize: 20
                font.bold: true
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "Community Pulse - how the nights grow"
                color: "#9ba6ad"
                font.pixelSize: 13
            }
            ToolButton {
                text: "Focus"
                ToolTip.visible: hovered
                ToolTip.text: "Return every graph panel to the dashboard"
                onClicked: dashboard.graphFocus = "all"
            }
            ToolButton {
                objectName: "regenerateButton"
                text: "Regenerate"
                onClicked: {
                    dashboard.seed += 17
                    pulseAnalytics.regenerateMockData(dashboard.seed)
                }
            }
        }
    }

    Shortcut {
        sequence: "Esc"
        enabled: dashboard.graphFocus !== "all"
        onActivated: dashboard.exitGraphFullscreen()
    }

    Timer {
        objectName: "historyPlayer"
        interval: 120
        repeat: true
        running: dashboard.playingHistory
        onTriggered: {
            if (pulseAnalytics.visibleSessionCount >= pulseAnalytics.totalSessions)
                dashboard.playingHistory = false
            else
                pulseAnalytics.stepVisibleSessions(1)
        }
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: dashboard.width
            spacing: 18

            ColumnLayout {
                Layout.margins: 22
                Layout.fillWidth: true
                visible: dashboard.graphFocus === "all"
                spacing: 8

                Label {
                    text: pulseAnalytics.venueName
                    textFormat: Text.PlainText
                    color: "#f3efe7"
                    font.pixelSize: 42
                    font.bold: true
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    color: "#cfc7b8"
                    text: "Private owner evidence from accumulated Kolo history: who comes back, which nights work, whether community is forming, and how participation changes over time."
                }
            }

            GridLayout {
                objectName: "metricTiles"
                Layout.fillWidth: true
                Layout.leftMargin: 22
                Layout.rightMargin: 22
                visible: dashboard.graphFocus === "all"
                columns: 5
                columnSpacing: 12
                rowSpacing: 12

                MetricTile {
                    objectName: "sessionsTile"
                    label: "Sessions"
                    value: pulseAnalytics.totalSessions
                    detail: pulseAnalytics.filteredSessionCount + " in view"
                }
                MetricTile {
                    label: "Performances"
                    value: pulseAnalytics.totalPerformances
                }
                MetricTile {
                    label: "Singers"
                    value: pulseAnalytics.uniqueSingerCount
                }
                MetricTile {
                    label: "Returning"
                    value: pulseAnalytics.returningSingerCount
                }
                MetricTile {
                    label: "Gravity"
                    value: pulseAnalytics.communityGravity
                    detail: pulseAnalytics.gravityLabel
                }
            }

            ControlsCard {
                dashboard: dashboard
                Layout.fillWidth: true
                Layout.leftMargin: 22
                Layout.rightMargin: 22
                Layout.preferredHeight: 178
                visible: dashboard.graphFocus === "all"
            }

            GridLayout {
                Layout.fillWidth: true
                Layout.leftMargin: dashboard.graphFocus === "all" ? 22 : 0
                Layout.rightMargin: dashboard.graphFocus === "all" ? 22 : 0
                columns: 2
                columnSpacing: 14
                rowSpacing: 14

                Panel {
                    objectName: "landscapePanel"
                    dashboard: dashboard
                    title: "3D Activity Landscape"
                    panelKey: "landscape"
                    Layout.columnSpan: 2
                    Layout.preferredHeight: dashboard.focusHeight(panelKey, 430)

                    ActivityLandscape {
                        dashboard: dashboard
                        anchors.fill: parent
                        anchors.topMargin: 48
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        anchors.bottomMargin: 10
                    }
                }
                Panel {
                    objectName: "radialPanel"
                    dashboard: dashboard
                    title: "Session Flow Radial"
                    panelKey: "radial"
                    Layout.columnSpan: dashboard.graphFocus === panelKey ? 2 : 1
                    Layout.preferredHeight: dashboard.focusHeight(panelKey, 360)

                    SessionFlowRadial {
                        dashboard: dashboard
                        anchors.fill: parent
                    }
                }
                Panel {
                    objectName: "constellationPanel"
                    dashboard: dashboard
                    title: "Singer Constellation"
                    panelKey: "constellation"
                    Layout.columnSpan: dashboard.graphFocus === panelKey ? 2 : 1
                    Layout.preferredHeight: dashboard.focusHeight(panelKey, 360)

                    SingerConstellation {
                        objectName: "singerConstellation"
                        focused: dashboard.graphFocus === "constellation"
                        anchors.fill: parent
                        anchors.topMargin: 42
                        anchors.leftMargin: 12
                        anchors.rightMargin: 12
                        anchors.bottomMargin: 12
                    }
                }
                Panel {
                    objectName: "questionsPanel"
                    dashboard: dashboard
                    title: "Owner Questions"
                    panelKey: "questions"
                    Layout.columnSpan: 2
                    Layout.preferredHeight: dashboard.focusHeight(panelKey, 184)

                    OwnerQuestions {
                        focused: dashboard.graphFocus === "questions"
                        anchors.fill: parent
                        anchors.topMargin: 42
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        anchors.bottomMargin: 10
                    }
                }
            }
        }
    }
}
