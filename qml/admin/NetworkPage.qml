// The singer request server's recent requests, oldest first; read-only but
// for "Flush". Every cell is plain text: paths and identities come from phones.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "SessionHistoryRules.js" as Rules
import "../components/AccessibleListKeys.js" as AccessibleListKeys

ColumnLayout {
    id: page

    required property var panel
    readonly property var rows: Rules.listOf(operatorState.networkRequestRows)
    readonly property var columns: [
        { label: "Time", width: 176 }, { label: "Status", width: 72 }, { label: "Route", width: 122 },
        { label: "Peer", width: 156 }, { label: "Identity", width: 176 }, { label: "Path", width: 1 }
    ]

    spacing: 10

    RowLayout {
        spacing: 8
        Layout.fillWidth: true

        ThemeText {
            text: "Recent network requests"
            color: operatorState.textPrimaryColor
            font.bold: true
            font.pixelSize: page.panel.adminHeadingFontSize
            Layout.fillWidth: true
        }
        ThemeText {
            objectName: "networkRequestCount"
            text: page.rows.length + " cached"
            color: operatorState.textSecondaryColor
            font.pixelSize: page.panel.adminSmallFontSize
        }
        OperatorButton {
            objectName: "flushNetworkRequests"
            text: "Flush"
            helpText: "Write pending network request rows to disk"
            font.pixelSize: page.panel.adminControlFontSize
            enabled: page.panel.unlocked
            Layout.preferredWidth: 104
            Layout.preferredHeight: 38
            onClicked: operatorState.flushNetworkRequestLog()
        }
    }

    Rectangle {
        color: page.panel.translucentColor(operatorState.raisedColor, 0.24)
        radius: 6
        border.width: 1
        border.color: operatorState.borderColor
        Layout.fillWidth: true
        Layout.preferredHeight: 46

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 8

            ThemeText {
                text: "JSONL"
                font.bold: true
                color: operatorState.textSecondaryColor
                font.pixelSize: page.panel.adminTinyFontSize
            }
            ThemeText {
                objectName: "networkRequestLogPath"
                text: Rules.text(operatorState.networkRequestLogPath)
                color: operatorState.textPrimaryColor
                font.pixelSize: page.panel.adminSmallFontSize
                Layout.fillWidth: true
            }
        }
    }

    Rectangle {
        color: operatorState.surfaceColor
        radius: 7
        border.width: 1
        border.color: operatorState.borderColor
        Layout.fillWidth: true
        Layout.fillHeight: true

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8

            RowLayout {
                spacing: 10
                Layout.fillWidth: true

                Repeater {
                    model: page.columns
                    delegate: ThemeText {
                        required property var modelData
                        text: modelData.label
                        font.bold: true
                        color: operatorState.textSecondaryColor
                        font.pixelSize: page.panel.adminTinyFontSize
                        Layout.preferredWidth: modelData.width > 1 ? modelData.width : -1
                        Layout.fillWidth: modelData.width === 1
                    }
                }
            }

            ListView {
                id: networkRequestList
                objectName: "networkRequestList"
                clip: true
                activeFocusOnTab: true
                model: page.rows
                Accessible.role: Accessible.List
                Accessible.name: "Network request log"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Keys.onPressed: function(event) { AccessibleListKeys.handleNavigation(networkRequestList, event) }
                onCountChanged: {
                    if (count > 0)
                        Qt.callLater(function() { networkRequestList.positionViewAtEnd() })
                }

                delegate: NetworkRequestRow {
                    panel: page.panel
                    columns: page.columns
                    width: ListView.view.width
                }
            }

            ThemeText {
                objectName: "networkRequestsEmpty"
                text: "No network requests recorded"
                visible: page.rows.length === 0
                color: operatorState.textSecondaryColor
                font.pixelSize: page.panel.adminControlFontSize
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}
