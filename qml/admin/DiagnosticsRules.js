// Texts of the diagnostics window that need no window.
.pragma library

// A frame at 60 Hz lasts 16.7 ms; only slower maxima are flagged.
function isSlowTiming(row) {
    return Number(row && row.maximum) > 16.7
}

function millisecondsText(value) {
    return (Number(value) || 0).toFixed(1) + " ms"
}

function probeTileText(value) {
    const text = value === undefined || value === null ? "" : String(value)
    return text.length > 0 ? text : "-"
}

function probeStatusLine(status, exportPath) {
    const path = exportPath ? String(exportPath) : ""
    return (status ? String(status) : "") + (path !== "" ? "  " + path : "")
}
