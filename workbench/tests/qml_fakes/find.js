.pragma library
// Depth-first search of an object tree: items, and the popups and other
// objects they declare (a popup's visual item lives on the window overlay).
// Child items, then the popups and plain objects an item declares.
function childrenOf(node) {
    const found = []
    const items = node.children || node.contentChildren || []
    for (let i = 0; i < items.length; ++i)
        found.push(items[i])
    const declared = node.data || node.contentData || []
    for (let i = 0; i < declared.length; ++i) {
        if (declared[i] && declared[i].children === undefined)
            found.push(declared[i])
    }
    return found
}

function named(item, name) {
    if (!item)
        return null
    if (item.objectName === name)
        return item
    const kids = childrenOf(item)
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
        const kids = childrenOf(node)
        for (let i = 0; i < kids.length; ++i)
            visit(kids[i])
    }
    visit(item)
    return found
}
