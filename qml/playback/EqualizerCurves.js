// The karaoke equaliser as one curve: snapping, the curve tools, the factory
// and custom presets and the band-row geometry. Pure: every function takes
// the gains it works on and returns a new list or record.
.pragma library

const gainLimit = 12
const maximumCustomPresets = 8
const maximumPresetNameLength = 24
const defaultProfileName = "Default profile"

const factoryPresets = [
    { name: "Flat", gains: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0] },
    { name: "Vocal Lift", gains: [-2, -1.5, -1, -0.5, 0, 1, 1.5, 2, 1.5, 1, 0, -0.5, -1, -1.5, -2] },
    { name: "Feedback Tame", gains: [-1, -1, -1.5, -2, -2.5, -2, -1.5, -1, -1.5, -2.5, -2, -1, -0.5, 0, 0] },
    { name: "Warm Room", gains: [2, 1.5, 1, 0.5, 0, 0, -0.5, 0, 0.5, 0, -0.5, -1, -1, -1.5, -1.5] },
    { name: "Bright Cut", gains: [0, 0, 0, 0.5, 0.5, 0, -0.5, -1.5, -2.5, -3, -3.5, -4, -4, -4, -4] }
]

// Fresh records each time: callers may change what they get.
function factoryPresetRows() {
    return factoryPresets.map(function(row) { return { name: row.name, gains: row.gains.slice() } })
}

// Missing, null, false, empty, NaN and text that is not a number all read 0.
function numberOf(value) {
    const number = Number(value)
    return isFinite(number) ? number : 0
}

// Half-decibel steps; Math.round sends ties up, so -1.25 becomes -1.
function snap(value) {
    return Math.round(2 * value) / 2
}

function clampGain(value) {
    return Math.max(-gainLimit, Math.min(gainLimit, value))
}

function numbers(gains, count) {
    const source = gains || []
    const result = []
    for (let i = 0; i < count; ++i)
        result.push(numberOf(source[i]))
    return result
}

function average(gains) {
    const source = gains || []
    if (source.length === 0)
        return 0
    let sum = 0
    for (let i = 0; i < source.length; ++i)
        sum += numberOf(source[i])
    return sum / source.length
}

function smooth(source) {
    const count = source.length
    return source.map(function(gain, i) {
        const left = source[Math.max(0, i - 1)]
        const right = source[Math.min(count - 1, i + 1)]
        return snap((left + 2 * gain + right) / 4)
    })
}

function normalize(source, mean) {
    return source.map(function(gain) { return clampGain(snap(gain - mean)) })
}

function tilt(source, amount) {
    const span = Math.max(1, source.length - 1)
    return source.map(function(gain, i) { return clampGain(snap(gain + (i / span - 0.5) * amount)) })
}

function adjustRange(source, start, end, amount) {
    return source.map(function(gain, i) { return i >= start && i <= end ? clampGain(snap(gain + amount)) : gain })
}

function resetRange(source, start, end) {
    return source.map(function(gain, i) { return i >= start && i <= end ? 0 : gain })
}

// Cuts the loudest band from the sixth up (highs weigh more) and its two
// neighbours; a tie keeps the lowest band.
function tameHotspot(source, levels) {
    const count = source.length
    const gains = source.slice()
    let bestIndex = 5
    let bestScore = -1
    for (let i = 5; i < count; ++i) {
        const score = numberOf((levels || [])[i]) * (i >= 9 ? 1.2 : 1) + Math.max(0, gains[i]) * 0.05
        if (score > bestScore) {
            bestScore = score
            bestIndex = i
        }
    }
    for (let offset = -1; offset <= 1; ++offset) {
        const target = Math.max(0, Math.min(count - 1, bestIndex + offset))
        const cut = offset === 0 ? 2.5 : 1
        gains[target] = Math.max(-gainLimit, snap(gains[target] - cut))
    }
    return gains
}

// Trimmed and cut to 24 UTF-16 units without splitting a surrogate pair.
function presetName(value) {
    const text = String(value || "").trim()
    if (text.length <= maximumPresetNameLength)
        return text
    let end = maximumPresetNameLength
    const last = text.charCodeAt(end - 1)
    if (last >= 0xD800 && last <= 0xDBFF)
        end -= 1
    return text.slice(0, end).trim()
}

