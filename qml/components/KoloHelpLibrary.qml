// The operator window's help: tooltip texts by key, the guide, and the
// ranking of its topics for a typed query. Stateless: every call builds
// fresh records, so callers may change what they get.
pragma Singleton
import QtQuick
import "help_guide.js" as HelpGuide
import "help_search.js" as HelpSearch

QtObject {
    readonly property var tooltips: HelpGuide.tooltips
    readonly property var chapters: HelpGuide.chapters

    // Own keys only: "constructor" or "toString" must not reach the prototype.
    function tip(name) {
        return Object.prototype.hasOwnProperty.call(tooltips, name) ? tooltips[name] : ""
    }

    function normalized(value) { return HelpSearch.normalized(value) }
    function words(value) { return HelpSearch.words(value) }
    function joinTags(tags) { return HelpSearch.joinTags(tags) }
    function searchEntries() { return HelpSearch.searchEntries(HelpGuide.chapters) }
    function scoreEntry(entry, query, terms) { return HelpSearch.scoreEntry(entry, query, terms) }
    function featuredTopics(limit) { return HelpSearch.featuredTopics(HelpGuide.chapters, limit) }
    function search(query, limit) { return HelpSearch.search(HelpGuide.chapters, query, limit) }
}
