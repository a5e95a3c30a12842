// The "Kolo Recording" window: start and stop a recording, open the take and
// its folder, and the recording defaults. Every value is the recording
// controller's; a change goes straight to its setter.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick
import "recording_window"

OperatorDialogWindow {
    id: recordingWindow

    readonly property var recording: operatorState.recording
    property real labelWidth: 150
    readonly property real labelFontSize: KoloThemeLibrary.labelPixelSize
    readonly property real smallFontSize: KoloThemeLibrary.smallPixelSize
    readonly property color fileItemColor: KoloThemeLibrary.fileItemColor
    readonly property var capabilities: recording.capabilities || ({})
    readonly property var deviceTracks: capabilities.deviceTracks || []
    readonly property var sourceTracks: capabilities.sourceTracks || []
    readonly property var formatOptions: recording.formatOptions || []
    readonly property bool armed: recording.armed === true

    readonly property alias folderDialog: recordingFolderDialog
    readonly property alias formatBox: formatBox

    // The first entry stands in for an unknown id; the controller's value stays.
    function optionIndex(options, id) {
        for (let i = 0; i < options.length; ++i) {
            if (options[i] && options[i].id === id)
                return i
        }
        return 0
    }

    objectName: "recordingWindow"
    title: "Kolo Recording"
    preferredWidthRatio: 0.64
    preferredHeightRatio: 0.76
    minimumWidth: 720
    minimumHeight: 520
    maximumAutoWidth: higComfortableDialogWidth(600)
    visible: recording.dialogVisible === true
    color: operatorState.canvasColor

    onDismissRequested: recording.hideDialog()

    FolderDialog {
        id: recordingFolderDialog
        title: "Choose Recording Folder"
        onAccepted: recordingWindow.recording.setDestinationFolderUrl(String(selectedFolder))
    }

    Rectangle {
        anchors.fill: parent
        color: operatorState.canvasColor
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: recordingWindow.dialogMargin
        spacing: recordingWindow.dialogSpacing

        DialogHeader {
            title: "Recording"
            onCloseRequested: recordingWindow.recording.hideDialog()
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            OperatorButton {
                objectName: "recordingStartStop"
                Layout.preferredWidth: 150
                Layout.preferredHeight: 40
                text: recordingWindow.armed ? "Stop Recording" : "Start Recording"
                prominent: !recordingWindow.armed
                destructive: recordingWindow.armed
                onClicked: recordingWindow.armed ? recordingWindow.recording.stop() : recordingWindow.recording.start()
            }
            OperatorButton {
                objectName: "recordingOpenFolder"
                Layout.preferredWidth: 120
                Layout.preferredHeight: 40
                text: "Open Folder"
                onClicked: recordingWindow.recording.openDestinationFolder()
            }
            OperatorButton {
                objectName: "recordingPreview"
                Layout.preferredWidth: 96
                Layout.preferredHeight: 40
                text: "Preview"
                onClicked: recordingWindow.recording.openPreview()
            }
            Item {
                Layout.fillWidth: true
            }
            Rectangle {
                objectName: "recordingIndicator"
                width: 12
                height: 12
                radius: 6
                color: recordingWindow.armed ? operatorState.playbackHotColor : operatorState.borderColor
            }
            ThemeText {
                objectName: "recordingStateText"
                text: recordingWindow.armed ? "Armed" : "Ready"
                font.bold: true
                font.pixelSize: recordingWindow.labelFontSize
                color: operatorState.textPrimaryColor
            }
        }

        ThemeText {
            objectName: "recordingStatus"
            Layout.fillWidth: true
            text: String(recordingWindow.recording.status || "")
            color: operatorState.textSecondaryColor
            font.pixelSize: recordingWindow.labelFontSize
        }

        ScrollView {
            id: settingsArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
            ScrollBar.vertical.policy: ScrollBar.AsNeeded
            Component.onCompleted: if (contentItem) contentItem.boundsBehavior = Flickable.StopAtBounds

            ColumnLayout {
                width: settingsArea.availableWidth
                spacing: 18

                OperatorSectionHeader {
                    Layout.fillWidth: true
                    text: "Defaults"
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    ThemeText {
                        Layout.preferredWidth: recordingWindow.labelWidth
                        text: "Destination"
                        color: operatorState.textPrimaryColor
                        font.pixelSize: recordingWindow.labelFontSize
                    }
                    ThemeText {
                        objectName: "recordingDestination"
                        Layout.fillWidth: true
                        text: String(recordingWindow.recording.destinationFolder || "")
                        color: recordingWindow.fileItemColor
                        font.pixelSize: recordingWindow.smallFontSize
                    }
                    OperatorButton {
                        objectName: "recordingChooseFolder"
                        Layout.preferredWidth: 86
                        text: "Choose"
                        onClicked: recordingFolderDialog.open()
                    }
                    OperatorButton {
                        objectName: "recordingResetFolder"
                        Layout.preferredWidth: 76
                        text: "Reset"
                        onClicked: recordingWindow.recording.resetDestinationFolder()
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10

                    ThemeText {
                        Layout.preferredWidth: recordingWindow.labelWidth
                        text: "Format"
                        color: operatorState.textPrimaryColor
                        font.pixelSize: recordingWindow.labelFontSize
                    }
                    OperatorComboBox {
                        id: formatBox
                        objectName: "recordingFormat"
                        Layout.preferredWidth: 270
                        model: recordingWindow.formatOptions
                        textRole: "label"
                        currentIndex: recordingWindow.optionIndex(recordingWindow.formatOptions,
                                                                  recordingWindow.recording.defaultFormat)
                        // Also for the current entry: the controller ignores an unchanged id.
                        onActivated: function(index) {
                            const option = recordingWindow.formatOptions[index]
                            if (option)
                                recordingWindow.recording.setDefaultFormat(option.id)
                        }
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }

                OperatorSectionHeader {
                    Layout.fillWidth: true
                    text: "Tracks"
                }

                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: 18
                    rowSpacing: 8

                    Repeater {
                        model: [
                            { name: "recordingSplitTracks", text: "Split tracks", property: "splitTracks",
                              setter: "setSplitTracks" },
                            { name: "recordingDeviceInputs", text: "Device inputs", property: "includeDeviceInputs",
                              setter: "setIncludeDeviceInputs" },
                            { name: "recordingAppSources", text: "App sources", property: "includeAppSources",
                              setter: "setIncludeAppSources" },
                            { name: "recordingStartWithPlayback", text: "Start with playback",
                              property: "autoStartWithPerformance", setter: "setAutoStartWithPerformance" }
                        ]

                        delegate: OperatorCheckBox {
                            required property var modelData
                            objectName: modelData.name
                            Layout.fillWidth: true
                            text: modelData.text
                            checked: recordingWindow.recording[modelData.property] === true
                            onToggled: recordingWindow.recording[modelData.setter](checked)
                        }
                    }
                }

                RecordingTrackList {
                    Layout.fillWidth: true
                    dialog: recordingWindow
                }

                OperatorSectionHeader {
                    Layout.fillWidth: true
                    text: "After Stop"
                }

                OperatorCheckBox {
                    objectName: "recordingOpenFolderAfterStop"
                    text: "Open folder"
                    checked: recordingWindow.recording.openFolderAfterStop === true
                    onToggled: recordingWindow.recording.setOpenFolderAfterStop(checked)
                }
            }
        }
    }
}
