// Pure rules over the published queue rows: how a row is addressed, keyed
// and titled, and where a drop lands. Rows may miss keys or carry text ids.
.pragma library

function numberOr(value, fallback) {
    const n = Number(value)
    return value === undefined || value === null || value === "" || !isFinite(n) ? fallback : n
}

function isLive(row) {
    return !!row && row.playing === true
}

function queueIndexOf(row) {
    if (!row || isLive(row))
        return -1
    return numberOr(row.queueIndex, -1)
}

function actionIdOf(row) {
    if (!row)
        return 0
    const explicit = numberOr(row.actionQueueId, 0)
    if (explicit > 0)
        return explicit
    if (isLive(row) || queueIndexOf(row) >= 0)
        return numberOr(row.id, 0)
    return 0
}

// The whole row cache in one pass, replaced whole on every model change.
function buildCache(rows) {
    const cache = { actionIds: [], coreIndexes: [], firstActionable: -1, firstReady: -1, lastActionable: -1 }
    const list = rows || []
    for (let i = 0; i < list.length; ++i) {
        const id = actionIdOf(list[i])
        cache.actionIds.push(id)
        cache.coreIndexes.push(queueIndexOf(list[i]))
        if (id !== 0) {
            if (cache.firstActionable < 0)
                cache.firstActionable = i
            cache.lastActionable = i
        }
        if (cache.firstReady < 0 && (id !== 0 || isLive(list[i])))
            cache.firstReady = i
    }
    return cache
}

function text(value) {
    return value === undefined || value === null ? "" : String(value)
}

function rowKey(row) {
    if (!row)
        return ""
    const n = numberOr(row.actionQueueId, 0) || numberOr(row.id, 0)
    if (n > 0)
        return "id:" + n
    if (row.queueIndex !== undefined && row.queueIndex !== null)
        return "queue:" + row.queueIndex
    return "row:" + text(row.title) + "|" + text(row.artist) + "|" + text(row.path)
}

function displayTitle(row) {
    if (!row)
        return ""
    const title = text(row.title)
    const prefix = text(row.singer).trim()
    if (prefix === "" || !title.startsWith(prefix + " - "))
        return title
    return title.substring(prefix.length + 3)
}

function hasPartners(row) {
    return !!row && Array.isArray(row.partners) && row.partners.length > 0
}

// Known keys after a model change and the ones that just arrived.
function entranceKeys(rows, known) {
    const next = {}
    const entering = {}
    const list = rows || []
    for (let i = 0; i < list.length; ++i) {
        const key = rowKey(list[i])
        if (key === "")
            continue
        next[key] = true
        if (!known || !known[key])
            entering[key] = true
    }
    return { known: next, entering: entering }
}

// The queue index a drop on row i inserts before. The upper half of the live
// row means the top of the queue, the same as its lower half, not the end.
function dropTargetIndex(cache, i, lowerHalf) {
    const positioned = i >= 0 && i < cache.coreIndexes.length && cache.coreIndexes[i] >= 0
    const target = lowerHalf || !positioned ? i + 1 : i
    return target >= 0 && target < cache.coreIndexes.length ? cache.coreIndexes[target] : -1
}
