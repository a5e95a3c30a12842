// Column and stack arithmetic of the operator workspace, free of items so
// every size can be checked from a table.
.pragma library

function finite(value, fallback) {
    return typeof value === "number" && isFinite(value) ? value : fallback
}

// Widths of the singer, queue and playback columns. The singer column is
// settled first; the fractions are wishes clamped to the other minimums.
function columnWidths(available, fractionSinger, fractionQueue, singerMin, queueMin, playbackMin) {
    const a = Math.max(1, finite(available, 1))
    const minimumTotal = singerMin + queueMin + playbackMin
    let singer
    let queue
    if (a <= minimumTotal) {
        singer = singerMin * a / minimumTotal
        queue = queueMin * a / minimumTotal
    } else {
        singer = Math.min(Math.max(a * fractionSinger, singerMin), a - queueMin - playbackMin)
        queue = Math.min(Math.max(a * fractionQueue, queueMin), a - singer - playbackMin)
    }
    return { singer: singer, queue: queue, playback: Math.max(1, a - singer - queue) }
}

// New singer fraction while the first divider is dragged; the pair keeps
// its sum so the playback column holds still.
function firstDividerSingerFraction(available, startSinger, startQueue, delta, singerMin, queueMin) {
    const pair = startSinger + startQueue
    return Math.max(singerMin / available, Math.min(pair - queueMin / available, startSinger + delta / available))
}

function secondDividerQueueFraction(available, startSinger, startQueue, delta, queueMin, playbackMin) {
    const lower = queueMin / available
    const upper = Math.max(lower, 1 - startSinger - playbackMin / available)
    return Math.max(lower, Math.min(upper, startQueue + delta / available))
}

// Height of one panel of the playback stack; both shrink in proportion to
// their minimums when the stack cannot hold them.
function stackHeight(stackHeightValue, spacing, karaokeMinimum, musicMinimum, revealed, weight, karaokeWeight,
                     revealedWeight) {
    const base = weight === karaokeWeight ? karaokeMinimum : musicMinimum
    const space = Math.max(0, finite(stackHeightValue, 0) - spacing)
    const need = karaokeMinimum + musicMinimum
    if (need > space)
        return space * base / Math.max(1, need)
    if (!revealed || !(revealedWeight > 0))
        return base
    return base + (space - need) * weight / revealedWeight
}

function panelMinimum(revealed, implicitHeight, headerHeight) {
    return revealed ? Math.max(headerHeight, finite(implicitHeight, 0)) : headerHeight
}

function hotbarKeyWidth(scrollerWidth, spacing, entryCount) {
    const count = Math.max(1, entryCount)
    return Math.max(88, (finite(scrollerWidth, 0) - spacing * (count - 1)) / count)
}
