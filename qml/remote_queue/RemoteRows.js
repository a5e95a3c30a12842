// Rules the remote windows share: logins found by account key rather than by
// position (the login file can change between two reads), PIN input, and the
// venue singer filter.
.pragma library

function textOf(value) {
    return value === undefined || value === null ? "" : String(value)
}

function indexOfKey(rows, key) {
    if (!rows || textOf(key) === "")
        return -1
    for (let i = 0; i < rows.length; ++i) {
        if (rows[i] && textOf(rows[i].key) === key)
            return i
    }
    return -1
}

// The row to select after the rows changed: the wanted key's, else the first.
function selectionIndex(rows, wantedKey) {
    const found = indexOfKey(rows, wantedKey)
    if (found >= 0)
        return found
    return rows && rows.length > 0 ? 0 : -1
}

function codeDigits(text) {
    return textOf(text).replace(/[^0-9]/g, "").slice(0, 6)
}

function initialOf(name) {
    const text = textOf(name)
    // A whole code point, so a name that starts with an emoji keeps it.
    return text === "" ? "?" : String.fromCodePoint(text.codePointAt(0)).toUpperCase()
}

function venueSingerRows(rows, searchText, tagText, regularsOnly) {
    const query = textOf(searchText).trim().toLowerCase()
    const tag = textOf(tagText).trim().toLowerCase()
    const result = []
    for (let i = 0; rows && i < rows.length; ++i) {
        const row = rows[i]
        if (!row)
            continue
        const name = textOf(row.name).toLowerCase()
        const tags = textOf(row.tagText).toLowerCase()
        if (regularsOnly && row.venueRegular !== true)
            continue
        if (query !== "" && name.indexOf(query) < 0 && tags.indexOf(query) < 0)
            continue
        if (tag !== "" && tags.indexOf(tag) < 0)
            continue
        result.push(row)
    }
    return result
}
