// The current scheduled card between songs: its video or picture, full
// screen or inset, and its text above them. The marquee placement has no
// surface here: the strip shows its text.
import QtQuick
import QtMultimedia

Item {
    id: adLayers

    required property Window window
    readonly property bool overlay: window.scheduledAdOverlay
    readonly property real inset: overlay ? Math.max(24, layout.audienceContentPadding) : 0
    readonly property string mediaUrl: String(operatorState.activeScheduledAudienceAdMediaUrl || "")

    // What the audience really sees of the card: ready and an error text.
    function deliveryState() {
        if (window.scheduledAdVideo) {
            const playing = scheduledAdVideoPlayer.playbackState === MediaPlayer.PlayingState
                && scheduledAdVideoPlayer.hasVideo && scheduledAdVideoSurface.sourceRect.width > 0
                && String(scheduledAdVideoPlayer.source) === mediaUrl
            return { ready: playing, error: scheduledAdVideoPlayer.error !== MediaPlayer.NoError
                                            ? scheduledAdVideoPlayer.errorString : "" }
        }
        if (window.scheduledAdImage) {
            const shown = scheduledAdImageSurface.status === Image.Ready
                && String(scheduledAdImageSurface.source) === mediaUrl
            return { ready: shown, error: scheduledAdImageSurface.status === Image.Error
                                          ? "Image could not be loaded" : "" }
        }
        return { ready: window.scheduledAdText, error: "" }
    }

    VideoOutput {
        id: scheduledAdVideoSurface

        objectName: "scheduledAdVideoSurface"
        anchors.fill: parent
        anchors.margins: adLayers.inset
        z: 40
        visible: adLayers.window.scheduledAdVideo
        fillMode: VideoOutput.PreserveAspectFit
    }

    // Ad videos play silently and loop while the card lasts.
    MediaPlayer {
        id: scheduledAdVideoPlayer

        objectName: "scheduledAdVideoPlayer"
        videoOutput: scheduledAdVideoSurface
        source: scheduledAdVideoSurface.visible ? adLayers.mediaUrl : ""

        function syncAdPlayback() {
            if (!scheduledAdVideoSurface.visible || String(source) === "") {
                if (playbackState !== MediaPlayer.StoppedState)
                    stop()
                return
            }
            if (playbackState !== MediaPlayer.PlayingState)
                play()
        }

        onSourceChanged: syncAdPlayback()
        onMediaStatusChanged: {
            if (mediaStatus === MediaPlayer.LoadedMedia || mediaStatus === MediaPlayer.BufferedMedia)
                syncAdPlayback()
            else if (mediaStatus === MediaPlayer.EndOfMedia && scheduledAdVideoSurface.visible)
                play()
        }
        onErrorOccurred: function(error, errorString) {
            if (error !== MediaPlayer.NoError)
                operatorState.reportPlaybackError(errorString)
        }
    }

    Image {
        id: scheduledAdImageSurface

        objectName: "scheduledAdImageSurface"
        anchors.fill: parent
        anchors.margins: adLayers.inset
        z: 41
        visible: adLayers.window.scheduledAdImage
        source: adLayers.window.scheduledAdImage ? adLayers.mediaUrl : ""
        fillMode: adLayers.overlay ? Image.PreserveAspectFit : Image.PreserveAspectCrop
        asynchronous: true
        cache: false
    }

    Rectangle {
        id: adTextBox

        objectName: "scheduledAdTextBox"
        anchors.centerIn: parent
        z: 42
        width: adLayers.overlay ? Math.min(adLayers.width - 96, 1120) : adLayers.width
        height: adLayers.overlay ? Math.min(adLayers.height - 96, adText.implicitHeight + 72) : adLayers.height
        visible: adLayers.window.scheduledAdText
        color: adLayers.overlay ? "#D0111827" : "#B0000000"
        border.color: adLayers.overlay ? "#475569" : "transparent"
        border.width: adLayers.overlay ? 2 : 0
        radius: adLayers.overlay ? 8 : 0

        // Card text is typed by whoever books the ad: never markup.
        Text {
            id: adText

            objectName: "adText"
            anchors.centerIn: parent
            width: parent.width - (adLayers.overlay ? 48 : 144)
            text: operatorState.activeScheduledAudienceAdText || ""
            textFormat: Text.PlainText
            color: operatorState.lyricDisplayColor || "white"
            font.bold: true
            font.pixelSize: adLayers.overlay ? 38 : Math.floor(Math.max(42, Math.min(96, parent.width / 16)))
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
        }
    }
}
