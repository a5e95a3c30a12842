// Rules of the Session History window that need no window: texts of the
// summary, the search marks of the log, the match cursor and the export paths.
.pragma library

const monthNames = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
                    "October", "November", "December"]

function text(value) {
    return value === undefined || value === null ? "" : String(value)
}

function clamp(value, low, high) {
    return Math.max(low, Math.min(high, value))
}

function listOf(value) {
    return value && value.length !== undefined ? value : []
}

function searchTokens(searchText) {
    const trimmed = text(searchText).trim().toLowerCase()
    return trimmed === "" ? [] : trimmed.split(/\s+/).filter(function(piece) { return piece !== "" })
}

function escapeHtml(value) {
    return text(value).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
        .replace(/"/g, "&quot;").replace(/'/g, "&#39;")
}

function escapeRegExp(value) {
    return text(value).replace(/[.*+?^${}()|[\]\\]/g, "\\$&")
}

// Tokens are matched in the unescaped text, one run at a time, so a mark
// never lands inside a character reference or inside an earlier mark.
function highlightedText(value, tokens, background, foreground) {
    let runs = [{ text: text(value), marked: false }]
    for (let t = 0; t < tokens.length; ++t) {
        const pattern = escapeRegExp(tokens[t])
        if (pattern === "")
            continue
        const expression = new RegExp(pattern, "gi")
        const next = []
        for (let r = 0; r < runs.length; ++r) {
            const run = runs[r]
            if (run.marked) {
                next.push(run)
                continue
            }
            let last = 0
            expression.lastIndex = 0
            let found
            while ((found = expression.exec(run.text)) !== null) {
                if (found.index > last)
                    next.push({ text: run.text.slice(last, found.index), marked: false })
                next.push({ text: found[0], marked: true })
                last = found.index + found[0].length
            }
            if (last < run.text.length)
                next.push({ text: run.text.slice(last), marked: false })
        }
        runs = next
    }
    const open = "<span style=\"background-color:" + background + ";color:" + foreground + ";font-weight:700;\">"
    let result = ""
    for (let r = 0; r < runs.length; ++r)
        result += runs[r].marked ? open + escapeHtml(runs[r].text) + "</span>" : escapeHtml(runs[r].text)
    return result
}

function activeReportIndex(matches, cursor) {
    if (matches.length === 0 || cursor < 0)
        return -1
    return matches[Math.min(cursor, matches.length - 1)]
}

// The cursor after one step: the first step goes to either end, later ones wrap.
function steppedReportCursor(cursor, delta, count) {
    if (count <= 0)
        return cursor
    if (cursor < 0)
        return delta < 0 ? count - 1 : 0
    return ((cursor + delta) % count + count) % count
}

function sessionsStatusText(rows) {
    if (rows.length === 0)
        return "No sessions"
    let result = rows.length + (rows.length === 1 ? " session" : " sessions")
    let first = ""
    let last = ""
    for (let i = 0; i < rows.length; ++i) {
        const date = text(rows[i] && rows[i].sessionDate)
        if (date === "")
            continue
        if (first === "" || date < first)
            first = date
        if (last === "" || date > last)
            last = date
    }
    return first === "" ? result : result + " · " + first + " - " + last
}

function profileFilterLabel(filter, profiles) {
    const id = text(filter)
    if (id === "" || id === "all")
        return "All Profiles"
    for (let i = 0; i < profiles.length; ++i) {
        if (profiles[i] && text(profiles[i].id) === id)
            return text(profiles[i].name) !== "" ? text(profiles[i].name) : "Profile"
    }
    return "Profile"
}

function selectedSessionTitle(row) {
    const name = text(row.name)
    if (name !== "")
        return name
    return row.live === true ? "Current session" : "Selected session"
}

function selectedSessionProfileName(row) {
    const name = text(row.profileName).trim()
    return name === "" ? "Default" : name
}

function isAbsent(value) {
    return value === undefined || value === null || value === ""
}

function summaryEndValue(row) {
    if (row.live === true)
        return "In progress"
    if (isAbsent(row.recordedCount) || !(Number(row.recordedCount) > 0))
        return "End not recorded"
    return text(row.sessionEnd) === "" ? "End not recorded" : text(row.sessionEnd)
}

function ordinalDay(day) {
    const number = Number(day)
    const lastTwo = number % 100
    if (lastTwo >= 11 && lastTwo <= 13)
        return number + "th"
    const last = number % 10
    return number + (last === 1 ? "st" : last === 2 ? "nd" : last === 3 ? "rd" : "th")
}

function timeValue(value) {
    const value_ = text(value)
    if (value_ === "")
        return "—"
    const parts = value_.split(" ")
    return parts[parts.length - 1]
}

function dateDetail(value) {
    const value_ = text(value)
    if (value_ === "" || value_ === "—")
        return ""
    const parts = value_.split(" ").filter(function(piece) { return piece !== "" })
    return parts.length < 2 ? "" : parts.slice(0, parts.length - 1).join(" ")
}

function sessionDateParts(value) {
    const value_ = text(value)
    if (value_ === "" || value_ === "—")
        return { date: "—", time: "" }
    if (value_ === "In progress" || value_ === "End not recorded")
        return { date: value_, time: "" }
    const match = /^(\d{4})-(\d{2})-(\d{2})\s+(.+)$/.exec(value_)
    if (match) {
        const month = monthNames[clamp(Number(match[2]) - 1, 0, 11)]
        return { date: month + " " + ordinalDay(Number(match[3])) + ", " + match[1], time: match[4] }
    }
    const date = dateDetail(value_)
    return { date: date !== "" ? date : value_, time: timeValue(value_) }
}

function countValue(value) {
    return isAbsent(value) ? "—" : value
}

function performancesValue(row) {
    if (!isAbsent(row.performedCount))
        return row.performedCount
    return countValue(row.recordedCount)
}

function sessionScrollKey(row) {
    if (!row)
        return ""
    if (row.sourceIndex !== undefined && row.sourceIndex !== null)
        return "source:" + row.sourceIndex
    return text(row.name)
}

// A URL that does not decode is kept as typed rather than lost.
function pathFromUrl(value) {
    let path = text(value)
    if (path.startsWith("file://")) {
        path = path.slice(7)
        try {
            path = decodeURIComponent(path)
        } catch (error) {
        }
    }
    if (/^\/[A-Za-z]:\//.test(path))
        path = path.slice(1)
    return path
}

// "%", "#" and "?" would end or change the path part of the URL.
function folderUrl(path, defaultFolder) {
    const folder = text(path) !== "" ? text(path) : text(defaultFolder)
    if (folder.startsWith("file:"))
        return folder
    return "file://" + folder.replace(/%/g, "%25").replace(/#/g, "%23").replace(/\?/g, "%3F")
}

function exportPreview(fileName, format) {
    if (format === "auto")
        return fileName + " (JSON or GCF)"
    return fileName + "." + (format === "text" ? "txt" : format)
}
