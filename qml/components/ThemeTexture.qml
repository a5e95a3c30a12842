// The chrome texture of the active theme: a procedural pattern in white,
// black and a few tints, painted at low opacity over what lies behind it and
// kept only in the ring along the edges when a rail is given.
import QtQuick
import KoloQtQuick

Canvas {
    id: textureCanvas

    property string texture: operatorState.chromeTexture
    readonly property var defaults: KoloThemeLibrary.activeTextureOverlay
    readonly property var overrides: KoloThemeLibrary.objectOr(KoloThemeLibrary.objectOr(operatorState.themeEffects).textureOverlay)
    readonly property string presetTexture: String(KoloThemeLibrary.activeChrome.texture || "")
    readonly property string resolvedTexture: texture !== "automatic" ? texture
        : presetTexture !== "automatic" && presetTexture !== "" ? presetTexture : "none"
    property real strengthMultiplier: 1
    property real contrastMultiplier: 1
    readonly property bool manualTexture: texture !== "automatic" && texture !== "none" && texture !== presetTexture
    readonly property real baseStrength: overlayValue("opacity", 0.28)
    property real strength: clampUnit(baseStrength * strengthMultiplier)
    property real patternScale: overrides.scale !== undefined ? Number(overrides.scale)
        : defaults.scale !== undefined ? Number(defaults.scale) : 1
    readonly property real baseContrast: overlayValue("contrast", 0.55)
    property real contrast: clampUnit(baseContrast * contrastMultiplier)
    property real cornerRadius: 0
    property real rail: 0
    property real headerHeight: 0

    visible: resolvedTexture !== "none" && strength > 0 && contrast > 0

    // A hand-picked texture on a preset whose overlay is off still shows;
    // the operator's own values always win.
    function overlayValue(key, manualValue) {
        if (overrides[key] !== undefined)
            return Number(overrides[key])
        if (manualTexture && Number(defaults[key] || 0) === 0)
            return manualValue
        return defaults[key] !== undefined ? Number(defaults[key]) : 0
    }

    // Keeps NaN, so a broken overlay value hides the canvas.
    function clampUnit(value) {
        return Math.max(0, Math.min(1, value))
    }

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onResolvedTextureChanged: requestPaint()
    onStrengthChanged: requestPaint()
    onPatternScaleChanged: requestPaint()
    onContrastChanged: requestPaint()
    onCornerRadiusChanged: requestPaint()
    onRailChanged: requestPaint()
    onHeaderHeightChanged: requestPaint()
    onVisibleChanged: if (visible) requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        if (!visible || width <= 0 || height <= 0)
            return
        const radius = Math.min(cornerRadius, width / 2, height / 2)
        // A plain rectangle clips far faster than the same outline as curves.
        if (radius > 0) {
            KoloCanvasPaths.roundedRectPath(ctx, 0, 0, width, height, radius)
        } else {
            ctx.beginPath()
            ctx.rect(0, 0, width, height)
        }
        ctx.clip()
        const alpha = clampUnit(strength) * clampUnit(contrast)
        ctx.globalAlpha = alpha
        const hole = holeRect()
        ThemeTexturePatterns.paint(ctx, resolvedTexture, width, height, alpha,
                                   Math.max(0.25, Math.min(6, patternScale)), hole)
        if (rail > 0) {
            ctx.globalCompositeOperation = "destination-out"
            ctx.globalAlpha = 1
            ctx.fillRect(hole.x, hole.y, hole.width, hole.height)
        }
    }

    // The area erased after painting; empty without a rail.
    function holeRect() {
        if (rail <= 0)
            return { "x": 0, "y": 0, "width": 0, "height": 0 }
        const top = Math.max(rail, headerHeight)
        return { "x": rail, "y": top, "width": Math.max(0, width - 2 * rail),
                 "height": Math.max(0, height - top - rail) }
    }
}
