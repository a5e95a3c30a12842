// One song request from the singer page: state, singer, device, time, song,
// the latest outcome, Retry for a failed one and the row's action menu.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "RemoteRows.js" as RemoteRows

HoverRow {
    id: requestRow

    required property var modelData
    required property int index
    required property ListView list
    required property var panel

    readonly property string requestState: RemoteRows.textOf(modelData ? modelData.state : "")
    readonly property bool failed: requestState === "failed"
    readonly property bool pending: requestState === "pending"
    readonly property string singer: RemoteRows.textOf(modelData ? modelData.singer : "")
    readonly property string artist: RemoteRows.textOf(modelData ? modelData.artist : "")
    readonly property string message: RemoteRows.textOf(modelData ? modelData.message : "")
    readonly property bool isCurrent: list.currentIndex === index
    readonly property color failedTextColor: operatorState.themeTextColor("#ff8585")

    function openActions() {
        list.currentIndex = index
        panel.activeRequestMenu = requestActions
        requestActions.popup(requestActionsButton, 0, requestActionsButton.height)
    }

    objectName: "remoteRequestRow" + index
    width: list.width
    height: Math.max(50, textColumn.implicitHeight + 12)
    radius: 6
    rowIndex: index
    selected: isCurrent
    current: isCurrent
    showBorder: failed || pending || selected || current || rowHovered
    borderIdleColor: failed ? operatorState.themeTextColor("#d95c5c")
                   : pending ? operatorState.themeTextColor("#d29922")
                   : operatorState.borderColor

    RowLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 10

        Rectangle {
            objectName: "requestStateDot"
            Layout.preferredWidth: 9
            Layout.preferredHeight: 9
            radius: 5
            color: requestRow.failed ? "#d95c5c" : requestRow.pending ? "#d29922" : "#4cbf78"
        }

        ColumnLayout {
            id: textColumn
            Layout.fillWidth: true
            spacing: 1

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                ThemeText {
                    objectName: "requestState"
                    text: requestRow.requestState.toUpperCase()
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                    color: requestRow.failed ? requestRow.failedTextColor : operatorState.textSecondaryColor
                }
                ThemeText {
                    objectName: "requestSinger"
                    text: requestRow.singer
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                    color: operatorState.textPrimaryColor
                    Layout.maximumWidth: requestRow.width / 3
                }
                ThemeText {
                    objectName: "requestedBy"
                    Layout.fillWidth: true
                    text: RemoteRows.textOf(requestRow.modelData ? requestRow.modelData.requestedBy : "")
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                    color: operatorState.textSecondaryColor
                }
                ThemeText {
                    objectName: "requestCreatedAt"
                    text: RemoteRows.textOf(requestRow.modelData ? requestRow.modelData.createdAt : "")
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                    color: operatorState.textSecondaryColor
                }
            }
            ThemeText {
                objectName: "requestSong"
                Layout.fillWidth: true
                text: RemoteRows.textOf(requestRow.modelData ? requestRow.modelData.title : "")
                      + (requestRow.artist !== "" ? " - " + requestRow.artist : "")
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                color: operatorState.textPrimaryColor
            }
            ThemeText {
                objectName: "requestMessage"
                Layout.fillWidth: true
                visible: requestRow.message !== ""
                text: requestRow.message
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                color: requestRow.failed ? requestRow.failedTextColor : operatorState.textSecondaryColor
            }
        }

        OperatorButton {
            objectName: "remoteRequestRetry" + requestRow.index
            visible: requestRow.failed
            text: "Retry"
            helpText: "Retry this failed song request."
            Layout.preferredWidth: 62
            onClicked: operatorState.retryRemoteQueueRequest(requestRow.index)
        }

        OperatorButton {
            id: requestActionsButton
            objectName: "remoteRequestActions" + requestRow.index
            text: "\u22EE"
            helpText: "Actions for request from " + requestRow.singer
            Layout.preferredWidth: 30
            onClicked: requestRow.openActions()
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: requestRow.openActions()
    }

    OperatorMenu {
        id: requestActions
        objectName: "remoteRequestMenu" + requestRow.index

        onClosed: {
            if (requestRow.panel.activeRequestMenu === requestActions)
                requestRow.panel.activeRequestMenu = null
        }

        OperatorMenuItem {
            objectName: "remoteRequestDismiss" + requestRow.index
            text: "Dismiss"
            enabled: requestActionsButton.enabled
            onTriggered: operatorState.removeRemoteQueueRequest(requestRow.index)
        }
    }
}
