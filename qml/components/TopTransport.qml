// One-row transport card: what the karaoke deck holds, its position around a
// seek slider, the transport buttons and the music volume. Every value comes
// from the operator state; only the seek drag is its own.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: root

    radius: 8
    color: operatorState.surfaceColor
    border.width: 0

    RowLayout {
        id: transportRow

        readonly property bool iconMode: operatorState.toolbarCommandLabelMode === "icon"
        readonly property bool deckActive: operatorState.playbackStatus === "playing"
                                           || operatorState.playbackStatus === "paused"
        readonly property bool paused: operatorState.playbackStatus === "paused"
        readonly property bool loaded: operatorState.currentPath !== ""

        anchors.fill: parent
        anchors.margins: 10
        spacing: 12

        Rectangle {
            Layout.preferredWidth: 38
            Layout.preferredHeight: Math.max(38, completeText1.implicitHeight + 8)
            radius: 7
            color: operatorState.raisedColor
            border.width: 0

            ThemeText {
                id: completeText1
                anchors.centerIn: parent
                text: "Ko"
                color: operatorState.textPrimaryColor
                font.bold: true
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            }
        }

        ColumnLayout {
            Layout.minimumWidth: 230
            Layout.maximumWidth: 360
            spacing: 1

            ThemeText {
                Layout.fillWidth: true
                text: operatorState.currentTitle !== "" ? operatorState.currentTitle : "Ready for next singer"
                color: operatorState.textPrimaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(14, "small")
                font.bold: true
                elide: Text.ElideNone
            }
            ThemeText {
                Layout.fillWidth: true
                text: operatorState.currentSinger !== ""
                      ? operatorState.currentSinger + "  " + operatorState.playbackStatus
                      : "No queued singer"
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                elide: Text.ElideNone
            }
        }

        ThemeText {
            text: KoloFormatters.timeLabel(operatorState.playbackPositionMilliseconds)
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
            font.family: KoloThemeLibrary.monospaceFont
        }

        OperatorSlider {
            id: transportSeek
            Layout.fillWidth: true
            from: 0
            to: Math.max(1, operatorState.playbackDurationMilliseconds)
            enabled: operatorState.playbackDurationMilliseconds > 0
            onMoved: operatorState.seekPlayback(value)

            // The knob is the user's while held, and stays where it was
            // when the press began; afterwards it follows playback.
            Binding on value {
                when: !transportSeek.pressed
                value: operatorState.playbackPositionMilliseconds
                restoreMode: Binding.RestoreNone
            }
        }

        ThemeText {
            text: operatorState.showRemainingTime
                  ? "-" + KoloFormatters.timeLabel(Math.max(0, operatorState.playbackDurationMilliseconds
                                                           - operatorState.playbackPositionMilliseconds))
                  : KoloFormatters.timeLabel(operatorState.playbackDurationMilliseconds)
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
            font.family: KoloThemeLibrary.monospaceFont
        }

        RowLayout {
            spacing: 6

            OperatorButton {
                commandText: "Back " + operatorState.jogSeconds
                commandIcon: "<<"
                commandLabelMode: operatorState.toolbarCommandLabelMode
                implicitWidth: transportRow.iconMode ? 42 : 82
                enabled: transportRow.loaded
                onClicked: operatorState.jogPlayback(-operatorState.jogSeconds)
            }
            OperatorButton {
                commandText: "Previous"
                commandIcon: "|<"
                commandLabelMode: operatorState.toolbarCommandLabelMode
                implicitWidth: transportRow.iconMode ? 36 : 82
                onClicked: operatorState.previousPerformance()
            }
            OperatorButton {
                commandText: operatorState.primaryPlaybackButtonTitle
                commandIcon: transportRow.deckActive ? "[]" : ">"
                commandLabelMode: operatorState.toolbarCommandLabelMode
                implicitWidth: transportRow.iconMode ? 42 : 90
                onClicked: operatorState.activatePrimaryPlaybackControl()
            }
            OperatorButton {
                commandText: transportRow.paused ? "Resume" : "Pause"
                commandIcon: transportRow.paused ? ">" : "||"
                commandLabelMode: operatorState.toolbarCommandLabelMode
                implicitWidth: transportRow.iconMode ? 42 : 82
                enabled: transportRow.deckActive
                onClicked: operatorState.playPause()
            }
            OperatorButton {
                commandText: "Next"
                commandIcon: ">|"
                commandLabelMode: operatorState.toolbarCommandLabelMode
                implicitWidth: transportRow.iconMode ? 36 : 70
                onClicked: operatorState.nextPerformance()
            }
            OperatorButton {
                commandText: "Forward " + operatorState.jogSeconds
                commandIcon: ">>"
                commandLabelMode: operatorState.toolbarCommandLabelMode
                implicitWidth: transportRow.iconMode ? 42 : 104
                enabled: transportRow.loaded
                onClicked: operatorState.jogPlayback(operatorState.jogSeconds)
            }
        }

        RowLayout {
            Layout.minimumWidth: 140
            spacing: 8

            ThemeText {
                text: "Vol"
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            }
            OperatorSlider {
                Layout.fillWidth: true
                from: 0
                to: 1
                value: operatorState.musicVolume
                onMoved: operatorState.musicVolume = value
            }
            ThemeText {
                    text: Math.round(operatorState.musicVolume * 100) + "%"
                color: operatorState.textPrimaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            }
        }
    }
}
