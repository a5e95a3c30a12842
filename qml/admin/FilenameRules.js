// What an MP3's file name says about its artist, title and track, by the
// filename format the operator picked.
.pragma library

function text(value) {
    return value === undefined || value === null ? "" : String(value)
}

function cleanedFilenameText(value, ignoreDots, ignoreDoubleSpaces) {
    let result = text(value)
    if (ignoreDots)
        result = result.replace(/\./g, " ")
    if (ignoreDoubleSpaces)
        result = result.replace(/\s{2,}/g, " ")
    return result.trim()
}

// A leading dot names a hidden file, not an extension.
function filenameStem(name) {
    let stem = text(name)
    const cut = Math.max(stem.lastIndexOf("/"), stem.lastIndexOf("\\"))
    if (cut >= 0)
        stem = stem.slice(cut + 1)
    const dot = stem.lastIndexOf(".")
    if (dot > 0)
        stem = stem.slice(0, dot)
    return stem.trim()
}

function parsedFilenameStem(name, ignoreDots, ignoreDoubleSpaces) {
    const stem = cleanedFilenameText(filenameStem(name), ignoreDots, ignoreDoubleSpaces)
    const match = /^([0-9]+)\s*(?:[-_.)]\s*|\s+)/.exec(stem)
    if (!match)
        return { stem: stem, track: "" }
    return { stem: stem.slice(match[0].length).trim(), track: match[1] }
}

function filenameParts(stem, separator, ignoreDots, ignoreDoubleSpaces) {
    return text(stem).split(separator).map(function(part) {
        return cleanedFilenameText(part, ignoreDots, ignoreDoubleSpaces)
    }).filter(function(part) { return part !== "" })
}

// Artist, title and track the name proposes; empty texts where it says nothing.
function filenameProposal(name, format, ignoreDots, ignoreDoubleSpaces) {
    const parsed = parsedFilenameStem(name, ignoreDots, ignoreDoubleSpaces)
    const dash = filenameParts(parsed.stem, " - ", ignoreDots, ignoreDoubleSpaces)
    const underscore = filenameParts(parsed.stem, "_", ignoreDots, ignoreDoubleSpaces)
    const space = filenameParts(parsed.stem, " ", ignoreDots, ignoreDoubleSpaces)
    const result = { artist: "", title: "", track: parsed.track }
    function take(parts, artistIndex, separator) {
        result.artist = parts[artistIndex]
        result.title = parts.slice(artistIndex + 1).join(separator)
    }
    function takeReversed(parts, titleIndex, separator) {
        result.title = parts[titleIndex]
        result.artist = parts.slice(titleIndex + 1).join(separator)
    }
    const numbered = parsed.track !== ""
    switch (format) {
    case "artistTitle":
        if (dash.length >= 2)
            take(dash, 0, " - ")
        break
    case "titleArtist":
        if (dash.length >= 2)
            takeReversed(dash, 0, " - ")
        break
    case "numberArtistTitle":
    case "numberDashArtistTitle":
        if (numbered && dash.length >= 2)
            take(dash, 0, " - ")
        break
    case "numberArtistTitleSpaces":
        if (numbered && space.length >= 2)
            take(space, 0, " ")
        break
    case "trackArtistTitle":
    case "trackTitleArtist":
        if (dash.length < 2)
            break
        if (!numbered && dash.length >= 3) {
            result.track = dash[0]
            format === "trackArtistTitle" ? take(dash, 1, " - ") : takeReversed(dash, 1, " - ")
        } else {
            format === "trackArtistTitle" ? take(dash, 0, " - ") : takeReversed(dash, 0, " - ")
        }
        break
    case "artistTitleVersion":
        if (dash.length >= 3)
            take(dash, 0, " - ")
        break
    case "artistTitleUnderscore":
        if (underscore.length >= 2)
            take(underscore, 0, "_")
        break
    }
    return result
}

function filenameCleanupStatus(ignoreDoubleSpaces, ignoreDots) {
    const words = []
    if (ignoreDoubleSpaces)
        words.push("double spaces")
    if (ignoreDots)
        words.push("dots")
    return words.length > 0 ? "Ignoring " + words.join(", ") + "; detecting leading track numbers"
                            : "Detecting leading track numbers"
}

function karaokeProviderLine(tag) {
    const provider = text(tag && tag.karaokeProvider)
    if (provider === "")
        return "Karaoke Provider: unknown · Optional custom text KARAOKE_PROVIDER"
    const source = text(tag.karaokeProviderSource)
    return "Karaoke Provider: [" + provider + "] · " + (source !== "" ? source : "metadata") + " · Edit in Sonmill"
}
