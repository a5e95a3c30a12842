// The strip that gets a show ready: one chip per readiness row until the
// operator confirms the session, the next scheduled ad and the hotkeys button.
// It changes nothing but the session-ready flag; the host opens the targets.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: root

    readonly property bool sessionConfirmed: operatorState.sessionReadyConfirmed === true
    readonly property var adSlots: operatorState.upcomingAudienceAdSlots || []
    property bool displayActive: true
    property bool entranceReady: false
    readonly property bool shown: displayActive && entranceReady
    property real slideOffset: shown ? 0 : -height - 6

    signal searchRequested()
    signal targetRequested(string target)
    signal cycleRequested()
    signal confirmRequested()

    function stateColor(state) {
        switch (state) {
        case "ok": return operatorState.themeTextColor("#63d471")
        case "warn": return operatorState.themeTextColor("#ffb86b")
        case "busy": return operatorState.themeTextColor("#72a7ff")
        default: return operatorState.textSecondaryColor
        }
    }

    function rowTarget(row) {
        if (row && row.fixTarget)
            return String(row.fixTarget)
        return row && row.target ? String(row.target) : ""
    }

    function requestTarget(target) {
        if (target === "search")
            searchRequested()
        else
            targetRequested(target)
    }

    function confirm() {
        operatorState.confirmSessionReady()
        confirmRequested()
    }

    implicitHeight: Math.max(42, chipRow.implicitHeight + 8)
    radius: 0
    color: "transparent"
    border.width: 0
    clip: false
    opacity: shown ? 1 : 0
    transform: Translate { y: root.slideOffset }
    Behavior on opacity { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
    Behavior on slideOffset { NumberAnimation { duration: 260; easing.type: Easing.OutCubic } }
    // One turn late, so the first appearance animates.
    Component.onCompleted: Qt.callLater(function() { root.entranceReady = true })

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: layout.grid
        anchors.rightMargin: layout.grid
        spacing: 8

        Flickable {
            id: chipScroller
            objectName: "tonightBarChips"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: Math.max(width, chipRow.implicitWidth)
            contentHeight: height
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.HorizontalFlick
            clip: true

            Row {
                id: chipRow
                height: chipScroller.height
                spacing: 8

                OperatorButton {
                    objectName: "tonightBarNextAd"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.adSlots.length > 0
                    text: "Next Ad · " + (root.adSlots.length > 0 ? String(root.adSlots[0].time || "") : "")
                    Accessible.name: text + ", local time. Open Ad Cards"
                    helpText: "Scheduled in local time; skipped during performances"
                    onClicked: root.requestTarget("audience-ads")
                }
                Repeater {
                    model: root.sessionConfirmed ? [] : (operatorState.tonightBarRows || [])
                    delegate: TonightBarChip {
                        stateColor: root.stateColor(modelData.state)
                        onTargetRequested: root.requestTarget(root.rowTarget(modelData))
                    }
                }
            }
        }

        TonightBarAction {
            objectName: "tonightBarConfirm"
            visible: !root.sessionConfirmed
            Layout.preferredWidth: 92
            caption: "I Confirm"
            accessibleName: "I confirm this session is ready"
            onTriggered: root.confirm()
        }
        TonightBarAction {
            objectName: "tonightBarCycle"
            Layout.preferredWidth: 82
            caption: "\u0060 Hotkeys"
            accessibleName: "Show hotkeys"
            onTriggered: root.cycleRequested()
        }
    }
}
