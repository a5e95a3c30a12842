// The procedural chrome patterns. No random source: every value comes from
// the loop position, so the same size and settings paint the same pixels.
// `hole` is the area the caller erases afterwards; marks that fall wholly
// inside it are skipped, which leaves the kept ring exactly as painted.
.pragma library

function line(ctx, x, y, w, h, light) {
    ctx.fillStyle = light ? "#FFFFFF" : "#000000"
    ctx.fillRect(x, y, w, h)
}

// Where a row's walk may resume: past the marks inside the hole. A mark at x
// reaches from x + left to x + right, and its row from y0 to y1.
function resumeX(hole, x, stepX, left, right, y0, y1) {
    if (hole.width <= 0 || y0 < hole.y || y1 > hole.y + hole.height)
        return x
    if (x + left < hole.x || x + right > hole.x + hole.width)
        return x
    const end = hole.x + hole.width - right
    return x + Math.max(1, Math.floor((end - x) / stepX) + 1) * stepX
}

// Strokes a straight line that falls to the right, leaving out what lies
// above or below the canvas and the stretch wholly inside the hole (by more
// than the stroke reaches).
function strokeKeptParts(ctx, x0, y0, x1, y1, height, hole) {
    const reach = ctx.lineWidth + 2
    if (!(x1 > x0 && y1 > y0)) {
        ctx.beginPath()
        ctx.moveTo(x0, y0)
        ctx.lineTo(x1, y1)
        ctx.stroke()
        return
    }
    const slope = (y1 - y0) / (x1 - x0)
    const xAt = function(y) { return x0 + (y - y0) / slope }
    const yAt = function(x) { return y0 + (x - x0) * slope }
    const start = Math.max(x0, xAt(-reach))
    const end = Math.min(x1, xAt(height + reach))
    if (end <= start)
        return
    let gapStart = end
    let gapEnd = start
    if (hole.width > 0 && hole.height > 0) {
        gapStart = Math.max(start, hole.x + reach, xAt(hole.y + reach))
        gapEnd = Math.min(end, hole.x + hole.width - reach, xAt(hole.y + hole.height - reach))
    }
    ctx.beginPath()
    if (gapEnd - gapStart <= 2 * reach) {
        ctx.moveTo(start, yAt(start))
        ctx.lineTo(end, yAt(end))
    } else {
        ctx.moveTo(start, yAt(start))
        ctx.lineTo(gapStart, yAt(gapStart))
        ctx.moveTo(gapEnd, yAt(gapEnd))
        ctx.lineTo(end, yAt(end))
    }
    ctx.stroke()
}

function lineRows(ctx, width, height, spacing, step, streak) {
    for (let y = 0; y < height; y += spacing) {
        line(ctx, 0, y, width, step, false)
        line(ctx, 0, y + step, width, step, true)
        if (streak)
            line(ctx, (37 * y) % Math.max(1, width), y, width / 3, 1, true)
    }
}

function gloss(ctx, width, height, alpha, step, s1, s2) {
    const gradient = ctx.createLinearGradient(0, 0, 0.35 * width, height * step)
    gradient.addColorStop(0, "#FFFFFF")
    gradient.addColorStop(s1, "#FFFFFF")
    gradient.addColorStop(s2, "#000000")
    gradient.addColorStop(1, "#FFFFFF")
    ctx.globalAlpha = alpha
    ctx.fillStyle = gradient
    ctx.fillRect(0, 0, width, height)
}

function pinstripe(ctx, width, height, step) {
    const spacing = 4 * step
    for (let y = 0; y < height; y += spacing) {
        line(ctx, 0, y, width, 1, true)
        line(ctx, 0, y + 1, width, 1, false)
    }
}

// A negative n gives a negative alpha, which the canvas ignores: the alpha
// before it stays in force, as intended.
function midnightMist(ctx, width, height, a, step, hole) {
    const spacing = 8 * step
    for (let y = -spacing; y < height + spacing; y += spacing) {
        for (let x = -spacing; x < width + spacing; x += 2 * spacing) {
            const resume = resumeX(hole, x, 2 * spacing, -16 - 10 * step, 16 + 46 * step + 1, y - 9, y + 11 + 6 * step)
            if (resume !== x) {
                x = resume - 2 * spacing
                continue
            }
            const n = ((13 * x + 29 * y + 97) % 37) / 37
            const w = (18 + 28 * n) * step
            const h = Math.max(1, (2 + 4 * n) * step)
            ctx.globalAlpha = a * (0.16 + 0.22 * n)
            ctx.fillStyle = n > 0.55 ? "#D9F3FF" : "#8B7CFF"
            ctx.fillRect(x + 16 * n, y + 9 * n, w, h)
            ctx.globalAlpha = ctx.globalAlpha * 0.55
            ctx.fillStyle = "#6FD3FF"
            ctx.fillRect(x + 16 * n + 0.35 * w, y + 9 * n + h, 0.55 * w, 1)
        }
    }
    ctx.globalAlpha = a * 0.45
    for (let y = 3; y < height; y += 11 * step)
        line(ctx, 0, y + (y % 5), width, 1, false)
}

