// The tracks a recording can capture here: audio inputs first, then the
// program's own sources, each numbered by its position in a recording.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

ListView {
    id: trackList

    required property var dialog

    // "01", "02", ... "10", "100": at least two digits.
    function ordinalText(ordinal) {
        const text = String((Number(ordinal) || 0) + 1)
        return text.length < 2 ? "0" + text : text
    }

    function detailText(track) {
        return String(track.sourceKind || "") + "  " + (track.minimumSampleRate || 0) + "-"
            + (track.maximumSampleRate || 0) + " Hz  " + (track.maximumChannelCount || 0) + " ch"
    }

    function tagText(track) {
        if (track.default === true)
            return "Default"
        return track.kind === "appAudioSource" ? "App" : "Input"
    }

    objectName: "recordingTrackList"
    model: dialog.deviceTracks.concat(dialog.sourceTracks)
    spacing: 6
    clip: true
    interactive: contentHeight > height
    Layout.preferredHeight: Math.max(124, Math.min(280, contentHeight))
    ScrollBar.vertical: ScrollBar {}

    delegate: HoverRow {
        id: trackRow

        required property var modelData
        required property int index

        objectName: "recordingTrack" + index
        width: trackList.width
        height: Math.max(54, trackContent.implicitHeight + 18)
        radius: 6
        rowIndex: index
        transparentOddRows: true

        RowLayout {
            id: trackContent
            anchors.fill: parent
            anchors.margins: 9
            spacing: 10

            ThemeText {
                objectName: "recordingTrackNumber" + trackRow.index
                Layout.preferredWidth: 32
                text: trackList.ordinalText(trackRow.modelData.trackOrdinal)
                font.family: KoloThemeLibrary.monospaceFont
                font.pixelSize: trackList.dialog.labelFontSize
                color: operatorState.textSecondaryColor
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1

                ThemeText {
                    objectName: "recordingTrackName" + trackRow.index
                    Layout.fillWidth: true
                    text: String(trackRow.modelData.name || "")
                    font.bold: true
                    font.pixelSize: trackList.dialog.labelFontSize
                    color: operatorState.textPrimaryColor
                }
                ThemeText {
                    objectName: "recordingTrackDetail" + trackRow.index
                    Layout.fillWidth: true
                    text: trackList.detailText(trackRow.modelData)
                    font.pixelSize: trackList.dialog.smallFontSize
                    color: operatorState.textSecondaryColor
                }
            }
            ThemeText {
                objectName: "recordingTrackTag" + trackRow.index
                Layout.preferredWidth: 68
                horizontalAlignment: Text.AlignRight
                text: trackList.tagText(trackRow.modelData)
                font.pixelSize: trackList.dialog.smallFontSize
                color: operatorState.textSecondaryColor
            }
        }
    }
}
