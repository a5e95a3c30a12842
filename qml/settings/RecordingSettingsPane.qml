// Area 6: where and how performances are recorded, and the recording
// controls. Everything is the recording controller's.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    id: pane

    readonly property var recording: operatorState.recording
    readonly property var formats: recording.formatOptions || []
    readonly property int formatIndex: pane.dialog ? pane.dialog.optionIndex(formats, recording.defaultFormat) : 0

    SettingsSectionHeader { text: "Recording" }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        SettingsRowLabel { text: "Save recordings to" }
        ThemeText {
            objectName: "recordingDestinationText"
            Layout.fillWidth: true
            text: pane.recording.destinationFolder || ""
            font.pixelSize: KoloThemeLibrary.smallPixelSize
            color: pane.dialog ? pane.dialog.fileItemColor : operatorState.textSecondaryColor
        }
        OperatorButton {
            objectName: "recordingChooseFolder"
            text: "Choose"
            Layout.preferredWidth: 82
            helpText: "Choose the folder for saved recordings."
            onClicked: pane.dialog.openRecordingFolderChooser()
        }
        OperatorButton {
            objectName: "recordingOpenFolder"
            text: "Open"
            Layout.preferredWidth: 72
            helpText: "Open the recording destination folder."
            onClicked: pane.recording.openDestinationFolder()
        }
        OperatorButton {
            objectName: "recordingResetFolder"
            text: "Reset"
            Layout.preferredWidth: 72
            helpText: "Reset the recording destination folder."
            onClicked: pane.recording.resetDestinationFolder()
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        SettingsRowLabel { text: "Recording format" }
        OperatorComboBox {
            objectName: "recordingFormatCombo"
            Layout.preferredWidth: 260
            model: pane.formats
            textRole: "label"
            helpText: "Recording format"
            currentIndex: pane.formatIndex
            onActivated: index => {
                currentIndex = Qt.binding(() => pane.formatIndex)
                pane.recording.setDefaultFormat(pane.formats[index].id)
            }
        }
        ThemeText {
            objectName: "recordingFormatNote"
            Layout.fillWidth: true
            readonly property var option: pane.formats[pane.formatIndex]
            text: option && option.supported === true ? "Available" : "Planned"
            font.pixelSize: KoloThemeLibrary.smallPixelSize
            color: operatorState.textSecondaryColor
        }
    }

    SettingsCheckRow {
        label: "Split sources into separate tracks"
        checked: pane.recording.splitTracks === true
        commitChecked: value => pane.recording.setSplitTracks(value)
    }
    SettingsCheckRow {
        label: "Include audio input devices"
        checked: pane.recording.includeDeviceInputs === true
        commitChecked: value => pane.recording.setIncludeDeviceInputs(value)
    }
    SettingsCheckRow {
        label: "Include app audio sources"
        checked: pane.recording.includeAppSources === true
        commitChecked: value => pane.recording.setIncludeAppSources(value)
    }
    SettingsCheckRow {
        label: "Start with singer playback"
        checked: pane.recording.autoStartWithPerformance === true
        commitChecked: value => pane.recording.setAutoStartWithPerformance(value)
    }
    SettingsCheckRow {
        label: "Open folder after stop"
        checked: pane.recording.openFolderAfterStop === true
        commitChecked: value => pane.recording.setOpenFolderAfterStop(value)
    }

    SettingsSectionHeader { text: "Recording Controls" }

    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        OperatorButton {
            objectName: "recordingStartStopSetting"
            readonly property bool armed: pane.recording.armed === true
            Layout.preferredWidth: 150
            text: armed ? "Stop Recording" : "Start Recording"
            destructive: armed
            prominent: !armed
            onClicked: armed ? pane.recording.stop() : pane.recording.start()
        }
        OperatorButton {
            objectName: "recordingDialogButton"
            text: "Recording Dialog"
            Layout.preferredWidth: 150
            onClicked: pane.recording.showDialog()
        }
        OperatorButton {
            objectName: "recordingPreviewButton"
            text: "Preview"
            Layout.preferredWidth: 96
            onClicked: pane.recording.openPreview()
        }
        Item { Layout.fillWidth: true }
    }

    ThemeText {
        objectName: "recordingStatusText"
        Layout.fillWidth: true
        text: pane.recording.status || ""
        font.pixelSize: KoloThemeLibrary.labelPixelSize
        color: operatorState.textSecondaryColor
    }
}
