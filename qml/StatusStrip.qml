// Bottom row of the operator window: the rotation in one line, then the app
// master volume bar, which is at once the level meter of all program audio
// and the slider that sets the volume.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

RowLayout {
    id: root

    readonly property real mainPeak: operatorState.mainAudioPipeline.peakAmplitude * operatorState.effectiveMusicVolume
    readonly property real deckAPeak: operatorState.fillerAudioPipelineA.peakAmplitude * operatorState.appVolume
                                      * operatorState.fillerVolume * operatorState.fillerDeckAGain
    readonly property real deckBPeak: operatorState.fillerAudioPipelineB.peakAmplitude * operatorState.appVolume
                                      * operatorState.fillerVolume * operatorState.fillerDeckBGain
    readonly property real appPeak: Math.max(mainPeak, deckAPeak, deckBPeak)
    // 60 dB shown; written so that a peak that is not a number shows nothing.
    readonly property real displayedAppLevel: !(appPeak > 0.001) ? 0
        : Math.max(0, Math.min(1, (20 * Math.log10(appPeak) + 60) / 60))
    readonly property color appVolumeFillColor: operatorState.contrastColor(operatorState.accentColor,
                                                                            operatorState.raisedColor, 2.4)
    readonly property color appVolumeHandleColor: operatorState.contrastColor(operatorState.raisedColor,
                                                                              operatorState.raisedColor, 2.8)
    readonly property color appVolumeHandleBorderColor: operatorState.contrastColor(operatorState.accentColor,
                                                                                    appVolumeHandleColor, 2.6)
    readonly property int appVolumePercent: Math.round(operatorState.appVolume * 100)

    function moveAppVolume(pointerX, width) {
        operatorState.appVolume = Math.max(0, Math.min(1, pointerX / Math.max(1, width)))
    }

    spacing: layout.grid

    ThemeText {
        Layout.preferredWidth: Math.max(180, root.width * 0.2)
        Layout.maximumWidth: root.width * 0.2
        text: operatorState.singers.length + " singers  " + operatorState.queue.length + " songs  "
              + operatorState.rotationQueueDurationText
        color: operatorState.textSecondaryColor
        font.pixelSize: Math.max(12, operatorState.applicationFontSize)
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideNone

        HoverHandler {
            id: rotationStatusHover
        }

        ToolTip.delay: 700
        ToolTip.text: KoloHelpLibrary.tip("rotationStatus")
        ToolTip.visible: rotationStatusHover.hovered
    }

    Rectangle {
        id: volumeBar
        Layout.fillWidth: true
        Layout.preferredHeight: 30
        radius: 7
        color: operatorState.raisedColor
        border.width: 0
        clip: true
        Accessible.name: "App master volume " + root.appVolumePercent + " percent"

        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: volumeBar.width * root.displayedAppLevel
            opacity: 0.52
            color: root.displayedAppLevel > 0.9 ? "#e5484d"
                 : root.displayedAppLevel > 0.72 ? "#e8b339"
                 : operatorState.accentColor
        }

        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: volumeBar.width * operatorState.appVolume
            color: root.appVolumeFillColor
            opacity: 0.18
        }

        Rectangle {
            width: 18
            height: volumeBar.height - 6
            radius: 5
            anchors.verticalCenter: parent.verticalCenter
            x: Math.max(0, Math.min(volumeBar.width - 18, volumeBar.width * operatorState.appVolume - 9))
            color: root.appVolumeHandleColor
            border.width: 2
            border.color: root.appVolumeHandleBorderColor
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12

            ThemeText {
                text: "APP VOLUME"
                color: operatorState.textPrimaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                font.bold: true
            }
            ThemeText {
                Layout.fillWidth: true
                text: root.appVolumePercent + "%"
                color: operatorState.textPrimaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                font.bold: true
                horizontalAlignment: Text.AlignRight
            }
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onPressed: function(mouse) { root.moveAppVolume(mouse.x, width) }
            onPositionChanged: function(mouse) {
                if (pressed)
                    root.moveAppVolume(mouse.x, width)
            }
            // The drag wrote through the debounced save; the press's end saves now.
            onReleased: operatorState.flushControlSettings()
            onCanceled: operatorState.flushControlSettings()

            ToolTip.delay: 700
            ToolTip.text: KoloHelpLibrary.tip("appMasterVolume")
            ToolTip.visible: appVolumeHover.hovered
        }

        HoverHandler {
            id: appVolumeHover
        }
    }
}
