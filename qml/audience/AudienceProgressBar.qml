// How far the song has run, along the top or bottom edge of the whole
// window; the fill follows the presentation clock.
import QtQuick

Rectangle {
    id: track

    required property Window window
    readonly property real duration: operatorState.playbackDurationMilliseconds || 0
    readonly property real fraction: duration > 0
        ? Math.max(0, Math.min(1, (operatorState.presentationPositionMilliseconds || 0) / duration)) : 0

    objectName: "audienceProgressTrack"
    x: 0
    y: operatorState.audienceProgressBarPosition === "bottom" ? window.height - height : 0
    width: window.width
    height: duration > 0 ? (operatorState.audienceProgressBarThickness || 0) : 0
    visible: window.performanceActive && duration > 0 && (operatorState.currentTitle || "") !== ""
    color: "#47000000"

    Rectangle {
        objectName: "audienceProgressFill"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: track.width * track.fraction
        color: operatorState.audienceProgressBarColor || "white"
        opacity: 0.92
    }
}
