// The three decorated frames. `look` carries the rail width, the frame
// colours, the accent, the metric and clamp functions of the frame, the
// preset's gap, the sweep position and the animation speed.
.pragma library
.import "../components/KoloCanvasPaths.js" as KoloCanvasPaths

const chromeLines = ["#35464D", "#FFFFFF", "#BDCED0", "#F4FFFF", "#6E8188", "#34454D", "#E6F3F4", "#FFFFFF"]

function rounded(ctx, x, y, w, h, r) {
    KoloCanvasPaths.roundedRectPath(ctx, x, y, w, h, r)
}

function jukeboxRim(ctx, width, height, look) {
    const rail = look.rail
    const curve = look.clamp(look.metric("elbowRadius", 30), 16, 48)
    const fill = ctx.createLinearGradient(0, 0, 0, height)
    fill.addColorStop(0, look.colors.geometryCurve)
    fill.addColorStop(0.5, look.accent)
    fill.addColorStop(1, look.colors.geometryCurve)
    rounded(ctx, 0, 0, width, height, curve)
    ctx.fillStyle = fill
    ctx.fill()
    const chromeWidth = Math.max(7, rail * 0.65)
    for (let i = 0; i < 8; ++i) {
        const inset = 2 + i * chromeWidth / 8
        ctx.lineWidth = chromeWidth / 8 + 0.5
        ctx.strokeStyle = chromeLines[i]
        rounded(ctx, inset, inset, width - 2 * inset, height - 2 * inset, Math.max(6, curve - inset))
        ctx.stroke()
    }
    ctx.strokeStyle = look.colors.geometryPin
    ctx.lineWidth = 2
    rounded(ctx, rail - 2, rail - 2, width - 2 * rail + 4, height - 2 * rail + 4, Math.max(6, curve - rail))
    ctx.stroke()
    ctx.globalCompositeOperation = "destination-out"
    rounded(ctx, rail, rail, width - 2 * rail, height - 2 * rail, Math.max(4, curve - rail))
    ctx.fill()
    ctx.globalCompositeOperation = "source-over"
}

function circle(ctx, x, y, radius) {
    ctx.beginPath()
    ctx.arc(x, y, radius, 0, 2 * Math.PI)
    ctx.fill()
}

// The scanner's geometry, kept apart from painting so it can be checked.
function scannerGeometry(width, height, look) {
    const rail = look.rail
    const radius = look.clamp(look.metric("elbowRadius", 42), 22, 58)
    const band = look.clamp(look.metric("bandHeight", 9), 5, 14)
    const dots = look.clamp(Math.round(look.metric("scannerDots", 9)), 5, 15)
    const left = 0.42 * rail
    const right = width - 0.42 * rail
    const top = 0.34 * rail
    const scannerStart = Math.max(left + rail + 0.45 * radius, 0.08 * width)
    const scannerEnd = Math.min(right - rail - 0.45 * radius, width - 0.08 * width)
    return {
        "rail": rail, "radius": radius, "band": band, "dots": dots, "left": left, "right": right, "top": top,
        "bottom": height - 0.34 * rail,
        "upperEnd": Math.min(0.62 * width, left + rail + 1.6 * radius),
        "lowerEnd": Math.min(0.58 * width, left + rail + 1.35 * radius),
        "scannerY": top + 0.5 * band, "scannerStart": scannerStart, "scannerEnd": scannerEnd,
        "span": Math.max(1, scannerEnd - scannerStart)
    }
}

function scannerColors(look) {
    return {
        "F": look.colors.geometryFill || "#3A0710", "C": look.colors.geometryCurve || "#FF1238",
        "P": look.colors.geometryPin || "#FFEBE8", "A": look.accent
    }
}

// The pins that sit near the scanner bar, painted over its lights.
function upperPins(g, width) {
    return [[g.left, g.scannerY + 0.25 * g.radius], [g.left + g.radius, g.top], [g.upperEnd, g.top],
            [width - g.rail - g.radius, g.scannerY + 0.22 * g.rail]]
}

// How far down the bar, its lights and the upper pins reach: the part that
// moves is repainted alone.
function scannerLightsHeight(width, height, look) {
    const g = scannerGeometry(width, height, look)
    return Math.ceil(g.scannerY + Math.max(26, 0.25 * g.radius + 6, 0.22 * g.rail + 6))
}

