// The decorative frame three presets draw around the operator window: the
// jukebox chrome rim, the scanner console and the console elbows. The window
// insets its content by the rail and insets given here.
import QtQuick
import KoloQtQuick

Item {
    id: frame

    readonly property string basePreset: operatorState.themeBasePreset
    readonly property bool fifties: basePreset === "fifties"
    readonly property bool lcars: basePreset === "lcars"
    readonly property bool knightRider: basePreset === "knightRider" || basePreset === "knightRiderSteel"
    readonly property var geometry: KoloThemeLibrary.objectOr(KoloThemeLibrary.definition.geometry)
    readonly property var metrics: KoloThemeLibrary.objectOr(KoloThemeLibrary.objectOr(operatorState.themeComponentMetrics).ThemeFrame)
    readonly property var frameColors: KoloThemeLibrary.objectOr(operatorState.themePreset === "custom"
                                                                 ? operatorState.customSkinColors : KoloThemeLibrary.activeSkin)
    readonly property real railWidth: lcars ? clamp(metric("railWidth", 30), 16, 48)
        : fifties ? clamp(metric("railWidth", 18), 12, 28)
        : knightRider ? clamp(metric("railWidth", 34), 18, 44) : 0
    readonly property real rightInset: fifties || knightRider ? railWidth : 0
    readonly property real verticalInset: fifties ? railWidth : lcars ? 14 : knightRider ? Math.max(10, railWidth * 0.58) : 0
    readonly property real animationSpeed: lcars || knightRider ? clamp(metric("animationSpeed", knightRider ? 0.22 : 0.12), 0, 1.5) : 0
    readonly property real scannerSweepPosition: animationSpeed <= 0 ? 0.5
        : animationPhase <= 0.5 ? animationPhase * 2 : 2 - animationPhase * 2
    property real animationPhase: 0

    visible: lcars || fifties || knightRider

    // Keeps NaN, so an unreadable metric draws nothing rather than a guess.
    function clamp(value, low, high) {
        return Math.max(low, Math.min(high, value))
    }

    // What the painters need of the frame.
    function look() {
        return {
            "rail": railWidth, "colors": frameColors, "accent": operatorState.accentColor,
            "metric": metric, "clamp": clamp, "gap": Number(geometry.gap) || 6,
            "sweep": scannerSweepPosition, "speed": animationSpeed
        }
    }

    function metric(key, fallback) {
        if (metrics[key] !== undefined)
            return Number(metrics[key])
        if (geometry[key])
            return Number(geometry[key])
        return Number(fallback)
    }

    NumberAnimation {
        id: frameMotion
        target: frame
        property: "animationPhase"
        from: 0
        to: 1
        duration: Math.max(9000, 7200 / Math.max(0.08, frame.animationSpeed))
        loops: Animation.Infinite
        running: (frame.knightRider || frame.lcars) && frame.visible && frame.animationSpeed > 0
                 && frame.width > 0 && frame.height > 0
        onRunningChanged: if (!running) frame.animationPhase = 0
    }

    Canvas {
        id: glass
        objectName: "themeFrameGlass"
        anchors.fill: parent

        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        Connections {
            target: frame
            function onAnimationSpeedChanged() { glass.requestPaint() }
            // The scanner's moving lights have a canvas of their own.
            function onAnimationPhaseChanged() { if (!frame.knightRider) glass.requestPaint() }
        }
        Connections {
            target: operatorState
            function onAppearanceChanged() { glass.requestPaint() }
        }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (width < 100 || height < 100)
                return
            const look = frame.look()
            if (frame.fifties)
                ThemeFramePainters.jukeboxRim(ctx, width, height, look)
            else if (frame.knightRider)
                ThemeFramePainters.scannerConsole(ctx, width, height, look)
            else if (frame.lcars)
                ThemeFramePainters.consoleElbows(ctx, width, height, look)
        }
    }

    // The scanner bar, its lamps and the pins beside them: the only part of
    // the console that moves, repainted alone at the animation's rate.
    Canvas {
        id: scannerLights
        objectName: "themeFrameScannerLights"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: frame.knightRider && frame.width >= 100 && frame.height >= 100
                ? Math.min(frame.height, ThemeFramePainters.scannerLightsHeight(frame.width, frame.height, frame.look()))
                : 0
        visible: height > 0

        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        Connections {
            target: frame
            function onAnimationPhaseChanged() { scannerLights.requestPaint() }
            function onAnimationSpeedChanged() { scannerLights.requestPaint() }
        }
        Connections {
            target: operatorState
            function onAppearanceChanged() { scannerLights.requestPaint() }
        }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (height > 0)
                ThemeFramePainters.scannerLights(ctx, frame.width, frame.height, frame.look())
        }
    }

    ThemeMaterial {
        anchors.fill: parent
        materialLayer: "base"
        cacheLayer: true
        rail: frame.railWidth
        cornerRadius: frame.fifties || frame.knightRider ? frame.metric("elbowRadius", 30) : 0
    }
}
