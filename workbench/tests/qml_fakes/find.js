.pragma library
// Depth-first search of an item tree (popups included when started from the
// window's content item, which holds the overlay).
function named(item, name) {
    if (!item)
        return null
    if (item.objectName === name)
        return item
    const kids = item.children || []
    for (let i = 0; i < kids.length; ++i) {
        const found = named(kids[i], name)
        if (found)
            return found
    }
    return null
}

function all(item, predicate) {
    const found = []
    const visit = function(node) {
        if (!node)
            return
        if (predicate(node))
            found.push(node)
        const kids = node.children || []
        for (let i = 0; i < kids.length; ++i)
            visit(kids[i])
    }
    visit(item)
    return found
}