// Rails, body and lower pins: everything of the console that does not move.
function scannerConsole(ctx, width, height, look) {
    const c = scannerColors(look)
    const g = scannerGeometry(width, height, look)
    const rail = g.rail, radius = g.radius, band = g.band, left = g.left, right = g.right, top = g.top
    const bottom = g.bottom, scannerY = g.scannerY

    const railGradient = ctx.createLinearGradient(0, 0, width, 0)
    railGradient.addColorStop(0, c.F)
    railGradient.addColorStop(0.34, c.C)
    railGradient.addColorStop(0.5, c.A)
    railGradient.addColorStop(0.66, c.C)
    railGradient.addColorStop(1, c.F)
    ctx.lineCap = "round"
    ctx.lineJoin = "round"
    ctx.strokeStyle = railGradient

    ctx.lineWidth = Math.max(4, band)
    ctx.beginPath()
    ctx.moveTo(left, scannerY + 0.25 * radius)
    ctx.quadraticCurveTo(left, top, left + radius, top)
    ctx.lineTo(g.upperEnd, top)
    ctx.bezierCurveTo(g.upperEnd + radius, top, g.upperEnd + 0.55 * radius, scannerY + 0.42 * rail,
                      width - rail - radius, scannerY + 0.22 * rail)
    ctx.quadraticCurveTo(right - 0.35 * radius, scannerY + 0.16 * rail, right - band, top + 0.35 * radius)
    ctx.stroke()

    ctx.globalAlpha = 0.72
    ctx.lineWidth = Math.max(3, 0.65 * band)
    ctx.beginPath()
    ctx.moveTo(left, bottom - 0.35 * radius)
    ctx.quadraticCurveTo(left, bottom, left + radius, bottom)
    ctx.lineTo(g.lowerEnd, bottom)
    ctx.bezierCurveTo(g.lowerEnd + 1.1 * radius, bottom, g.lowerEnd + 1.35 * radius, height - 1.45 * rail,
                      width - 1.3 * rail, height - 1.2 * rail)
    ctx.stroke()

    ctx.globalAlpha = 1
    ctx.fillStyle = c.F
    ctx.globalAlpha = 0.2
    ctx.beginPath()
    ctx.moveTo(left, top + 0.55 * radius)
    ctx.quadraticCurveTo(left, top, left + radius, top)
    ctx.lineTo(width - rail - radius, scannerY + 0.22 * rail)
    ctx.lineTo(width - rail, scannerY + 0.55 * rail)
    ctx.lineTo(left + rail, bottom - 0.4 * radius)
    ctx.quadraticCurveTo(left, bottom - 0.2 * rail, left, bottom - radius)
    ctx.closePath()
    ctx.fill()

    ctx.globalAlpha = 1
    ctx.fillStyle = c.P
    circle(ctx, left + radius, bottom, 3)
    circle(ctx, g.lowerEnd, bottom, 3)
}

// The scanner bar, its dots and the upper pins, over the still console.
function scannerLights(ctx, width, height, look) {
    const c = scannerColors(look)
    const g = scannerGeometry(width, height, look)
    const band = g.band, scannerY = g.scannerY
    ctx.lineCap = "round"
    ctx.lineJoin = "round"

    const dotRadius = Math.max(2.2, Math.min(4.8, 0.36 * band))
    const sweepX = g.scannerStart + g.span * look.sweep
    const p = Math.max(0, Math.min(1, look.sweep))
    const glow = Math.max(0.035, Math.min(0.12, 44 / g.span))
    const bar = ctx.createLinearGradient(g.scannerStart, scannerY, g.scannerEnd, scannerY)
    bar.addColorStop(0, "rgba(255, 18, 56, 0)")
    bar.addColorStop(Math.max(0, p - 2.4 * glow), "rgba(255, 18, 56, 0)")
    bar.addColorStop(Math.max(0, p - 0.8 * glow), "rgba(255, 80, 98, 0.16)")
    bar.addColorStop(p, "rgba(255, 235, 232, 0.42)")
    bar.addColorStop(Math.min(1, p + 0.8 * glow), "rgba(255, 80, 98, 0.16)")
    bar.addColorStop(Math.min(1, p + 2.4 * glow), "rgba(255, 18, 56, 0)")
    bar.addColorStop(1, "rgba(255, 18, 56, 0)")
    ctx.globalAlpha = 0.7
    ctx.strokeStyle = bar
    ctx.lineWidth = Math.max(2, 0.42 * band)
    ctx.beginPath()
    ctx.moveTo(g.scannerStart, scannerY)
    ctx.lineTo(g.scannerEnd, scannerY)
    ctx.stroke()
    ctx.globalAlpha = 1

    for (let i = 0; i < g.dots; ++i) {
        const x = g.scannerStart + g.span * i / (g.dots - 1)
        const d = Math.abs(x - sweepX)
        const core = Math.max(0, 1 - d / Math.max(1, 0.085 * g.span))
        const halo = 0.45 * Math.max(0, 1 - d / Math.max(1, 0.18 * g.span))
        const glowRadius = 5 + 11 * core + 5 * halo
        const light = ctx.createRadialGradient(x, scannerY, 0.3 * dotRadius, x, scannerY, glowRadius)
        light.addColorStop(0, c.P)
        light.addColorStop(0.28, c.A)
        light.addColorStop(1, "rgba(0, 0, 0, 0)")
        ctx.globalAlpha = 0.24 + 0.42 * core
        ctx.fillStyle = light
        circle(ctx, x, scannerY, glowRadius)
        ctx.globalAlpha = 0.34 + 0.46 * Math.max(core, halo)
        // A missing pin colour leaves the previous fill in force.
        if (core > 0.68) {
            if (look.colors.geometryPin)
                ctx.fillStyle = look.colors.geometryPin
        } else {
            ctx.fillStyle = c.A
        }
        circle(ctx, x, scannerY, dotRadius)
    }

    ctx.globalAlpha = 1
    ctx.fillStyle = c.P
    const pins = upperPins(g, width)
    for (let i = 0; i < pins.length; ++i)
        circle(ctx, pins[i][0], pins[i][1], 3)
}

