// Area 3: the output device of the karaoke player and both music decks, the
// route in use and every detected output with its state.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    id: pane

    readonly property var options: operatorState.audioOutputOptions || []

    function optionIndex() {
        return pane.dialog ? pane.dialog.optionIndex(options, operatorState.audioOutputDeviceId) : 0
    }

    function dotColor(entry) {
        if (entry.selected)
            return operatorState.accentColor
        return operatorState.themeTextColor(entry.connected ? "#18A957" : "#D33F3F")
    }

    function stateText(entry) {
        if (!entry.connected)
            return "Offline"
        return entry["default"] ? "Default" : "Ready"
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 22

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10
            SettingsSectionHeader {
                text: "Audio Output"
                Layout.topMargin: 0
            }
            ThemeText {
                text: "Main audio device"
                font.pixelSize: KoloThemeLibrary.labelPixelSize
                color: operatorState.textPrimaryColor
            }
            OperatorComboBox {
                id: audioOutputCombo
                objectName: "audioOutputCombo"
                Layout.fillWidth: true
                model: pane.options
                textRole: "title"
                valueRole: "id"
                helpText: "Main audio device"
                currentIndex: pane.optionIndex()
                onActivated: index => {
                    currentIndex = Qt.binding(() => pane.optionIndex())
                    if (index >= 0 && index < pane.options.length)
                        operatorState.audioOutputDeviceId = pane.options[index].id
                }
            }
            ThemeText {
                objectName: "audioRouteText"
                Layout.fillWidth: true
                text: "Current route: " + (operatorState.audioOutputDeviceName || "")
                font.pixelSize: KoloThemeLibrary.smallPixelSize
                color: operatorState.textSecondaryColor
            }
            OperatorButton {
                objectName: "audioRefreshButton"
                text: "Refresh"
                Layout.preferredWidth: 100
                onClicked: operatorState.refreshAudioOutputDevices()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            SettingsSectionHeader {
                text: "Detected Outputs"
                Layout.topMargin: 0
            }
            ListView {
                id: audioOutputList
                objectName: "audioOutputList"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(180, Math.min(420, contentHeight))
                spacing: 5
                clip: true
                Accessible.name: "Audio outputs"
                model: pane.options
                delegate: HoverRow {
                    id: outputRow
                    required property var modelData
                    required property int index
                    objectName: "audioOutputRow"
                    width: ListView.view.width
                    rowIndex: index
                    radius: 6
                    transparentOddRows: true
                    implicitHeight: Math.max(56, outputContent.implicitHeight + 8)
                    selected: modelData.selected === true
                    current: activeFocus
                    Accessible.role: Accessible.ListItem
                    Accessible.name: (modelData.title || "") + ". " + (modelData.detail || "")

                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton
                        onClicked: operatorState.audioOutputDeviceId = outputRow.modelData.id
                    }
                    RowLayout {
                        id: outputContent
                        anchors.fill: parent
                        anchors.leftMargin: 12
                        anchors.rightMargin: 10
                        spacing: 10
                        Rectangle {
                            objectName: "audioOutputDot"
                            Layout.preferredWidth: 10
                            Layout.preferredHeight: 10
                            radius: 5
                            color: pane.dotColor(outputRow.modelData)
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            ThemeText {
                                objectName: "audioOutputTitle"
                                Layout.fillWidth: true
                                text: (outputRow.modelData.title || "")
                                      + (outputRow.modelData.selected ? "  Selected" : "")
                                font.pixelSize: KoloThemeLibrary.labelPixelSize
                                font.bold: outputRow.modelData.selected === true
                                color: operatorState.textPrimaryColor
                            }
                            ThemeText {
                                Layout.fillWidth: true
                                text: outputRow.modelData.detail || ""
                                font.pixelSize: KoloThemeLibrary.captionPixelSize
                                color: operatorState.textSecondaryColor
                            }
                        }
                        ThemeText {
                            objectName: "audioOutputState"
                            Layout.preferredWidth: 76
                            horizontalAlignment: Text.AlignRight
                            text: pane.stateText(outputRow.modelData)
                            font.pixelSize: KoloThemeLibrary.captionPixelSize
                            color: outputRow.modelData.connected ? operatorState.textSecondaryColor
                                                                 : operatorState.themeTextColor("#ffb86b")
                        }
                    }
                }
            }
        }
    }
}
