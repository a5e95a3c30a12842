import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Live graph controls. Sliders write on `moved` only: the history player and
// a shrinking range change their bound values without a user's hand.
Rectangle {
    id: card

    required property var dashboard

    radius: 8
    color: "#1b1f23"
    border.color: "#30363d"

    GridLayout {
        anchors.fill: parent
        anchors.margins: 14
        columns: 10
        columnSpacing: 12
        rowSpacing: 8

        Label {
            textFormat: Text.PlainText
            Layout.columnSpan: 2
            text: "Live Graph Controls"
            color: "#fff8e8"
            font.pixelSize: 18
            font.bold: true
        }
        ComboBox {
            objectName: "metricCombo"
            Layout.preferredWidth: 198
            textRole: "label"
            valueRole: "value"
            model: [
                { label: "Performances", value: "performances" },
                { label: "Active singers", value: "singers" },
                { label: "New singers", value: "newSingers" },
                { label: "Returning singers", value: "returningSingers" },
                { label: "Singing minutes", value: "minutes" }
            ]
            Component.onCompleted: currentIndex = 0
            onActivated: pulseAnalytics.selectedMetric = currentValue
        }
        ComboBox {
            objectName: "filterCombo"
            Layout.preferredWidth: 172
            textRole: "label"
            valueRole: "value"
            model: [
                { label: "All nights", value: "all" },
                { label: "Hot nights", value: "hot" },
                { label: "Growth spikes", value: "growth" },
                { label: "Newcomers", value: "newcomers" },
                { label: "Returning core", value: "returning" }
            ]
            Component.onCompleted: currentIndex = 0
            onActivated: pulseAnalytics.sessionFilter = currentValue
        }
        Button {
            objectName: "playButton"
            text: card.dashboard.playingHistory ? "Pause" : "Play"
            onClicked: {
                if (pulseAnalytics.visibleSessionCount >= pulseAnalytics.totalSessions)
                    pulseAnalytics.visibleSessionCount = 1
                card.dashboard.playingHistory = !card.dashboard.playingHistory
            }
        }
        Button {
            objectName: "resetButton"
            text: "Reset"
            onClicked: {
                card.dashboard.playingHistory = false
                pulseAnalytics.visibleSessionCount = 1
            }
        }
        Button {
            objectName: "showAllButton"
            text: "Show All"
            onClicked: {
                card.dashboard.playingHistory = false
                pulseAnalytics.showAllSessions()
            }
        }
        Button {
            objectName: "reset3dButton"
            text: "Reset 3D"
            onClicked: {
                card.dashboard.landscapeYaw = -22
                card.dashboard.landscapePitch = -38
                card.dashboard.landscapeZoom = 1.0
            }
        }
        CheckBox {
            id: floorBox
            text: "Floor"
            checked: card.dashboard.showCommunityFloor
            onToggled: card.dashboard.showCommunityFloor = checked
            contentItem: Text {
                textFormat: Text.PlainText
                leftPadding: floorBox.indicator.width + floorBox.spacing
                verticalAlignment: Text.AlignVCenter
                text: floorBox.text
                color: "#cfc7b8"
            }
        }
        CheckBox {
            id: ridgesBox
            text: "Ridges"
            checked: card.dashboard.showHeatRidges
            onToggled: card.dashboard.showHeatRidges = checked
            contentItem: Text {
                textFormat: Text.PlainText
                leftPadding: ridgesBox.indicator.width + ridgesBox.spacing
                verticalAlignment: Text.AlignVCenter
                text: ridgesBox.text
                color: "#cfc7b8"
            }
        }

        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            text: "Timeline:"
            color: "#9ba6ad"
        }
        Slider {
            objectName: "timelineSlider"
            Layout.columnSpan: 4
            Layout.fillWidth: true
            from: 1
            to: Math.max(1, pulseAnalytics.totalSessions)
            stepSize: 1
            live: true
            value: pulseAnalytics.visibleSessionCount
            onMoved: {
                card.dashboard.playingHistory = false
                pulseAnalytics.visibleSessionCount = Math.round(value)
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.columnSpan: 2
            text: pulseAnalytics.visibleSessionCount + " / " + pulseAnalytics.totalSessions + " sessions"
            color: "#cfc7b8"
        }
        Label {
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            text: "Minimum:"
            color: "#9ba6ad"
        }
        Slider {
            objectName: "minimumSlider"
            Layout.columnSpan: 2
            Layout.fillWidth: true
            from: 0
            to: pulseAnalytics.maxMetricValue
            stepSize: 1
            live: true
            value: pulseAnalytics.minimumMetric
            onMoved: pulseAnalytics.minimumMetric = Math.round(value)
        }

        Label {
            textFormat: Text.PlainText
            Layout.columnSpan: 4
            Layout.fillWidth: true
            text: pulseAnalytics.selectedMetricLabel + " - " + pulseAnalytics.filteredSessionCount
                  + " graphed sessions - min " + pulseAnalytics.minimumMetric
            color: "#cfc7b8"
        }
        Label {
            textFormat: Text.PlainText
            Layout.columnSpan: 6
            Layout.fillWidth: true
            text: pulseAnalytics.selectedMetricDescription
            elide: Text.ElideRight
            color: "#9ba6ad"
        }
    }
}
