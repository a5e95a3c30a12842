import QtQuick
import QtTest
import "../../settings/SettingsSearch.js" as SettingsSearch

SettingsCase {
    name: "SettingsSearch"

    function test_rules_data() {
        return [
            { tag: "slug of separators", call: () => SettingsSearch.anchorSlug("GO / NO GO Colors"), want: "go_no_go_colors" },
            { tag: "slug trims and keeps digits", call: () => SettingsSearch.anchorSlug("  Deck A: 2nd--gain! "), want: "deck_a_2nd_gain" },
            { tag: "slug of non-ASCII", call: () => SettingsSearch.anchorSlug("Größe (ß)"), want: "gr_e" },
            { tag: "title out of range", call: () => SettingsSearch.paneTitle(15), want: "General" },
            { tag: "title below range", call: () => SettingsSearch.paneTitle(-1), want: "General" },
            { tag: "search text out of range", call: () => SettingsSearch.paneSearchText(15), want: "" },
            { tag: "audio in Audio", call: () => SettingsSearch.paneMatchCount("audio", 3), want: 2 },
            { tag: "audio in Recording", call: () => SettingsSearch.paneMatchCount("audio", 6), want: 1 },
            { tag: "controls in General", call: () => SettingsSearch.paneMatchCount("controls", 0), want: 4 },
            { tag: "key in Keyboard", call: () => SettingsSearch.paneMatchCount("key", 8), want: 5 },
            { tag: "key goes in index order", call: () => SettingsSearch.firstMatchingPane("key"), want: 4 },
            { tag: "quit finds Recovery", call: () => SettingsSearch.firstMatchingPane("quit"), want: 11 },
            { tag: "regex characters are plain", call: () => SettingsSearch.firstMatchingPane(".*"), want: -1 },
            { tag: "no query, no pane", call: () => SettingsSearch.firstMatchingPane(""), want: -1 },
            { tag: "unknown option id", call: () => SettingsSearch.optionIndex([{ id: "a" }, { id: "b" }], "zz"), want: 0 },
            { tag: "option id strictly", call: () => SettingsSearch.optionIndex([{ id: "1" }, { id: 1 }], 1), want: 1 },
            { tag: "blank sequence", call: () => SettingsSearch.shortcutSequenceLabel("  "), want: "Unassigned" },
            { tag: "position rounds and clamps", call: () => SettingsSearch.normalizedPosition("12000.6", 3), want: 10000 },
            { tag: "position of no number", call: () => SettingsSearch.normalizedPosition("", 7.6), want: 8 },
            { tag: "values within a millionth", call: () => SettingsSearch.valuesEqual(0.1 + 0.2, 0.3), want: true },
        ]
    }

    function test_rules(data) {
        compare(data.call(), data.want)
    }

    function test_shortcutGroups() {
        const rows = [
            { id: "searchMoveUp", sequence: "Up" },
            { id: "addSinger", sequence: "Ctrl+N" },
            { id: "notInAnyGroup", sequence: "F13" },
            { id: "togglePlayback", sequence: "Space" },
            { id: "addSinger", sequence: "Ctrl+Shift+N" },
        ]
        const groups = SettingsSearch.shortcutGroupRows(rows)
        compare(Object.keys(groups), ["functionKeys", "global", "movement", "search"])
        compare(groups.global.map(r => r.id + "=" + r.sequence), ["addSinger=Ctrl+Shift+N", "togglePlayback=Space"])
        compare(groups.search.length, 1)
        compare(groups.functionKeys, [])
        compare(SettingsSearch.shortcutGroupRows(undefined).movement, [])
    }

    function badges(window) {
        const list = named(window, "settingsNavigationList")
        const shown = {}
        for (let i = 0; i < list.count; ++i) {
            const button = list.itemAtIndex(i)
            if (button.matchCount > 0 || button.highlighted)
                shown[button.title] = button.matchCount
        }
        return shown
    }

    function test_typing_data() {
        return [
            { tag: "audio with spaces", text: "  Audio ", pane: 3, badges: { Audio: 2, Recording: 1 },
              status: "Matches are highlighted live." },
            { tag: "controls", text: "controls", pane: 0, badges: { General: 4, Recording: 1 },
              status: "Matches are highlighted live." },
            { tag: "key", text: "key", pane: 4 },
            { tag: "quit", text: "quit", pane: 11, badges: { Recovery: 1 } },
            { tag: "no match keeps the pane", text: "#!", pane: 5, badges: {}, status: "No settings match." },
        ]
    }

    function test_typing(data) {
        const window = openSettings({ settingsPaneIndex: 5 })
        typeSearch(window, data.text)
        compare(window.settingsSearchText, data.text)
        compare(operatorState.settingsPaneIndex, data.pane)
        if (data.badges)
            compare(badges(window), data.badges)
        if (data.status)
            compare(named(window, "settingsSearchStatus").text, data.status)
        compare(window.title, "Kolo Settings - " + SettingsSearch.paneTitle(data.pane))
    }

    function test_keyBadgeOfKeyboardComesEarlierInTheRail() {
        const window = openSettings()
        typeSearch(window, "key")
        compare(badges(window).Keyboard, 5)
        compare(operatorState.settingsPaneIndex, 4)
    }

    function test_clearingRemovesEveryHighlight() {
        const window = openSettings()
        typeSearch(window, "zzz")
        const status = named(window, "settingsSearchStatus")
        compare(String(status.color), String(Qt.color(operatorState.themeTextColor("#ffb86b"))))
        typeSearch(window, "")
        compare(window.settingsSearchActive, false)
        compare(status.text, "Settings areas")
        compare(badges(window), {})
    }

    function test_searchOfBadInput_data() {
        return [
            { tag: "1000 characters", text: "a".repeat(1000), pane: 5 },
            { tag: "regex characters", text: "(.*)[", pane: 5 },
            { tag: "non-ASCII", text: "Ünïcödé", pane: 5 },
            { tag: "empty clears", text: "", pane: 5 },
        ]
    }

    function test_searchOfBadInput(data) {
        const window = openSettings({ settingsPaneIndex: 5 })
        window.applySettingsSearch(data.text)
        compare(operatorState.settingsPaneIndex, data.pane)
        compare(window.firstMatchingPane(), -1)
    }

    function test_applySearchAndTheRowsItHighlights() {
        const window = openSettings({ settingsPaneIndex: 2 })
        window.applySettingsSearch("quit")
        compare(operatorState.settingsPaneIndex, 11)
        const row = named(window, "settings_anchor_ask_before_quitting")
        verify(row.searchMatched)
        operatorState.settingsPaneIndex = 0
        const label = row.children[0]
        verify(label.font.bold)
        compare(String(label.color), String(Qt.color(operatorState.chromeTrimColor)))
        window.applySettingsSearch(null)
        compare(window.settingsSearchText, "")
        verify(!label.font.bold)
        compare(String(label.color), String(Qt.color(operatorState.textPrimaryColor)))
        compare(operatorState.settingsPaneIndex, 0, "an empty search keeps the pane")
    }

    function test_searchSurvivesHiding() {
        const window = openSettings()
        typeSearch(window, "ads")
        operatorState.hideSettingsDialog()
        verify(!window.visible)
        operatorState.showSettingsDialog()
        compare(named(window, "settingsSearchField").text, "ads")
    }
}
