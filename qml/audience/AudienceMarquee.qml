// The strip with the marquee line (or a marquee card's text): scrolling
// pass after pass while running, standing at the left otherwise. Every
// restart is deferred so that a burst of changes sets up one pass.
import QtQuick

Rectangle {
    id: strip

    required property Window window
    readonly property bool marqueeRunning: operatorState.audienceMarqueeEnabled === true || window.scheduledAdMarquee
    readonly property string currentMarqueeText: window.effectiveMarqueeText
    property real activeMarqueeDistance: 1
    property bool configuringMarqueeCycle: false
    readonly property string marqueeDirection: operatorState.audienceMarqueeDirection || ""
    readonly property int marqueeSpeed: operatorState.audienceMarqueeSpeed || 0
    readonly property real marqueeStartX: marqueeDirection === "leftToRight" ? -marqueeText.width : width
    readonly property real marqueeEndX: marqueeDirection === "leftToRight" ? width + 80 : -marqueeText.width - 80
    readonly property int marqueeDurationMs: Math.max(1, Math.round(activeMarqueeDistance / Math.max(1, marqueeSpeed) * 1000))

    function beginMarqueeCycle() {
        activeMarqueeDistance = Math.max(1, width + marqueeText.width + 80)
        configuringMarqueeCycle = true
        marqueeAnimation.stop()
        marqueeText.x = marqueeRunning ? marqueeStartX : 16
        configuringMarqueeCycle = false
        if (marqueeRunning && window.visible)
            marqueeAnimation.start()
    }

    function restartMarqueeCycle() { Qt.callLater(beginMarqueeCycle) }

    // The set-up's own stop lands here and must not start a second pass.
    function completeMarqueeCycle() {
        if (configuringMarqueeCycle || !marqueeRunning || !window.visible)
            return
        restartMarqueeCycle()
    }

    objectName: "audienceMarqueeStrip"
    x: 0
    y: operatorState.audienceMarqueeAtTop === true ? 0 : window.height - height
    width: window.width
    height: Math.max(52, marqueeText.implicitHeight + 8)
    color: operatorState.audienceMarqueeBackgroundColor || "black"
    opacity: 0.86
    clip: true

    onCurrentMarqueeTextChanged: restartMarqueeCycle()
    onWidthChanged: restartMarqueeCycle()
    onMarqueeDirectionChanged: restartMarqueeCycle()
    onMarqueeRunningChanged: restartMarqueeCycle()
    onMarqueeSpeedChanged: restartMarqueeCycle()
    Component.onCompleted: restartMarqueeCycle()

    Connections {
        target: strip.window
        function onVisibleChanged() { strip.restartMarqueeCycle() }
    }

    // Marquee lines carry singer names and ad text: never markup.
    Text {
        id: marqueeText

        objectName: "marqueeText"
        text: strip.currentMarqueeText
        textFormat: Text.PlainText
        color: operatorState.audienceMarqueeTextColor || "white"
        font.pixelSize: 24
        font.bold: true
        wrapMode: Text.WordWrap
        y: (strip.height - height) / 2
        x: strip.marqueeRunning ? strip.marqueeStartX : 16
        onWidthChanged: strip.restartMarqueeCycle()
    }

    NumberAnimation {
        id: marqueeAnimation

        objectName: "marqueeAnimation"
        target: marqueeText
        property: "x"
        from: strip.marqueeStartX
        to: strip.marqueeEndX
        duration: strip.marqueeDurationMs
        easing.type: Easing.Linear
        onStopped: strip.completeMarqueeCycle()
    }
}
