// What the venue sees during a song: the video, the CD+G frame, the lyrics,
// or for a plain track the now-playing card with who sings next.
import QtQuick
import QtQuick.Layouts
import QtMultimedia
import KoloQtQuick

Item {
    id: layers

    required property Window window
    readonly property bool hasCues: (operatorState.lyricCues || []).length > 0
    readonly property bool cdgTrack: (operatorState.currentCdgPath || "") !== ""
    readonly property bool cdgFrameReady: (operatorState.cdgFrameDataUrl || "") !== ""
    readonly property real padding: layout.audienceContentPadding

    VideoOutput {
        id: audienceVideoSurface

        objectName: "audiencePerformanceVideo"
        anchors.fill: parent
        anchors.margins: layers.padding
        fillMode: VideoOutput.PreserveAspectFit
        visible: layers.window.mp4VideoActive
    }

    // Picture only: the sound comes from the operator's karaoke player.
    MediaPlayer {
        id: audienceMp4VideoPlayer

        objectName: "audienceMp4VideoPlayer"
        videoOutput: audienceVideoSurface
        source: audienceVideoSurface.visible ? operatorState.currentMediaUrl : ""
        playbackRate: layers.window.playbackPlayer ? layers.window.playbackPlayer.playbackRate : 1

        function syncTransport() {
            if (!audienceVideoSurface.visible || String(source) === "") {
                if (playbackState !== MediaPlayer.StoppedState)
                    stop()
                return
            }
            syncPosition()
            const status = operatorState.playbackStatus
            if (status === "playing" && playbackState !== MediaPlayer.PlayingState)
                play()
            else if (status === "paused" && playbackState !== MediaPlayer.PausedState)
                pause()
            else if (status === "stopped" && playbackState !== MediaPlayer.StoppedState)
                stop()
        }

        // Small drift is left alone: re-seeking a playing video stutters.
        function syncPosition() {
            if (!audienceVideoSurface.visible || !seekable)
                return
            const target = Math.max(0, operatorState.playbackPositionMilliseconds || 0)
            if (Math.abs(position - target) > 450)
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

    Connections {
        target: operatorState
        ignoreUnknownSignals: true
        function onChanged() { audienceMp4VideoPlayer.syncTransport() }
        function onPlaybackControlsChanged() { audienceMp4VideoPlayer.syncTransport() }
        function onCurrentMediaSourceChanged() { audienceMp4VideoPlayer.syncTransport() }
        function onPlaybackProgressChanged() { audienceMp4VideoPlayer.syncPosition() }
        function onSeekRequested(positionMilliseconds) {
            if (audienceVideoSurface.visible && audienceMp4VideoPlayer.seekable)
                audienceMp4VideoPlayer.position = positionMilliseconds
        }
    }

    Image {
        objectName: "audienceCdgFrame"
        anchors.fill: parent
        anchors.margins: layers.padding
        scale: operatorState.lyricDisplayScale || 1
        source: operatorState.cdgFrameDataUrl || ""
        visible: layers.window.performanceActive && layers.cdgTrack && layers.cdgFrameReady
        fillMode: Image.PreserveAspectFit
        cache: false
        smooth: false
    }

    LyricSurface {
        anchors.fill: parent
        anchors.margins: layers.padding
        visible: layers.window.performanceActive && !layers.window.mp4VideoActive && !layers.cdgTrack
                 && layers.hasCues
        projection: operatorState.lyricPresentation || null
        cues: operatorState.lyricCues || []
        synchronizedLyrics: operatorState.lyricProfile !== "id3-uslt-untimed"
        sourceTime: operatorState.lyricPresentation ? operatorState.lyricPresentation.sourceTime : 0
        singerColors: operatorState.singerLyricColors || []
        textColor: operatorState.lyricDisplayColor || "white"
        textSize: 54 * (operatorState.lyricDisplayScale || 1)
    }

    ColumnLayout {
        objectName: "audienceNowPlayingColumn"
        anchors.centerIn: parent
        width: Math.min(parent.width - 128, 1100)
        spacing: 18
        visible: !layers.hasCues && !layers.window.mp4VideoActive
                 && (!layers.window.performanceActive || !layers.cdgTrack || !layers.cdgFrameReady)

        readonly property bool nowPlayingShown: layers.window.performanceActive
                                                && (operatorState.currentTitle || "") !== ""

        // Titles and singer names come from tags and remote requests: never markup.
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 10
            visible: parent.nowPlayingShown

            Text {
                objectName: "audienceTitleLine"
                Layout.fillWidth: true
                text: operatorState.audienceNowPlayingLine || ""
                textFormat: Text.PlainText
                color: operatorState.lyricDisplayColor || "white"
                font.pixelSize: 54
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
            Text {
                objectName: "audienceArtistLine"
                Layout.fillWidth: true
                text: (operatorState.currentArtist || "") !== "" ? operatorState.currentArtist : "Karaoke"
                textFormat: Text.PlainText
                color: operatorState.lyricDisplayColor || "white"
                opacity: 0.78
                font.pixelSize: 30
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }

        Rectangle {
            objectName: "audienceUpNextCard"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(layout.audienceUpNextHeight, audienceUpNextText.implicitHeight + 16)
            visible: parent.nowPlayingShown
            radius: 8
            color: "#CC111827"
            border.color: "#334155"
            border.width: 1

            Text {
                id: audienceUpNextText

                objectName: "audienceUpNextText"
                anchors.fill: parent
                anchors.leftMargin: layout.audienceUpNextHorizontalPadding
                anchors.rightMargin: layout.audienceUpNextHorizontalPadding
                text: operatorState.audienceUpNextLine || ""
                textFormat: Text.PlainText
                color: "#e5e7eb"
                font.pixelSize: 24
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
        }
    }
}
