// Pure rules over the published singer rows: display and core indexes, row
// keys, the next-turn clock and the hover card texts.
.pragma library

function coreIndexOf(row, displayIndex) {
    if (!row || row.coreIndex === undefined || row.coreIndex === null || row.coreIndex === "")
        return displayIndex
    const n = Number(row.coreIndex)
    return isFinite(n) ? n : displayIndex
}

function indexMaps(rows) {
    const cores = []
    const displays = {}
    const list = rows || []
    for (let i = 0; i < list.length; ++i) {
        const core = coreIndexOf(list[i], i)
        cores.push(core)
        displays[core] = i
    }
    return { cores: cores, displays: displays }
}

// Keyed by singer id: core indexes shift as singers join, so keying by them
// flashes whichever row lands on a new index instead of the new singer.
function rowKey(row) {
    if (!row)
        return ""
    const id = Number(row.id)
    if (row.id !== undefined && row.id !== null && row.id !== "" && isFinite(id) && id > 0)
        return "id:" + id
    if (row.coreIndex !== undefined && row.coreIndex !== null)
        return "core:" + row.coreIndex
    return "name:" + (row.name === undefined || row.name === null ? "" : String(row.name))
}

function entranceKeys(rows, known) {
    const next = {}
    const entering = {}
    let added = false
    let count = 0
    const list = rows || []
    for (let i = 0; i < list.length; ++i) {
        const key = rowKey(list[i])
        if (key === "" || next[key])
            continue
        next[key] = true
        ++count
        if (!known || !known[key]) {
            entering[key] = true
            added = true
        }
    }
    const before = known ? Object.keys(known).length : 0
    return { known: next, entering: entering, changed: added || count !== before }
}

function pad2(n) {
    return (n < 10 ? "0" : "") + n
}

function nextTime(row, clockNow) {
    const raw = row ? row.nextWaitMilliseconds : undefined
    const wait = raw === undefined || raw === null || raw === "" ? NaN : Number(raw)
    if (!isFinite(wait) || wait < 0)
        return "—"
    const at = new Date(clockNow + wait)
    return pad2(at.getHours()) + ":" + pad2(at.getMinutes())
}

function hoverClockText(value) {
    const text = value === undefined || value === null || value === false ? "" : String(value).trim()
    if (text === "" || text === "—" || text === "-")
        return "—"
    const parts = text.split(":")
    if (parts.length < 2)
        return text
    const hours = parts[0].trim() === "" ? NaN : Number(parts[0])
    const minutes = parts[1].trim() === "" ? NaN : Number(parts[1])
    if (!isFinite(hours) || !isFinite(minutes))
        return text
    const at = new Date()
    at.setHours(hours, minutes, 0, 0)
    return Qt.formatTime(at, "h:mm AP")
}

function hoverRows(row, clockNow) {
    const r = row || {}
    return [
        { label: "Regular", value: r.venueRegular === true ? "Yes" : "No" },
        { label: "Entered rotation", value: hoverClockText(r.enteredRotation) },
        { label: "Next", value: hoverClockText(nextTime(r, clockNow)) },
        { label: "Status", value: r.state === undefined || r.state === null ? "" : String(r.state) }
    ]
}

// The core index of the singer whose id is given, -1 when gone.
function coreIndexOfSinger(rows, singerId) {
    const list = rows || []
    for (let i = 0; i < list.length; ++i)
        if (list[i] && Number(list[i].id) === singerId)
            return coreIndexOf(list[i], i)
    return -1
}

function singerIdOf(row) {
    const id = row ? Number(row.id) : NaN
    return isFinite(id) && id > 0 ? id : 0
}
