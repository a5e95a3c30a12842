// The chrome finish of a surface: shading, trim, bevel, gloss band, an
// optional moving light sweep, edge wear and the chrome texture, all kept to
// a ring along the edges and a band at the top so the content shows through.
import QtQuick
import KoloQtQuick

Item {
    id: material

    property string materialLayer: "base"
    property string motionResponse: "responsive"
    property color liveTint: operatorState.accentColor
    property real cornerRadius: 6
    property real rail: Math.max(3, operatorState.chromeThickness * 2)
    property real headerHeight: 0
    property bool pressed: false
    property bool drawTrim: true
    property bool cacheLayer: false

    readonly property alias resolvedTexture: textureFinish.resolvedTexture
    readonly property alias textureStrength: textureFinish.strength
    readonly property alias textureContrast: textureFinish.contrast
    readonly property real thickness: operatorState.chromeThickness
    readonly property color trim: operatorState.chromeTrimColor
    readonly property bool explicitTrim: operatorState.chromeTrim !== "automatic"
    readonly property real shading: operatorState.chromeShading
    readonly property real light: unitEffect("light", "intensity", 0.32)
    readonly property real reflectivity: unitEffect("material", "reflectivity", 0)
    readonly property real roughness: unitEffect("material", "roughness", 1)
    readonly property real wear: unitEffect("material", "edgeWear", 0)
    readonly property real highlight: unitEffect("highlight", "opacity", 0)
    readonly property real bevel: KoloThemeLibrary.effect("bevel", "outer", 0)
    readonly property real highlightHeight: KoloThemeLibrary.effect("highlight", "height", 4)
    readonly property real targetLayerDepth: materialLayer === "active" ? 1 : materialLayer === "raised" ? 0.52 : 0
    readonly property bool liveMotion: motionResponse === "live" && materialLayer === "active"
    readonly property bool animated: motionResponse !== "static"
    readonly property real layerLift: 0.86 + (1.28 - 0.86) * layerDepth
    readonly property real layerTrimLift: 0.82 + (1.22 - 0.82) * layerDepth
    readonly property real layerHighlightLift: 0.76 + (1.35 - 0.76) * layerDepth
    readonly property real shine: Math.min(0.65, shading * light * (0.2 + reflectivity * (1 - roughness)) * layerLift)

    // Whether any step of the finish would leave a mark; a finish that would
    // paint nothing is not created, which spares flat themes a canvas per surface.
    readonly property bool paintsFinish: shine > 0 || (drawTrim && (explicitTrim || shading > 0))
        || Math.min(0.65, highlight * light * layerHighlightLift) > 0 || liveAmplitude > 0 || wear > 0

    property real layerDepth: targetLayerDepth
    property real liveAmplitude: liveMotion ? 1 : 0
    property real livePhase: 0

    Behavior on layerDepth {
        enabled: material.animated
        NumberAnimation { duration: 170; easing.type: Easing.OutCubic }
    }

    Behavior on liveAmplitude {
        enabled: material.animated
        NumberAnimation { duration: 220; easing.type: Easing.InOutSine }
    }

    function unitEffect(group, key, fallback) {
        return Math.max(0, Math.min(1, KoloThemeLibrary.effect(group, key, fallback)))
    }

    function repaint() {
        if (finishLoader.item)
            finishLoader.item.requestPaint()
    }

    onCornerRadiusChanged: repaint()
    onMaterialLayerChanged: repaint()
    onMotionResponseChanged: repaint()
    onLiveTintChanged: repaint()
    onLayerDepthChanged: repaint()
    onLiveAmplitudeChanged: repaint()
    onLivePhaseChanged: repaint()
    onRailChanged: repaint()
    onHeaderHeightChanged: repaint()
    onPressedChanged: repaint()
    onDrawTrimChanged: repaint()
    onThicknessChanged: repaint()
    onTrimChanged: repaint()
    onExplicitTrimChanged: repaint()
    onShadingChanged: repaint()
    onLightChanged: repaint()
    onReflectivityChanged: repaint()
    onRoughnessChanged: repaint()
    onWearChanged: repaint()
    onHighlightChanged: repaint()
    onBevelChanged: repaint()
    onHighlightHeightChanged: repaint()

    layer.enabled: cacheLayer && visible && width > 0 && height > 0
    layer.smooth: false

    NumberAnimation {
        id: liveSweep
        target: material
        property: "livePhase"
        from: 0
        to: 1
        duration: 2600
        loops: Animation.Infinite
        running: material.liveMotion && material.visible && material.width > 0 && material.height > 0
        onRunningChanged: if (!running) material.livePhase = 0
    }

    Loader {
        id: finishLoader
        anchors.fill: parent
        active: material.paintsFinish && material.width > 0 && material.height > 0
        sourceComponent: Component {
            Canvas {
                id: finish
                anchors.fill: parent

                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()

                // The rounded outline at an inset, its radius following the corner.
                function insetPath(ctx, inset) {
                    const w = Math.max(0, width - 2 * inset)
                    const h = Math.max(0, height - 2 * inset)
                    const r = Math.max(0, Math.min(material.cornerRadius - inset, w / 2, h / 2))
                    KoloCanvasPaths.roundedRectPath(ctx, inset, inset, w, h, r)
                }

                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    if (width <= 0 || height <= 0)
                        return
                    const m = material
                    insetPath(ctx, 0)
                    ctx.clip()

                    const shadingGradient = ctx.createLinearGradient(0, 0, 0, Math.max(1, height))
                    shadingGradient.addColorStop(0, m.pressed ? "#000000" : "#FFFFFF")
                    shadingGradient.addColorStop(0.4 + m.roughness * 0.2, "#808080")
                    shadingGradient.addColorStop(1, m.pressed ? "#FFFFFF" : "#000000")
                    ctx.globalAlpha = m.shine
                    ctx.fillStyle = shadingGradient
                    ctx.fillRect(0, 0, width, height)

                    if (m.drawTrim && (m.explicitTrim || m.shading > 0)) {
                        ctx.globalAlpha = m.explicitTrim ? 0.85 : Math.min(0.8, m.shading * 0.55 * m.layerTrimLift)
                        ctx.strokeStyle = m.trim
                        ctx.lineWidth = m.thickness
                        insetPath(ctx, m.thickness / 2)
                        ctx.stroke()
                    }

                    ctx.globalAlpha = Math.min(0.65, m.highlight * m.light * m.layerHighlightLift)
                    ctx.strokeStyle = m.pressed ? "#000000" : "#FFFFFF"
                    ctx.lineWidth = Math.max(1, Math.min(m.thickness, m.bevel))
                    insetPath(ctx, m.thickness + 1)
                    ctx.stroke()

                    ctx.globalAlpha = m.shine * m.highlight
                    ctx.fillStyle = "#FFFFFF"
                    ctx.fillRect(2, 2, width - 4, m.highlightHeight)

                    if (m.liveAmplitude > 0) {
                        const x = m.livePhase * (width + height + 80) - 40
                        const alpha = m.liveAmplitude * Math.min(0.22, 0.08 + m.light * 0.14)
                        ctx.lineCap = "round"
                        ctx.globalAlpha = alpha
                        ctx.strokeStyle = m.liveTint
                        ctx.lineWidth = Math.max(2, m.thickness * 1.6)
                        ctx.beginPath()
                        ctx.moveTo(x, 0)
                        ctx.lineTo(x - height * 0.42, height)
                        ctx.stroke()
                        ctx.globalAlpha = alpha * 0.7
                        ctx.strokeStyle = "#FFFFFF"
                        ctx.lineWidth = Math.max(1, m.thickness * 0.75)
                        ctx.beginPath()
                        ctx.moveTo(x + 9, 0)
                        ctx.lineTo(x + 9 - height * 0.42, height)
                        ctx.stroke()
                    }

                    if (m.wear > 0) {
                        ctx.globalAlpha = Math.min(0.7, m.wear)
                        for (let x = 7; x < width; x += 19) {
                            ctx.fillStyle = x % 3 !== 0 ? "#FFFFFF" : "#000000"
                            ctx.fillRect(x, 1 + x % 5, 3 + x % 7, 1)
                            ctx.fillRect(width - x, height - 3 - x % 3, 4, 1)
                        }
                    }

                    ctx.globalAlpha = 1
                    ctx.globalCompositeOperation = "destination-out"
                    const top = Math.max(m.rail, m.headerHeight)
                    ctx.fillRect(m.rail, top, Math.max(0, width - 2 * m.rail), Math.max(0, height - top - m.rail))
                }
            }
        }
    }

    ThemeTexture {
        id: textureFinish
        anchors.fill: parent
        cornerRadius: material.cornerRadius
        rail: material.rail
        headerHeight: material.headerHeight
        strengthMultiplier: material.layerLift
        contrastMultiplier: material.materialLayer === "active" ? 1.18 : material.materialLayer === "raised" ? 1.05 : 0.9
    }
}