function defaultProfile() {
    return { name: defaultProfileName, gains: factoryPresets[0].gains.slice() }
}

// Puts the default profile in front when missing. A full list then gives
// up its oldest saved preset, as a save into a full list does.
function ensureDefaultProfile(rows) {
    if (rows.some(function(row) { return row.name === defaultProfileName }))
        return
    rows.unshift(defaultProfile())
    while (rows.length > maximumCustomPresets)
        rows.splice(1, 1)
}

// The stored text cleaned: at most eight usable items, names cut, gains
// snapped and clamped, the default profile restored. Throws on text that
// is not a JSON list.
function parseCustomPresets(text, bandCount) {
    const parsed = JSON.parse(text === "" || text === undefined || text === null ? "[]" : text)
    const rows = []
    for (let i = 0; i < parsed.length && rows.length < maximumCustomPresets; ++i) {
        const item = parsed[i] || {}
        const name = presetName(item.name)
        const source = item.gains || []
        if (name === "" || !(source.length >= bandCount))
            continue
        const gains = []
        for (let j = 0; j < bandCount; ++j)
            gains.push(clampGain(snap(numberOf(source[j]))))
        rows.push({ name: name, gains: gains })
    }
    ensureDefaultProfile(rows)
    return rows
}

function serializeCustomPresets(rows) {
    return JSON.stringify(rows.map(function(row) { return { name: row.name, gains: row.gains } }))
}

function presetByName(rows, name) {
    for (let i = 0; i < rows.length; ++i) {
        if (rows[i].name === name)
            return rows[i]
    }
    return null
}

// Replaces the row of that name in place or appends; the oldest rows go
// when the list grows past eight.
function savePreset(rows, name, gains) {
    const result = rows.slice()
    const record = { name: name, gains: gains.slice() }
    const index = result.findIndex(function(row) { return row.name === name })
    if (index >= 0)
        result[index] = record
    else
        result.push(record)
    while (result.length > maximumCustomPresets)
        result.shift()
    return result
}

// Null when nothing changes; a row that already had the new name gives
// way to the renamed one.
function renamePreset(rows, oldName, newName) {
    if (newName === "" || newName === oldName)
        return null
    let index = -1
    let duplicate = -1
    rows.forEach(function(row, i) {
        if (row.name === oldName)
            index = i
        else if (row.name === newName)
            duplicate = i
    })
    if (index < 0)
        return null
    const result = rows.slice()
    result[index] = { name: newName, gains: rows[index].gains }
    if (duplicate >= 0)
        result.splice(duplicate, 1)
    return result
}

function deletePreset(rows, name) {
    return rows.filter(function(row) { return row.name !== name })
}

// Top of a marker of height m for gain g in a cell of height h: +12 dB at
// the top, -12 dB at the bottom, never outside the cell.
function handleY(gain, markerHeight, cellHeight) {
    return Math.max(0, Math.min(cellHeight - markerHeight,
                                (1 - (gain + gainLimit) / (2 * gainLimit)) * cellHeight - markerHeight / 2))
}

// The band under x across the whole row: a gap belongs to the band on its
// left, anything beyond the ends to the end bands.
function bandIndexAt(rowX, rowWidth, spacing, bandCount) {
    const cell = Math.max(1, (rowWidth - spacing * (bandCount - 1)) / bandCount)
    return Math.max(0, Math.min(bandCount - 1, Math.floor(rowX / (cell + spacing))))
}

// The gain under y: the cell lies between the top label (12) with the
// column spacing (3) and the bottom label.
function gainAt(rowY, rowHeight) {
    const top = 12 + 3
    const usable = Math.max(1, rowHeight - top - 3 - 12)
    const y = Math.max(0, Math.min(usable, rowY - top))
    return snap(gainLimit - (y / usable) * 2 * gainLimit)
}

function frequencyLabel(value) {
    return value >= 1000 ? String(value / 1000) + "k" : String(value)
}

function gainLabel(gain) {
    return (gain > 0 ? "+" : "") + gain.toFixed(1)
}
