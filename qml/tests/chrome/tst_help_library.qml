import QtQuick
import KoloQtQuick

ChromeTestCase {
    id: testCase
    name: "HelpLibrary"

    readonly property var sectionCounts: [4, 4, 5, 5, 5, 5, 5, 4, 4, 4, 4, 2, 5, 2]
    // Sections that carry an example, as chapter/section.
    readonly property var exampleSections: ["0/0", "0/1", "0/3", "1/3", "2/0", "2/2", "2/3", "3/4", "4/2", "6/1",
                                            "6/3", "7/3", "10/3", "11/0", "12/0"]

    function crumbs(results) {
        return results.map(function(entry) { return entry.breadcrumb })
    }

    function test_tips_data() {
        return [
            { tag: "known key", key: "appMasterVolume", text: "Control the overall Kolo output level before it reaches the room." },
            { tag: "last key", key: "helpOpen", text: "Open Kolo Help." },
            { tag: "unknown key", key: "noSuchTip", text: "" },
            { tag: "empty key", key: "", text: "" },
            { tag: "missing key", key: undefined, text: "" },
            { tag: "prototype member", key: "constructor", text: "" },
            { tag: "prototype accessor", key: "__proto__", text: "" },
            { tag: "case matters", key: "APPMASTERVOLUME", text: "" }
        ]
    }

    function test_tips(data) {
        compare(KoloHelpLibrary.tip(data.key), data.text)
    }

    function test_tooltipTable() {
        compare(Object.keys(KoloHelpLibrary.tooltips).length, 45)
    }

    function test_guideShape() {
        const chapters = KoloHelpLibrary.chapters
        compare(chapters.length, 14)
        compare(chapters.map(function(chapter) { return chapter.sections.length }), sectionCounts)
        const titles = {}
        const examples = []
        for (let c = 0; c < chapters.length; ++c) {
            const chapter = chapters[c]
            verify(!titles[chapter.title], "unique title " + chapter.title)
            titles[chapter.title] = true
            compare(chapter.tags.length, 8, chapter.title)
            for (let s = 0; s < chapter.sections.length; ++s) {
                const section = chapter.sections[s]
                const where = chapter.title + " / " + section.heading
                verify(section.tags.length >= 6 && section.tags.length <= 9, where + " has 6 to 9 tags")
                verify(section.body.length > 0, where)
                if (section.example !== undefined) {
                    verify(section.example.length > 0, where)
                    examples.push(c + "/" + s)
                }
                const tags = chapter.tags.concat(section.tags)
                for (let t = 0; t < tags.length; ++t)
                    compare(tags[t], tags[t].toLowerCase(), where + " tag in lower case")
                if (c !== 3) {
                    verify(section.tags.indexOf("tempo") < 0, where + " must not carry the tempo tag")
                    verify(section.heading.toLowerCase().indexOf("tempo") < 0, where)
                }
            }
        }
        compare(examples, exampleSections)
    }

    function test_givenTextsKeptLetterForLetter() {
        const reference = KoloHelpLibrary.chapters[12].sections
        verify(reference[0].body.indexOf("Alt+Shift++ and Alt+- to adjust playback volume") >= 0)
        compare(reference[4].body.substring(0, 10), "The \u0060 key ")
        compare(KoloHelpLibrary.chapters[3].sections[1].tags,
                ["tempo", "key", "pitch", "sync", "lyrics", "slower", "faster", "reset"])
    }

    function test_normalized_data() {
        return [
            { tag: "missing", value: undefined, text: "" },
            { tag: "null", value: null, text: "" },
            { tag: "zero", value: 0, text: "" },
            { tag: "false", value: false, text: "" },
            { tag: "number", value: 12, text: "12" },
            { tag: "upper case", value: "Tempo KEY", text: "tempo key" },
            { tag: "blanks kept", value: "  A ", text: "  a " },
            { tag: "full lower casing", value: "\u0130", text: "i\u0307" }
        ]
    }

    function test_normalized(data) {
        compare(KoloHelpLibrary.normalized(data.value), data.text)
    }

    function test_words_data() {
        return [
            { tag: "empty", value: "", words: [] },
            { tag: "blanks", value: "   ", words: [] },
            { tag: "no letters", value: "?", words: [] },
            { tag: "plus splits", value: "Ctrl+F", words: ["ctrl", "f"] },
            { tag: "accents break words", value: "Caf\u00E9 au lait", words: ["caf", "au", "lait"] },
            { tag: "digits", value: "F12 and 2nd", words: ["f12", "and", "2nd"] },
            { tag: "edges dropped", value: "--tempo--", words: ["tempo"] }
        ]
    }

    function test_words(data) {
        compare(KoloHelpLibrary.words(data.value), data.words)
    }

    function test_joinTags() {
        compare(KoloHelpLibrary.joinTags(["a", "b c"]), "a b c")
        compare(KoloHelpLibrary.joinTags(undefined), "")
    }

    function test_searchEntries() {
        const entries = KoloHelpLibrary.searchEntries()
        compare(entries.length, 72)
        const chapter = entries[0]
        compare(chapter.sectionIndex, -1)
        compare(chapter.breadcrumb, "Show Basics")
        compare(chapter.body, KoloHelpLibrary.chapters[0].summary)
        compare(chapter.searchable, "show basics start a karaoke night, keep the rotation moving, and know where the big "
                + "controls live. basics start show workflow host operator night first run")
        const section = entries[3]
        compare([section.chapterIndex, section.sectionIndex], [0, 2])
        compare(section.breadcrumb, "Show Basics / Start playback")
        compare(section.tags.length, 16)
        verify(section.searchable.endsWith(". " + " " + KoloHelpLibrary.joinTags(section.tags)),
               "an entry without example leaves its place empty")
    }

    function test_emptyQueriesGiveTheFeaturedChapters_data() {
        return [
            { tag: "empty", query: "" },
            { tag: "blanks", query: " \t " },
            { tag: "missing", query: undefined },
            { tag: "limit 0 means 10", query: "", limit: 0 }
        ]
    }

    function test_emptyQueriesGiveTheFeaturedChapters(data) {
        const results = KoloHelpLibrary.search(data.query, data.limit)
        compare(results.length, 10)
        compare(results.map(function(entry) { return entry.chapterIndex }), [0, 1, 2, 3, 4, 5, 6, 7, 8, 9])
        verify(results.every(function(entry) { return entry.sectionIndex === -1 && entry.score === undefined }))
    }

    function test_featuredTopics() {
        compare(KoloHelpLibrary.featuredTopics().length, 8)
        compare(KoloHelpLibrary.featuredTopics(12).length, 12)
        compare(KoloHelpLibrary.featuredTopics(99).length, 14)
    }

    function test_helpSearchRanksTheChapterFirst() {
        const results = KoloHelpLibrary.search("help search")
        compare(results[0].breadcrumb, "Help Search")
        compare(results[0].score, 374)
    }

    function test_tempoRanking() {
        const results = KoloHelpLibrary.search("tempo")
        const top = results.slice(0, 6)
        compare(crumbs(top), ["Playback, Audio, and Effects / Tempo, key, and sync", "Playback, Audio, and Effects",
                              "Playback, Audio, and Effects / DJ effects", "Playback, Audio, and Effects / Equalizer",
                              "Playback, Audio, and Effects / Preview", "Playback, Audio, and Effects / Soundboard"])
        compare(top.map(function(entry) { return entry.score }), [204, 92, 88, 88, 88, 88])
        compare(crumbs(KoloHelpLibrary.search("TEMPO", 72)), crumbs(KoloHelpLibrary.search("tempo", 72)))
    }

    function test_repeatedTermsCountAgain() {
        const results = KoloHelpLibrary.search("tempo tempo", 72)
        compare(results[0].breadcrumb, "Playback, Audio, and Effects / Tempo, key, and sync")
        compare(results[0].score, 2 * (20 + 18 + 8))
        compare(results[1].breadcrumb, "Playback, Audio, and Effects")
        compare(results[1].score, 2 * (18 + 8) + 4)
    }

    function test_queriesWithoutResults() {
        compare(KoloHelpLibrary.search("zzz"), [])
        const question = KoloHelpLibrary.search("?")
        compare(crumbs(question), ["Keyboard Shortcuts Reference / Windows and panels"])
        compare(question[0].score, 20)
    }

    function test_wholeQueryKeepsItsPunctuation() {
        const results = KoloHelpLibrary.search("Ctrl+F", 72)
        verify(results.length > 0)
        const overlay = results.filter(function(entry) { return entry.title === "Search overlay" })[0]
        // Whole query in the body (20); "ctrl" in the body (8); "f" in the tags and the text (18 + 8).
        compare(overlay.score, 54)
    }

    function test_limitCutsTheRanking() {
        compare(KoloHelpLibrary.search("the", 3).length, 3)
        compare(KoloHelpLibrary.search("the", 72).length > 12, true)
        compare(KoloHelpLibrary.search("the").length, 10)
    }

    function test_eachCallReturnsNewRecords() {
        const first = KoloHelpLibrary.search("tempo")
        first[0].score = -1
        first[0].tags.push("changed")
        const second = KoloHelpLibrary.search("tempo")
        compare(second[0].score, 204)
        verify(second[0] !== first[0])
        verify(second[0].tags.indexOf("changed") < 0)
        const featured = KoloHelpLibrary.featuredTopics()
        featured[0].score = 5
        featured[0].tags.push("changed")
        compare(KoloHelpLibrary.featuredTopics()[0].score, undefined)
        compare(KoloHelpLibrary.chapters[0].tags.length, 8, "the guide itself is untouched")
    }

    function test_hostileQueries_data() {
        let longQuery = ""
        while (longQuery.length < 10000)
            longQuery += "tempo key (.*[ "
        return [
            { tag: "10,000 characters", query: longQuery.substring(0, 10000) },
            { tag: "regex metacharacters", query: "(.*+?[^$]{2}|\\" },
            { tag: "dotted capital I", query: "\u0130" },
            { tag: "emoji", query: "\uD83C\uDFA4 mic" },
            { tag: "lone surrogate", query: "\uD83C" },
            { tag: "number", query: 42 }
        ]
    }

    function test_hostileQueries(data) {
        const results = KoloHelpLibrary.search(data.query, 12)
        verify(Array.isArray(results))
        verify(results.length <= 12)
        for (let i = 1; i < results.length; ++i)
            verify(results[i - 1].score >= results[i].score)
    }
}
