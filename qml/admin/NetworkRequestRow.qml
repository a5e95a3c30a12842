// One request of the network page: six cells, "—" where a value is missing.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: requestRow

    required property var panel
    required property var columns
    required property var modelData
    required property int index
    readonly property int status: Number(field("status")) || 0
    readonly property bool failed: status >= 400
    readonly property string secondIdentity: field("identityEmail") !== "" ? field("identityEmail") : field("note")
    readonly property color errorColor: panel.statusColor("error")

    function field(key) {
        const value = modelData ? modelData[key] : undefined
        return value === undefined || value === null ? "" : String(value)
    }

    function orDash(value) {
        return value !== "" ? value : "—"
    }

    objectName: "networkRequestRow"
    height: Math.max(58, cells.implicitHeight + 8)
    radius: 5
    color: index % 2 === 0 ? panel.translucentColor(operatorState.raisedColor, 0.2) : "transparent"

    RowLayout {
        id: cells
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 10

        ThemeText {
            objectName: "requestTime"
            text: requestRow.orDash(requestRow.field("when"))
            color: operatorState.textSecondaryColor
            font.pixelSize: requestRow.panel.adminTinyFontSize
            Layout.preferredWidth: requestRow.columns[0].width
        }
        ThemeText {
            objectName: "requestStatus"
            text: requestRow.status !== 0 ? requestRow.field("status") : "—"
            color: requestRow.failed ? requestRow.errorColor : operatorState.textPrimaryColor
            font.bold: requestRow.failed
            font.pixelSize: requestRow.panel.adminSmallFontSize
            Layout.preferredWidth: requestRow.columns[1].width
        }
        ThemeText {
            objectName: "requestRoute"
            text: requestRow.orDash(requestRow.field("route"))
            color: operatorState.textPrimaryColor
            font.pixelSize: requestRow.panel.adminSmallFontSize
            Layout.preferredWidth: requestRow.columns[2].width
        }
        ThemeText {
            objectName: "requestPeer"
            text: requestRow.orDash(requestRow.field("peer"))
            color: operatorState.textSecondaryColor
            font.pixelSize: requestRow.panel.adminSmallFontSize
            Layout.preferredWidth: requestRow.columns[3].width
        }
        ColumnLayout {
            spacing: 1
            Layout.preferredWidth: requestRow.columns[4].width

            ThemeText {
                objectName: "requestIdentity"
                text: requestRow.orDash(requestRow.field("identityName"))
                color: operatorState.textPrimaryColor
                font.pixelSize: requestRow.panel.adminSmallFontSize
                Layout.fillWidth: true
            }
            ThemeText {
                objectName: "requestIdentityDetail"
                text: requestRow.secondIdentity
                visible: text !== ""
                color: requestRow.field("note") !== "" ? requestRow.errorColor : operatorState.textSecondaryColor
                font.pixelSize: requestRow.panel.adminTinyFontSize
                Layout.fillWidth: true
            }
        }
        ColumnLayout {
            spacing: 1
            Layout.fillWidth: true

            ThemeText {
                objectName: "requestPath"
                text: requestRow.field("method") + " " + requestRow.orDash(requestRow.field("path"))
                color: operatorState.textPrimaryColor
                font.pixelSize: requestRow.panel.adminSmallFontSize
                Layout.fillWidth: true
            }
            ThemeText {
                objectName: "requestBody"
                text: (Number(requestRow.field("bytes")) || 0) + " bytes · " + requestRow.field("contentType")
                color: operatorState.textSecondaryColor
                font.pixelSize: requestRow.panel.adminTinyFontSize
                Layout.fillWidth: true
            }
        }
    }
}
