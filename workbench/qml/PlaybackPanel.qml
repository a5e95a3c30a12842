// The Audio tab's strip: track summary, transport, jog, preview volume and
// the spectrum meter. Play and stop go through the editor so an edited
// timeline plays as its rendered preview.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

SurfaceCard {
    id: panel

    required property QtObject document
    required property QtObject editor
    required property string fixedFont

    readonly property bool loaded: document.loaded
    readonly property bool controlsEnabled: loaded && !document.busy
    readonly property var fields: document.fields || ({})

    function timeLabel(ms) {
        if (ms < 0)
            return "--:--"
        const seconds = Math.floor(ms / 1000)
        const hours = Math.floor(seconds / 3600)
        const two = n => (n < 10 ? "0" : "") + n
        if (hours > 0)
            return hours + ":" + two(Math.floor(seconds / 60) % 60) + ":" + two(seconds % 60)
        return Math.floor(seconds / 60) + ":" + two(seconds % 60)
    }

    function commitSeek() {
        document.seek(jog.value)
        jog.dragging = false
    }

    padding: 12

    Connections {
        target: panel.document
        function onDocumentChanged() { jog.dragging = false }
        function onBusyChanged() { jog.dragging = false }
    }

    component SmallText: Label {
        color: Theme.secondary
        font.pixelSize: Theme.fontSize(11)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignRight
        Layout.fillWidth: true
        Layout.minimumWidth: 0
        ToolTip.visible: hover.hovered
        ToolTip.text: text
        HoverHandler { id: hover }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Math.max(summary.implicitHeight + 16, 96)
            color: Theme.display
            radius: 9
            border.width: 1
            border.color: Theme.border

            RowLayout {
                id: summary
                anchors.fill: parent
                anchors.margins: 8
                spacing: 18

                Rectangle {
                    Layout.preferredWidth: 76
                    Layout.preferredHeight: 76
                    radius: 12
                    color: "#2E363C"
                    border.width: 1
                    border.color: Theme.border
                    Image {
                        anchors.centerIn: parent
                        width: 46
                        height: 46
                        sourceSize.width: 46
                        sourceSize.height: 46
                        source: "qrc:/icons/music.svg"
                        opacity: 0.8
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    spacing: 7
                    Label {
                        objectName: "playbackTitle"
                        Layout.fillWidth: true
                        text: panel.fields.title || panel.document.fileName || "Open a track to begin"
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.pixelSize: Theme.fontSize(19)
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        Accessible.description: text
                        ToolTip.visible: titleHover.hovered
                        ToolTip.text: text
                        HoverHandler { id: titleHover }
                    }
                    Label {
                        objectName: "playbackArtist"
                        Layout.fillWidth: true
                        text: panel.fields.artist || (panel.loaded ? "Unknown artist"
                                                                   : "Audio metadata and audio preparation")
                        textFormat: Text.PlainText
                        color: Theme.secondary
                        font.pixelSize: Theme.fontSize(15)
                        elide: Text.ElideRight
                    }
                    ChromeButton {
                        objectName: "openFolderButton"
                        text: "Open Folder"
                        iconSource: "qrc:/icons/open.svg"
                        implicitHeight: Theme.controlHeight(26)
                        font.pixelSize: Theme.fontSize(11)
                        enabled: panel.loaded
                        description: panel.document.tagDescription || ""
                        onClicked: panel.document.revealFile()
                    }
                }

                ColumnLayout {
                    objectName: "playbackDetailsMiniPanel"
                    visible: panel.loaded
                    spacing: 6
                    Layout.fillWidth: false
                    Layout.preferredWidth: Math.min(280, Math.max(150, 0.24 * panel.width))
                    Layout.maximumWidth: 280
                    Layout.minimumWidth: 0
                    SmallText {
                        objectName: "playbackFormatDetails"
                        text: panel.document.formatLabel + " · " + panel.document.tagVersionLabel
                    }
                    SmallText {
                        objectName: "playbackSourceDetails"
                        text: panel.document.sizeDescription + " · "
                              + (panel.document.processedPreview ? "Processed preview" : "Original audio")
                    }
                }

                ColumnLayout {
                    objectName: "playbackClock"
                    visible: panel.width >= 850
                    spacing: 5
                    Label {
                        textFormat: Text.PlainText
                        objectName: "playbackClockTime"
                        text: panel.timeLabel(panel.document.position)
                        color: Theme.accent
                        font.family: panel.fixedFont
                        font.pixelSize: Theme.fontSize(32)
                    }
                    Label {
                        textFormat: Text.PlainText
                        objectName: "playbackState"
                        font.pixelSize: Theme.fontSize(12)
                        color: panel.document.playbackError !== "" ? Theme.error : Theme.secondary
                        text: !panel.loaded ? "No track"
                              : panel.document.playbackError !== "" ? "Playback error"
                              : panel.document.playbackLoading ? "Loading…"
                              : panel.document.playing ? "● Playing"
                              : panel.document.paused ? "● Paused" : "● Stopped"
                    }
                }

                SpectrumMeter {
                    document: panel.document
                    visible: panel.width >= 900 && panel.document.settings.showSpectrum !== false
                             && panel.document.settings.reducedMotion !== true
                    Layout.preferredWidth: 168
                    Layout.preferredHeight: 60
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            ChromeButton {
                objectName: "transportButton"
                implicitWidth: 64
                iconSource: panel.document.playing ? "qrc:/icons/pause.svg" : "qrc:/icons/play.svg"
                description: panel.document.playing ? "Pause" : "Play"
                enabled: panel.controlsEnabled
                onClicked: panel.editor.togglePlayback()
            }
            ChromeButton {
                objectName: "stopButton"
                iconSource: "qrc:/icons/stop.svg"
                description: "Stop and reset"
                enabled: panel.controlsEnabled
                onClicked: panel.editor.stop()
            }
            Label {
                textFormat: Text.PlainText
                objectName: "elapsedTime"
                text: panel.timeLabel(jog.dragging ? jog.value : panel.document.position)
                color: Theme.text
                font.pixelSize: Theme.fontSize(12)
            }
            Slider {
                id: jog
                objectName: "jogSlider"

                property bool dragging: false
                property real dragPosition: 0

                Layout.fillWidth: true
                from: 0
                to: Math.max(1, panel.document.duration)
                stepSize: 1000
                value: dragging ? dragPosition : panel.document.position
                enabled: panel.controlsEnabled && panel.document.seekable && panel.document.duration > 0
                Accessible.name: "Playback position"
                Accessible.description: panel.timeLabel(value)

                onPressedChanged: {
                    if (pressed) {
                        dragPosition = value
                        dragging = true
                    } else if (dragging) {
                        panel.commitSeek()
                    }
                }
                onMoved: {
                    if (pressed)
                        dragPosition = value
                    else
                        panel.commitSeek()
                }
            }
            Label {
                textFormat: Text.PlainText
                objectName: "audioLength"
                text: panel.document.duration > 0 ? panel.timeLabel(panel.document.duration) : "--:--"
                color: Theme.secondary
                font.pixelSize: Theme.fontSize(12)
            }
            Image {
                source: "qrc:/icons/speaker.svg"
                Layout.preferredWidth: 22
                Layout.preferredHeight: 22
                sourceSize.width: 22
                sourceSize.height: 22
            }
            Slider {
                id: volume
                objectName: "volumeSlider"
                from: 0
                to: 1
                value: panel.document.volume
                Layout.preferredWidth: panel.width < 850 ? 86 : 145
                readonly property string percent: Math.round(value * 100) + "%"
                Accessible.name: "Preview volume"
                Accessible.description: percent
                ToolTip.visible: hovered || pressed
                ToolTip.text: percent
                onMoved: panel.document.volume = value
            }
        }

        Label {
            objectName: "playbackErrorLine"
            Layout.fillWidth: true
            visible: text !== ""
            text: panel.document.playbackError
            textFormat: Text.PlainText
            color: Theme.error
            font.pixelSize: Theme.fontSize(12)
            wrapMode: Text.Wrap
        }
    }
}