function graphiteDust(ctx, width, height, b, step, hole) {
    ctx.lineCap = "square"
    for (let y = -0.15 * height; y < height + 12 * step; y += 5 * step) {
        const n = ((19 * y + 7 * width) % 41) / 41
        ctx.globalAlpha = b * (0.1 + 0.18 * n)
        ctx.strokeStyle = n > 0.48 ? "#F4EEDF" : "#000000"
        ctx.lineWidth = Math.max(1, (n > 0.65 ? 2 : 1) * step)
        strokeKeptParts(ctx, -12 * step + 9 * n, y + 7 * n, width + 12 * step, y + 0.1 * width + 12 * n,
                        height, hole)
    }
    const speck = Math.max(1, step)
    for (let y = 0; y < height; y += 9 * step) {
        for (let x = 0; x < width; x += 13 * step) {
            const resume = resumeX(hole, x, 13 * step, 0, 6 + 6 * step + 1, y, y + 6 + 3 * step)
            if (resume !== x) {
                x = resume - 13 * step
                continue
            }
            const n = ((17 * x + 31 * y + 11) % 29) / 29
            ctx.globalAlpha = b * (0.12 + 0.22 * n)
            ctx.fillStyle = n > 0.54 ? "#D8D0BF" : "#050504"
            ctx.fillRect(x + 5 * n, y + 4 * n, Math.max(1, (1 + 3 * n) * step), speck)
            if (n > 0.72) {
                ctx.globalAlpha = b * 0.16
                ctx.fillStyle = "#EEE7D7"
                ctx.fillRect(x + 2 * step, y + 2 * step, Math.max(1, 4 * step), speck)
            }
        }
    }
    const e = Math.max(4, 9 * step)
    ctx.globalAlpha = b * 0.34
    ctx.fillStyle = "#000000"
    ctx.fillRect(0, 0, width, Math.min(e, height))
    ctx.fillRect(0, Math.max(0, height - e), width, Math.min(e, height))
    ctx.fillRect(0, 0, Math.min(e, width), height)
    ctx.fillRect(Math.max(0, width - e), 0, Math.min(e, width), height)
    ctx.globalAlpha = b * 0.22
    ctx.fillStyle = "#F5EEDC"
    ctx.fillRect(0.45 * e, 0.55 * e, Math.max(1, width - 1.2 * e), 1)
    ctx.fillRect(0.55 * e, 0.45 * e, 1, Math.max(1, height - 1.2 * e))
}

function micaNoise(ctx, width, height, b, step, hole) {
    ctx.globalAlpha = b * 0.55
    const gradient = ctx.createLinearGradient(0, 0, width, height)
    gradient.addColorStop(0, "#FFFFFF")
    gradient.addColorStop(0.36, "#DCE9F8")
    gradient.addColorStop(0.72, "#F2F0EA")
    gradient.addColorStop(1, "#000000")
    ctx.fillStyle = gradient
    ctx.fillRect(0, 0, width, height)
    const speck = Math.max(1, step)
    for (let y = 0; y < height; y += 6 * step) {
        for (let x = 0; x < width; x += 8 * step) {
            const resume = resumeX(hole, x, 8 * step, 0, 6 + speck, y, y + 5 + speck)
            if (resume !== x) {
                x = resume - 8 * step
                continue
            }
            const n = ((23 * x + 41 * y + 5) % 31) / 31
            ctx.globalAlpha = b * (0.08 + 0.1 * n)
            ctx.fillStyle = n > 0.45 ? "#FFFFFF" : "#9BBBE3"
            ctx.fillRect(x + 5 * n, y + 4 * n, speck, speck)
        }
    }
    ctx.globalAlpha = b * 0.18
    ctx.fillStyle = "#FFFFFF"
    ctx.fillRect(1, 1, Math.max(0, width - 2), Math.min(2 * step, height))
}

function grain(ctx, width, height, step, distressed, hole) {
    for (let y = 0; y < height; y += 7 * step) {
        for (let x = 0; x < width; x += 11 * step) {
            const resume = resumeX(hole, x, 11 * step, 0, 7 + 10 * step, y, y + 5 + step)
            if (resume !== x) {
                x = resume - 11 * step
                continue
            }
            const n = ((17 * x + 31 * y) % 23) / 23
            line(ctx, x + 6 * n, y + 4 * n, distressed ? (2 + 8 * n) * step : step, step, n > 0.5)
        }
    }
}

// Paints one texture at the alpha already set; an unknown id paints nothing.
function paint(ctx, id, width, height, a, step, hole) {
    switch (id) {
    case "pinstripe": pinstripe(ctx, width, height, step); break
    case "midnightMist": midnightMist(ctx, width, height, a, step, hole); break
    case "graphiteDust": graphiteDust(ctx, width, height, a, step, hole); break
    case "micaNoise": micaNoise(ctx, width, height, a, step, hole); break
    case "brushedMetal": lineRows(ctx, width, height, 3 * step, step, true); break
    case "phosphorLines": lineRows(ctx, width, height, 5 * step, step, false); break
    case "cassetteGrooves": lineRows(ctx, width, height, 9 * step, step, false); break
    case "celGloss": gloss(ctx, width, height, a, step, 0.46, 0.47); break
    case "enamel": gloss(ctx, width, height, a, step, 0.12, 0.38); break
    case "softGloss": gloss(ctx, width, height, a, step, 0.3, 0.7); break
    case "neonGrain": grain(ctx, width, height, step, false, hole); break
    case "distressed": grain(ctx, width, height, step, true, hole); break
    }
}
