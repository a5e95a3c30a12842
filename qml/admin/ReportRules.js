// Rules of the statistics and history dialogs that need no window.
.pragma library

const levelColors = ["#345f54", "#2f8f73", "#29b991", "#9be7d8"]

function calendarWeeks(calendar) {
    const weeks = Number(calendar && calendar.weeks) || 0
    return Math.max(1, weeks === 0 ? 53 : weeks)
}

// Week columns with their 2-pixel gaps fill the grid, cells 5 to 10 pixels.
function calendarCellSize(gridWidth, weeks) {
    return Math.max(5, Math.min(10, (gridWidth - 2 * Math.max(0, weeks - 1)) / weeks))
}

function calendarLevelColor(level, surfaceColor) {
    const value = Number(level) || 0
    return value <= 0 ? surfaceColor : levelColors[Math.min(value, 4) - 1]
}

function sameHistoryEntry(first, second) {
    if (!first || !second)
        return false
    for (const key of ["singer", "title", "played", "playedAt"]) {
        if (String(first[key] === undefined ? "" : first[key]) !== String(second[key] === undefined ? "" : second[key]))
            return false
    }
    return true
}

// Rows arrive newest first, so an index alone would point at another
// performance once a song ends: keep it only for the same entry.
function keptHistorySelection(rows, index, entry) {
    if (index < 0 || !rows || index >= rows.length)
        return -1
    return sameHistoryEntry(rows[index], entry) ? index : -1
}