function consoleElbows(ctx, width, height, look) {
    const rail = look.rail
    const radius = look.clamp(look.metric("elbowRadius", 28), 12, 48)
    const band = look.clamp(look.metric("bandHeight", 10), 4, 12)
    const gap = look.gap
    const elbowX = rail + radius
    const endX = width - 18
    const splitY = 0.48 * height

    ctx.fillStyle = look.accent
    ctx.beginPath()
    ctx.moveTo(endX, 0)
    ctx.lineTo(elbowX, 0)
    ctx.quadraticCurveTo(0, 0, 0, radius + band)
    ctx.lineTo(0, splitY - gap)
    ctx.lineTo(rail, splitY - gap)
    ctx.lineTo(rail, radius + band)
    ctx.quadraticCurveTo(rail, band, elbowX, band)
    ctx.lineTo(endX, band)
    ctx.closePath()
    ctx.fill()

    if (look.speed > 0) {
        const x = elbowX + (width - rail - radius - 26) * look.sweep
        const half = Math.max(70, 0.18 * width)
        const sweep = ctx.createLinearGradient(x - half, 0, x + half, 0)
        sweep.addColorStop(0, "rgba(255, 255, 255, 0)")
        sweep.addColorStop(0.5, "rgba(255, 255, 255, 0.16)")
        sweep.addColorStop(1, "rgba(255, 255, 255, 0)")
        ctx.fillStyle = sweep
        ctx.globalAlpha = 0.16
        ctx.fillRect(rail, 0, Math.max(0, width - rail - 18), band)
        ctx.globalAlpha = 1
    }

    ctx.fillStyle = look.colors.geometryPin || "#CC99CC"
    ctx.beginPath()
    ctx.moveTo(0, splitY + gap)
    ctx.lineTo(0, height - radius - band)
    ctx.quadraticCurveTo(0, height, elbowX, height)
    ctx.lineTo(endX, height)
    ctx.lineTo(endX, height - band)
    ctx.lineTo(elbowX, height - band)
    ctx.quadraticCurveTo(rail, height - band, rail, height - radius - band)
    ctx.lineTo(rail, splitY + gap)
    ctx.closePath()
    ctx.fill()

    if (look.speed > 0) {
        const x = elbowX + (width - rail - radius - 26) * (1 - look.sweep)
        const half = Math.max(70, 0.16 * width)
        const sweep = ctx.createLinearGradient(x - half, height - band, x + half, height)
        sweep.addColorStop(0, "rgba(255, 255, 255, 0)")
        sweep.addColorStop(0.5, "rgba(255, 255, 255, 0.12)")
        sweep.addColorStop(1, "rgba(255, 255, 255, 0)")
        ctx.fillStyle = sweep
        ctx.globalAlpha = 0.14
        ctx.fillRect(rail, height - band, Math.max(0, width - rail - 18), band)
        ctx.globalAlpha = 1
    }

    for (let i = 1; i <= 3; ++i)
        ctx.clearRect(0, radius + (splitY - radius) * i / 4, rail, gap)
    const s = Math.max(elbowX + 20, 0.68 * width)
    ctx.clearRect(s, 0, gap, band)
    ctx.fillStyle = look.colors.geometryFill || "#9999FF"
    ctx.fillRect(s + gap, 0, Math.max(0, width - s - 24), band)
    ctx.fillRect(width - 12, 0, 12, band)
    ctx.fillRect(width - 12, height - band, 12, band)
    ctx.fillStyle = "#FFCC99"
    ctx.fillRect(0, splitY + gap, rail, Math.min(40, 0.08 * height))
}
