// Ranking of the help guide's topics for a typed query. Plain functions over
// the guide: every call builds fresh entry records.
.pragma library

function normalized(value) {
    return value ? String(value).toLowerCase() : ""
}

function words(value) {
    const text = normalized(value)
    if (text === "")
        return []
    return text.split(/[^a-z0-9]+/).filter(function(word) { return word !== "" })
}

function joinTags(tags) {
    return tags ? tags.join(" ") : ""
}

// The entries with the lower-cased texts the scoring reads, built once per
// call so that a search lower-cases each text only once.
function indexedEntries(chapters) {
    const entries = []
    const texts = []
    const add = function(entry, title, tagText) {
        entries.push(entry)
        texts.push({ title: title, crumb: normalized(entry.breadcrumb), tagText: tagText })
    }
    for (let c = 0; c < chapters.length; ++c) {
        const chapter = chapters[c]
        const chapterTags = chapter.tags || []
        const chapterTitle = normalized(chapter.title)
        const chapterText = chapterTitle + " " + normalized(chapter.summary) + " "
        const chapterTagText = normalized(joinTags(chapterTags))
        add({
            chapterIndex: c,
            sectionIndex: -1,
            title: chapter.title,
            body: chapter.summary,
            tags: chapterTags.slice(),
            breadcrumb: chapter.title,
            searchable: chapterText + chapterTagText
        }, chapterTitle, chapterTagText)
        const sections = chapter.sections || []
        for (let s = 0; s < sections.length; ++s) {
            const section = sections[s]
            const tags = chapterTags.concat(section.tags || [])
            const heading = normalized(section.heading)
            const tagText = normalized(joinTags(tags))
            add({
                chapterIndex: c,
                sectionIndex: s,
                title: section.heading,
                body: section.body,
                tags: tags,
                breadcrumb: chapter.title + " / " + section.heading,
                searchable: chapterText + heading + " " + normalized(section.body) + " "
                            + normalized(section.example || "") + " " + tagText
            }, heading, tagText)
        }
    }
    return { entries: entries, texts: texts }
}

function searchEntries(chapters) {
    return indexedEntries(chapters).entries
}

// query: normalized and trimmed; terms: its words, repeats counted again.
function scoreTexts(title, crumb, tagText, searchable, isChapter, query, terms) {
    let score = 0
    if (title === query)
        score += 120
    if (title.indexOf(query) >= 0)
        score += 60
    if (crumb.indexOf(query) >= 0)
        score += 36
    if (tagText.indexOf(query) >= 0)
        score += 42
    if (searchable.indexOf(query) >= 0)
        score += 20
    for (let i = 0; i < terms.length; ++i) {
        const term = terms[i]
        if (title.indexOf(term) >= 0)
            score += 20
        if (tagText.indexOf(term) >= 0)
            score += 18
        if (searchable.indexOf(term) >= 0)
            score += 8
    }
    if (isChapter && score > 0)
        score += 4
    return score
}

function scoreEntry(entry, query, terms) {
    return scoreTexts(normalized(entry.title), normalized(entry.breadcrumb), normalized(joinTags(entry.tags)),
                      entry.searchable, entry.sectionIndex < 0, query, terms)
}

function featuredTopics(chapters, limit) {
    return searchEntries(chapters).filter(function(entry) { return entry.sectionIndex < 0 }).slice(0, limit || 8)
}

function search(chapters, query, limit) {
    const trimmed = normalized(query).trim()
    const size = limit || 10
    if (trimmed === "")
        return featuredTopics(chapters, size)
    const terms = words(trimmed)
    const kept = []
    const indexed = indexedEntries(chapters)
    const entries = indexed.entries
    for (let i = 0; i < entries.length; ++i) {
        const texts = indexed.texts[i]
        const score = scoreTexts(texts.title, texts.crumb, texts.tagText, entries[i].searchable,
                                 entries[i].sectionIndex < 0, trimmed, terms)
        if (score > 0) {
            entries[i].score = score
            kept.push(entries[i])
        }
    }
    kept.sort(function(a, b) { return b.score - a.score || a.breadcrumb.localeCompare(b.breadcrumb) })
    return kept.slice(0, size)
}
