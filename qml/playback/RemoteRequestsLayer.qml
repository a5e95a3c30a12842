// Song requests from the singers' phones with what each became; Add and
// Deny act on a waiting request by its position in the state's list.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

ColumnLayout {
    id: remoteLayer

    required property Item surface

    component HeaderText: ThemeText {
        font.bold: true
        color: operatorState.textSecondaryColor
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
    }
    component Badge: Rectangle {
        property alias label: badgeText.text
        property real minimumWidth: 0
        opacity: 0.95
        radius: 5
        width: Math.max(minimumWidth, badgeText.implicitWidth + 16)
        height: Math.max(20, badgeText.implicitHeight + 8)

        ThemeText {
            id: badgeText
            anchors.centerIn: parent
            width: Math.max(1, parent.width - 12)
            color: "#ffffff"
            font.bold: true
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
            horizontalAlignment: Text.AlignHCenter
        }
    }

    anchors.fill: parent
    anchors.margins: 8
    spacing: 8
    visible: surface.remoteRequestsVisible

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 34
        radius: 7
        color: operatorState.raisedColor

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 12

            Item { Layout.preferredWidth: 40 }
            HeaderText {
                text: "Request"
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                Layout.fillWidth: true
            }
            HeaderText { text: "Duration"; horizontalAlignment: Text.AlignRight; Layout.preferredWidth: 70 }
            HeaderText { text: "Time"; horizontalAlignment: Text.AlignRight; Layout.preferredWidth: 92 }
            HeaderText { text: "Actions"; horizontalAlignment: Text.AlignRight; Layout.preferredWidth: 82 }
        }
    }

    ListView {
        id: remoteRequestList

        objectName: "remoteRequestList"
        clip: true
        spacing: 4
        model: operatorState.remoteQueueRequestRows
        Layout.fillWidth: true
        Layout.fillHeight: true

        ThemeText {
            objectName: "remoteRequestsEmptyText"
            anchors.centerIn: parent
            visible: (operatorState.remoteQueueRequestRows || []).length === 0
            text: "No remote requests"
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
            horizontalAlignment: Text.AlignHCenter
        }

        delegate: HoverRow {
            id: requestRow

            required property var modelData
            required property int index
            readonly property string requestState: String(modelData.state || "")
            readonly property bool pending: requestState === "pending"
            readonly property string singer: String(modelData.singer || "")

            objectName: "remoteRequestRow"
            rowIndex: index
            width: ListView.view.width
            height: Math.max(62, contentRow.implicitHeight + 8)
            radius: 0

            Rectangle {
                objectName: "remoteStateStrip"
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: requestRow.pending ? 4 : 2
                color: remoteLayer.surface.remoteStateColor(requestRow.requestState)
                opacity: requestRow.pending ? 0.95 : 0.45
            }

            RowLayout {
                id: contentRow

                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 12

                Rectangle {
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: Math.max(36, avatarLetter.implicitHeight + 8)
                    radius: 6
                    color: remoteLayer.surface.remoteStateFill(requestRow.requestState)
                    opacity: requestRow.pending ? 1 : 0.78

                    ThemeText {
                        id: avatarLetter
                        objectName: "remoteAvatarLetter"
                        anchors.centerIn: parent
                        width: Math.max(1, parent.width - 12)
                        text: requestRow.singer !== "" ? requestRow.singer.charAt(0).toUpperCase() : "?"
                        color: "#ffffff"
                        font.bold: true
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(16, "small")
                        horizontalAlignment: Text.AlignHCenter
                    }
                }

                ColumnLayout {
                    spacing: 1
                    Layout.fillWidth: true

                    ThemeText {
                        objectName: "remoteRequestTitle"
                        text: String(requestRow.modelData.title || "")
                        color: operatorState.textPrimaryColor
                        font.bold: true
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                        Layout.fillWidth: true
                    }
                    RowLayout {
                        spacing: 8
                        Layout.fillWidth: true

                        ThemeText {
                            text: requestRow.singer
                            color: operatorState.textSecondaryColor
                            font.bold: true
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                            Layout.maximumWidth: Math.max(92, 0.18 * remoteLayer.width)
                        }
                        Badge {
                            objectName: "regularBadge"
                            visible: !!requestRow.modelData.venueRegular
                            label: "Regular"
                            color: "#197a45"
                        }
                        Badge {
                            objectName: "remoteStateBadge"
                            label: remoteLayer.surface.remoteStateLabel(requestRow.requestState)
                            color: remoteLayer.surface.remoteStateFill(requestRow.requestState)
                            minimumWidth: 56
                        }
                        ThemeText {
                            text: String(requestRow.modelData.message || "")
                            color: remoteLayer.surface.remoteStateColor(requestRow.requestState)
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                            Layout.fillWidth: true
                        }
                    }
                }

                ThemeText {
                    objectName: "remoteRequestDuration"
                    text: String(requestRow.modelData.duration || "") !== "" ? String(requestRow.modelData.duration)
                                                                             : "Unknown"
                    color: operatorState.textSecondaryColor
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                    font.family: KoloThemeLibrary.monospaceFont
                    horizontalAlignment: Text.AlignRight
                    Layout.preferredWidth: 70
                }
                ThemeText {
                    text: String(requestRow.modelData.createdAt || "")
                    color: operatorState.textSecondaryColor
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                    horizontalAlignment: Text.AlignRight
                    Layout.preferredWidth: 92
                }
                // A fixed column: the state word's fill must not widen it.
                RowLayout {
                    spacing: 4
                    Layout.preferredWidth: 82
                    Layout.maximumWidth: 82
                    Layout.fillWidth: false

                    OperatorButton {
                        objectName: "remoteAddButton"
                        borderless: true
                        commandText: "Add"
                        commandIcon: "+"
                        commandLabelMode: "icon"
                        visible: requestRow.pending && !!requestRow.modelData.canAdd
                        Layout.preferredWidth: 36
                        Layout.preferredHeight: 30
                        onClicked: operatorState.acceptRemoteQueueRequest(requestRow.index)
                    }
                    OperatorButton {
                        objectName: "remoteDenyButton"
                        borderless: true
                        destructive: true
                        commandText: "Deny"
                        commandIcon: "x"
                        commandLabelMode: "icon"
                        visible: requestRow.pending || requestRow.requestState === "failed"
                        Layout.preferredWidth: 36
                        Layout.preferredHeight: 30
                        onClicked: operatorState.denyRemoteQueueRequest(requestRow.index)
                    }
                    ThemeText {
                        objectName: "remoteStateWord"
                        visible: !requestRow.pending && requestRow.requestState !== "failed"
                        text: requestRow.requestState.toUpperCase()
                        color: remoteLayer.surface.remoteStateColor(requestRow.requestState)
                        font.bold: true
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                        horizontalAlignment: Text.AlignRight
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }
}
