// Pure rules of the library window: result cells, the row selection and the
// folder browser's addresses. Nothing here touches an item.
.pragma library

function text(value) {
    return value === undefined || value === null ? "" : String(value)
}

function formatBadgeColor(format, otherColor) {
    const lower = text(format).toLowerCase()
    if (lower === "mp4" || lower === "m4v" || lower === "mov")
        return "#6f4fd6"
    if (lower === "mp3")
        return "#255ea8"
    return otherColor
}

function preflightHasResult(preflight) {
    const trimmed = text(preflight).trim()
    return trimmed !== "" && trimmed !== "Not checked"
}

function preflightGood(preflight) {
    const value = text(preflight)
    return value === "Ready" || value === "Audio OK"
}

function preflightBad(preflight) {
    const value = text(preflight)
    return value.indexOf("Missing") >= 0 || value.indexOf("Unreadable") >= 0
}

function makeRowSelectionMap(rows) {
    const map = {}
    for (let i = 0; i < rows.length; ++i)
        map[rows[i]] = true
    return map
}

function pageHasProvider(rows) {
    for (let i = 0; i < rows.length; ++i)
        if (rows[i] && text(rows[i].provider).trim() !== "")
            return true
    return false
}

function pageHasPreflight(rows) {
    for (let i = 0; i < rows.length; ++i)
        if (rows[i] && preflightHasResult(rows[i].preflight))
            return true
    return false
}

// Three spacings always, one more per optional column shown.
function titleColumnWidth(listWidth, margin, spacing, fixedWidths, providerVisible, preflightVisible) {
    const spacings = 3 + (providerVisible ? 1 : 0) + (preflightVisible ? 1 : 0)
    return Math.max(140, Math.floor(listWidth - 2 * margin - fixedWidths - spacing * spacings))
}

function providerIndex(options, code) {
    const list = options || []
    for (let i = 0; i < list.length; ++i)
        if (list[i] && text(list[i].code) === text(code))
            return i
    return 0
}

function pageSizeIndex(options, pageSize) {
    return Math.max(0, (options || []).indexOf(text(pageSize)))
}

function songId(row) {
    const id = Number(row ? row.id : undefined)
    return isFinite(id) ? id : 0
}

// What a selected row held when it was chosen: its song id, or its path when
// the row has no id.
function rowKey(row) {
    if (!row)
        return ""
    if (text(row.id) !== "")
        return "id:" + text(row.id)
    return "path:" + text(row.path)
}

function selectionKeys(selected, rows) {
    const keys = []
    for (let i = 0; i < selected.length; ++i)
        keys.push(rowKey(rows[selected[i]]))
    return keys
}

// A new page can put other songs at the selected indexes: an entry stays only
// while its row still holds the song it held when it was selected.
function prunedSelection(selected, keys, rows) {
    const kept = []
    for (let i = 0; i < selected.length; ++i) {
        const index = selected[i]
        if (index >= 0 && index < rows.length && rowKey(rows[index]) === keys[i])
            kept.push(index)
    }
    return kept
}

function keyboardMenuIndex(currentIndex, selected) {
    if (currentIndex >= 0)
        return currentIndex
    return selected.length > 0 ? selected[selected.length - 1] : 0
}

// encodeURI leaves "#" and "?" alone, which would cut a folder name short.
function encodePath(path) {
    let encoded
    try {
        encoded = encodeURI(path)
    } catch (error) {
        encoded = encodeURI(path.replace(/[\uD800-\uDFFF]/g, "\uFFFD"))
    }
    return encoded.replace(/#/g, "%23").replace(/\?/g, "%3F")
}

function pathToFolderUrl(path) {
    let value = text(path).trim()
    if (value === "")
        return "file:///"
    if (value.startsWith("file:"))
        return value
    value = value.replace(/\\/g, "/")
    if (/^[A-Za-z]:\//.test(value))
        return "file:///" + encodePath(value)
    if (value.startsWith("/"))
        return "file://" + encodePath(value)
    return encodePath(value)
}

function mediaBrowserDisplayPath(url) {
    let value = text(url)
    try {
        value = decodeURIComponent(value)
    } catch (error) {
        // A stray "%" or a non-UTF-8 byte: show the address as it is.
    }
    if (value.startsWith("file://"))
        value = value.substring(7)
    return value === "" ? "/" : value
}

const mediaExtensions = ["mp3", "mp4", "m4v", "mov", "mkv", "webm", "avi", "zip"]

function folderEntryIsMedia(fileName) {
    const lower = text(fileName).toLowerCase()
    const dot = lower.lastIndexOf(".")
    return mediaExtensions.indexOf(dot >= 0 ? lower.substring(dot + 1) : lower) >= 0
}

// Only local files and folders can become media targets; a dropped web
// address would otherwise be kept as a folder path.
function droppedLocalUrls(urls) {
    const local = []
    for (let i = 0; i < (urls ? urls.length : 0); ++i) {
        const url = text(urls[i])
        if (url.startsWith("file:"))
            local.push(url)
    }
    return local
}

// The platform folder model reads its folder back through a second URL parse,
// which cuts a name at "#" or "?" and decodes "%": one more level of encoding
// lets such folders open.
function folderModelUrl(url) {
    return text(url).replace(/%(23|3F|25)/gi, "%25$1")
}

// Parent of a local folder address; "" at the top of the file system.
function parentFolderUrl(url) {
    const value = text(url)
    if (!value.startsWith("file:///"))
        return ""
    const path = value.substring(7).replace(/\/+$/, "")
    if (path === "")
        return ""
    const cut = path.lastIndexOf("/")
    return "file://" + (cut <= 0 ? "/" : path.substring(0, cut))
}
