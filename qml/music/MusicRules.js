// Pure rules of the music panel and window: texts, selection, drops and the
// equaliser's pointer mapping. UI sizes round halves upward (Math.round).
.pragma library

function finite(value) {
    const n = Number(value)
    return isFinite(n) ? n : 0
}

function scaled(size, scale) { return Math.round(size * finite(scale)) }

// Minutes are not limited to 59: 4,530,000 ms is 75:30.
function formatTrackTime(milliseconds) {
    const total = Math.max(0, Math.floor(finite(milliseconds) / 1000))
    const seconds = total % 60
    return Math.floor(total / 60) + ":" + (seconds < 10 ? "0" : "") + seconds
}

// The file name after the last "/" or "\", without its last extension.
function trackTitle(path) {
    const text = String(path === undefined || path === null ? "" : path)
    const name = text.slice(Math.max(text.lastIndexOf("/"), text.lastIndexOf("\\")) + 1)
    return name.replace(/\.[^.]+$/, "")
}

function capitalized(text) { return text.length > 0 ? text.charAt(0).toUpperCase() + text.slice(1) : text }

function modeLabel(mode) {
    const text = String(mode || "")
    return text === "manual" ? "After" : capitalized(text)
}

function modeIcon(mode) {
    switch (mode) {
    case "off": return "[]"
    case "continuous": return "\u221E"
    case "between": return "\u21E5"
    default: return "\u21AA"
    }
}

const modeCycle = ["off", "continuous", "between", "after"]

// "manual" shows as "After", so the cycle treats it as "after" and moves on to "off".
function nextFillerMode(mode) {
    const position = modeCycle.indexOf(mode === "manual" ? "after" : mode)
    return modeCycle[(position + 1 + 4) % 4]
}

// The sheet lists no "after": it shows at "Off".
const settingsModes = ["off", "manual", "between", "continuous"]
function settingsModeIndex(mode) { return Math.max(0, settingsModes.indexOf(mode)) }

// Both equalisers visible reads as "dual".
function deckViewMode(showEqualizer, aVisible, bVisible) {
    if (showEqualizer && bVisible && !aVisible)
        return "bEq"
    if (showEqualizer && aVisible && !bVisible)
        return "aEq"
    return "dual"
}

function deckViewModeLabel(mode) { return mode === "aEq" ? "A+EQ" : mode === "bEq" ? "EQ+B" : "A+B" }

function crossfadePosition(crossfader) { return Math.max(0, Math.min(1, (finite(crossfader) + 1) / 2)) }

// [deck A, deck B]: linear or equal power.
function faders(position, curve) {
    if (curve === "linear")
        return [1 - position, position]
    return [Math.cos(position * Math.PI / 2), Math.sin(position * Math.PI / 2)]
}

// Click selection: Shift with an anchor wins over Ctrl; Ctrl also moves the anchor.
function clickSelection(rows, anchor, index, shift, control) {
    let chosen = (rows || []).slice()
    if (shift && anchor >= 0) {
        chosen = []
        for (let row = Math.min(anchor, index); row <= Math.max(anchor, index); ++row)
            chosen.push(row)
        return { rows: chosen, anchor: anchor }
    }
    if (control) {
        const at = chosen.indexOf(index)
        if (at >= 0)
            chosen.splice(at, 1)
        else
            chosen.push(index)
        return { rows: chosen, anchor: index }
    }
    return { rows: [index], anchor: index }
}

function selectionSet(rows) {
    const set = {}
    for (const row of rows || []) {
        const n = Number(row)
        if (n >= 0)
            set[n] = true
    }
    return set
}

// The final row of a track dropped at insertion point t, or -1 for no move.
// In the editor, t = s + 1 leaves the track where it is.
function droppedTrackRow(source, target, editor) {
    if (source < 0 || target < 0 || source === target || (editor && source + 1 === target))
        return -1
    const row = source < target ? target - 1 : target
    return row === source ? -1 : row
}

// 1000 gives 1k, 2500 gives 2.5k; below 1000 the number as it is.
function frequencyLabel(frequency) {
    const f = finite(frequency)
    return f >= 1000 ? String(f / 1000) + "k" : String(f)
}

function bandHue(index, count) {
    const clamped = Math.max(0, Math.min(count - 1, index))
    return 0.62 - clamped / Math.max(1, count - 1) * 0.72
}

// Missing, null, falsy and non-numeric entries count as 0.
function entryOf(list, index) {
    return list && index < list.length ? finite(list[index]) : 0
}

function bandIndexAt(x, width, count) {
    const cell = Math.max(1, (width - 2 * (count - 1)) / count)
    return Math.max(0, Math.min(count - 1, Math.floor(x / (cell + 2))))
}

// 11 px dead bands at each end; 0.5 dB steps.
function gainAt(y, height) {
    const usable = Math.max(1, height - 22)
    const r = Math.max(0, Math.min(usable, y - 11))
    return Math.round((12 - r / usable * 24) * 2) / 2
}

function handleY(gain, cellHeight) {
    const y = (1 - (finite(gain) + 12) / 24) * cellHeight - 1.5
    return Math.max(0, Math.min(cellHeight - 3, y))
}
