// The staged import as the window keeps it, from a preflight result: a
// missing field reads as empty, 0 or false; a refused file keeps no path.
.pragma library

function emptyStage() {
    return { valid: false, path: "", message: "", name: "", fileName: "", venueCount: 0, singerCount: 0,
             isProtected: false, canReplace: false, canCreateNew: false, suggestedName: "" }
}

function textOf(value) {
    return value === undefined || value === null ? "" : String(value)
}

function countOf(value) {
    const number = Number(value)
    return isFinite(number) ? number : 0
}

// `suggest` names a new profile made from a valid file.
function fromPreflight(result, givenPath, suggest) {
    const r = result || {}
    const valid = r.valid === true
    const name = textOf(r.name)
    return {
        valid: valid,
        path: valid ? (textOf(r.path) !== "" ? textOf(r.path) : givenPath) : "",
        message: textOf(r.message),
        name: name,
        fileName: textOf(r.fileName),
        venueCount: countOf(r.venueCount),
        singerCount: countOf(r.singerCount),
        isProtected: r["protected"] === true,
        canReplace: r.canReplace === true,
        canCreateNew: r.canCreateNew === true,
        suggestedName: valid ? textOf(suggest(name)) : ""
    }
}

function summary(stage) {
    return stage.fileName + " -> " + stage.name + " | " + stage.venueCount + " venues | "
        + stage.singerCount + " singers" + (stage.isProtected ? " | password protected" : "")
}
