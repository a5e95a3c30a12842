// Keyboard navigation shared by every list and grid: arrows, Page Up/Down,
// Home/End, with Shift extending a selection through the caller's callback.
.pragma library

function columnCount(view) {
    if (!view || !(view.cellWidth > 0))
        return 1
    return Math.max(1, Math.floor(view.width / view.cellWidth))
}

function countOf(view) {
    if (!view)
        return 0
    if (typeof view.count === "number")
        return view.count
    if (view.model && typeof view.model.length === "number")
        return view.model.length
    return 0
}

function pageStep(view) {
    if (!view)
        return 1
    if (view.cellHeight > 0) {
        const columns = columnCount(view)
        return Math.max(columns, Math.floor(view.height / view.cellHeight) * columns)
    }
    const itemHeight = view.currentItem && view.currentItem.height > 0 ? view.currentItem.height : 36
    const spacing = view.spacing ? view.spacing : 0
    // One row less than a page keeps the last row of the previous page in sight.
    return Math.max(1, Math.floor(view.height / Math.max(1, itemHeight + spacing)) - 1)
}

function moveTarget(view, key) {
    const n = countOf(view)
    if (n <= 0)
        return -1
    const columns = columnCount(view)
    const i = view.currentIndex >= 0 ? view.currentIndex : 0
    switch (key) {
    case Qt.Key_Home: return 0
    case Qt.Key_End: return n - 1
    case Qt.Key_PageUp: return Math.max(0, i - pageStep(view))
    case Qt.Key_PageDown: return Math.min(n - 1, i + pageStep(view))
    case Qt.Key_Up: return Math.max(0, i - columns)
    case Qt.Key_Down: return Math.min(n - 1, i + columns)
    case Qt.Key_Left: return Math.max(0, i - 1)
    case Qt.Key_Right: return Math.min(n - 1, i + 1)
    default: return -1
    }
}

function range(anchor, current) {
    const result = []
    for (let index = Math.min(anchor, current); index <= Math.max(anchor, current); ++index)
        result.push(index)
    return result
}

function handleNavigation(view, event, callbacks) {
    const target = moveTarget(view, event.key)
    if (target < 0)
        return false
    const extend = (event.modifiers & Qt.ShiftModifier) !== 0
    view.currentIndex = target
    view.positionViewAtIndex(target, 4) // ListView.Contain; the type is not visible from a library script.
    if (callbacks) {
        if (extend && typeof callbacks.extend === "function")
            callbacks.extend(target)
        else if (!extend && typeof callbacks.select === "function")
            callbacks.select(target)
    }
    event.accepted = true
    return true
}
