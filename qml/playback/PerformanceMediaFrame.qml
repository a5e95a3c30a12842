// Right half of the now-playing layer: the song's video (a silent player
// kept in step with the karaoke transport), its CD+G frame or its lyrics,
// or a message naming who sings what next. A click cycles the layers.
import QtQuick
import QtQuick.Layouts
import QtMultimedia
import KoloQtQuick

Rectangle {
    id: lyricFrame

    required property Item surface
    readonly property bool messageVisible: operatorState.mediaPreparationError === ""
        && (operatorState.lyricCues || []).length === 0 && !surface.noSongQueued
        && (!surface.hasPlaybackPlayer
            || (surface.previewMode && surface.playbackReady)
            || surface.selectedSingerWaitingForTurn
            || (!surface.previewMode && operatorState.currentPath === "")
            || surface.audienceOwnsMp4Video
            || (surface.displayCdgPath !== "" && surface.displayCdgFrameDataUrl === ""))

    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.minimumWidth: 190
    color: operatorState.raisedColor
    radius: 7
    clip: true

    VideoOutput {
        id: videoSurface

        objectName: "operatorPerformanceVideo"
        anchors.fill: parent
        anchors.margins: 4
        fillMode: VideoOutput.PreserveAspectFit
        visible: lyricFrame.surface.mp4VideoActive && !lyricFrame.surface.audienceOwnsMp4Video
    }

    // Picture only: the karaoke player carries the sound.
    MediaPlayer {
        id: mp4VideoPlayer

        objectName: "frameVideoPlayer"
        videoOutput: videoSurface
        source: videoSurface.visible ? operatorState.currentMediaUrl : ""
        playbackRate: lyricFrame.surface.hasPlaybackPlayer ? lyricFrame.surface.playbackPlayer.playbackRate : 1

        function syncTransport() {
            if (!videoSurface.visible || String(source) === "") {
                if (playbackState !== MediaPlayer.StoppedState)
                    stop()
                return
            }
            syncPosition(false)
            const status = operatorState.playbackStatus
            if (status === "playing" && playbackState !== MediaPlayer.PlayingState)
                play()
            else if (status === "paused" && playbackState !== MediaPlayer.PausedState)
                pause()
            else if (status === "stopped" && playbackState !== MediaPlayer.StoppedState)
                stop()
        }

        // Small drift is left alone: re-seeking a playing video stutters.
        function syncPosition(force) {
            if (!videoSurface.visible || !seekable)
                return
            const target = Math.max(0, operatorState.playbackPositionMilliseconds)
            if (force || Math.abs(position - target) > 450)
                position = target
        }

        onSourceChanged: syncTransport()
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.LoadedMedia || mediaStatus === MediaPlayer.BufferedMedia)
                syncTransport()
        }
        onErrorOccurred: function(error, errorString) {
            if (error !== MediaPlayer.NoError)
                operatorState.reportPlaybackError(errorString)
        }
    }

    Image {
        anchors.fill: parent
        anchors.margins: 4
        source: lyricFrame.surface.displayCdgFrameDataUrl
        visible: !lyricFrame.surface.previewMode && lyricFrame.surface.displayCdgPath !== ""
                 && lyricFrame.surface.displayCdgFrameDataUrl !== ""
        fillMode: Image.PreserveAspectFit
        cache: false
        smooth: false
    }

    LyricSurface {
        anchors.fill: parent
        anchors.margins: 4
        projection: operatorState.lyricPresentation
        visible: lyricFrame.surface.playbackHot && !lyricFrame.surface.mp4VideoActive
                 && operatorState.currentCdgPath === "" && (operatorState.lyricCues || []).length > 0
        singerColors: (operatorState.singerLyricColors || []).map(function(colour) {
            return operatorState.contrastColor(colour, operatorState.raisedColor, 4.5)
        })
        cues: operatorState.lyricCues
        synchronizedLyrics: operatorState.lyricProfile !== "id3-uslt-untimed"
        sourceTime: operatorState.lyricPresentation ? operatorState.lyricPresentation.sourceTime : 0
        textColor: operatorState.contrastColor(operatorState.lyricDisplayColor, operatorState.raisedColor, 4.5)
        textSize: (lyricFrame.surface.expanded ? 40 : 28) * operatorState.lyricDisplayScale
    }

    Connections {
        target: operatorState
        function onChanged() { mp4VideoPlayer.syncTransport() }
        function onPlaybackControlsChanged() { mp4VideoPlayer.syncTransport() }
        function onCurrentMediaSourceChanged() { mp4VideoPlayer.syncTransport() }
        function onPlaybackProgressChanged() { mp4VideoPlayer.syncPosition(false) }
        function onSeekRequested(positionMilliseconds) {
            if (videoSurface.visible && mp4VideoPlayer.seekable)
                mp4VideoPlayer.position = positionMilliseconds
        }
    }

    ThemeText {
        objectName: "mediaPreparationErrorText"
        anchors.fill: parent
        anchors.margins: 18
        z: 3
        visible: operatorState.mediaPreparationError !== ""
                 || (!lyricFrame.surface.previewMode && operatorState.lyricLoadError !== "")
        text: operatorState.mediaPreparationError !== "" ? operatorState.mediaPreparationError
                                                          : operatorState.lyricLoadError
        color: operatorState.textSecondaryColor
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    ColumnLayout {
        objectName: "performanceStatusMessage"
        anchors.centerIn: parent
        width: Math.max(1, Math.min(lyricFrame.width - 24, 440))
        spacing: 8
        visible: lyricFrame.messageVisible

        ThemeText {
            objectName: "performersLine"
            text: lyricFrame.surface.displayPerformers !== "" ? lyricFrame.surface.displayPerformers
                  : lyricFrame.surface.audienceOwnsMp4Video ? "Video playing on audience display" : "No CDG lyrics loaded"
            color: operatorState.textSecondaryColor
            font.bold: true
            font.pixelSize: lyricFrame.surface.displayPerformerCount > 1
                            ? Math.trunc(lyricFrame.surface.previewSongFontSize * 1.3)
                            : lyricFrame.surface.previewSingerFontSize
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            opacity: lyricFrame.surface.selectedSingerWaitingForTurn ? 0.78 : 1.0
            Layout.fillWidth: true
        }
        ThemeText {
            objectName: "titleLine"
            text: lyricFrame.surface.displayTitle !== "" ? lyricFrame.surface.displayTitle : "No song ready"
            color: operatorState.textPrimaryColor
            font.bold: true
            font.pixelSize: lyricFrame.surface.previewSongFontSize
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            opacity: lyricFrame.surface.selectedSingerWaitingForTurn ? 0.78 : 1.0
            Layout.fillWidth: true
        }
    }

    Rectangle {
        objectName: "noSongQueuedBadge"
        anchors.centerIn: parent
        visible: lyricFrame.surface.noSongQueued
        width: noSongQueuedMessage.implicitWidth + 44
        height: noSongQueuedMessage.implicitHeight + 26
        radius: 10
        color: operatorState.surfaceColor
        Accessible.role: Accessible.StaticText
        Accessible.name: "No song queued."

        ThemeText {
            id: noSongQueuedMessage
            anchors.centerIn: parent
            text: "No song queued."
            color: operatorState.textSecondaryColor
            font.bold: true
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: operatorState.toggleKaraokePanelMode()
    }
}
