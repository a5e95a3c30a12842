// Elapsed time, the seek slider and the total or remaining time. A drag
// seeks continuously and once more, final, at release; a change of song in
// between cancels that final seek.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

RowLayout {
    id: seekRow

    required property Item surface
    readonly property string unknownTime: "--:--"

    Layout.fillWidth: true
    Layout.preferredHeight: 34
    Layout.maximumHeight: 34
    spacing: 4

    ThemeText {
        objectName: "seekElapsedLabel"
        text: seekRow.surface.displayDurationKnown ? KoloFormatters.timeLabel(seekRow.surface.displayPositionMilliseconds)
                                                   : seekRow.unknownTime
        color: operatorState.textSecondaryColor
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
        font.family: KoloThemeLibrary.monospaceFont
    }

    OperatorSlider {
        id: playbackSeekControl

        objectName: "playbackSeekControl"
        property real scrubPosition: 0
        property bool scrubPending: false
        readonly property string scrubSource: operatorState.currentPath

        from: 0
        to: Math.max(1, seekRow.surface.displayDurationMilliseconds)
        helpText: "Seek within the loaded karaoke song."
        padding: 0
        enabled: seekRow.surface.playbackReady && (!seekRow.surface.previewMode || seekRow.surface.previewTransportLoaded)
                 && seekRow.surface.displayDurationMilliseconds > 0
        Layout.fillWidth: true
        Layout.fillHeight: true

        Binding on value {
            value: seekRow.surface.displayPositionMilliseconds
            when: !playbackSeekControl.pressed
            restoreMode: Binding.RestoreNone
        }

        onMoved: {
            scrubPosition = value
            scrubPending = true
            operatorState.requestPlaybackSeek(scrubPosition)
        }
        onPressedChanged: {
            if (!pressed && scrubPending) {
                scrubPending = false
                operatorState.requestPlaybackSeek(scrubPosition, true)
            }
        }
        onScrubSourceChanged: scrubPending = false

        Connections {
            target: operatorState
            function onCurrentMediaSourceChanged() { playbackSeekControl.scrubPending = false }
        }
    }

    ThemeText {
        objectName: "seekTotalLabel"
        text: !seekRow.surface.displayDurationKnown ? seekRow.unknownTime
              : operatorState.showRemainingTime ? seekRow.surface.displayRemainingLabel
              : KoloFormatters.timeLabel(seekRow.surface.displayDurationMilliseconds)
        color: operatorState.textSecondaryColor
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
        font.family: KoloThemeLibrary.monospaceFont
    }
}
