// Search and lookup rules of the settings window, free of any item so the
// window, its rows and the tests share one copy.
.pragma library

const panes = [
    { title: "General", tags: "application startup launch windows dialogs monitor workflow safety mode command labels toolbar singer controls playback controls music controls library controls area labels" },
    { title: "Theme", tags: "theme profile color mode accent preset trim texture strength thickness shading motion animation fade length transition speed scanner lcars kitt custom palette canvas surface raised selection border text secondary glyph geometry skin" },
    { title: "Media", tags: "media sources folders library master list indexing saved cache manual rebuild preflight issues missing files cdg search acceleration common filename words cache rebuild" },
    { title: "Audio", tags: "audio output route karaoke music output devices detected outputs default selected connected offline refresh" },
    { title: "Playback", tags: "playback music volume master volume startup tempo key jog interval skip karaoke remaining time transport safety start stop protection go no go hot queue rotation completed singer fast add workflow song picker title case crossfade intro outro equalizer eq bands singer profiles reset" },
    { title: "Music", tags: "background music filler decks deck view mode shuffle deck eq volume crossfader deck a deck b gain fade in fade out auto transition curve open music stop decks" },
    { title: "Recording", tags: "recording destination folder default format flac split sources tracks input devices app audio sources auto start singer playback open folder controls start stop preview dialog status" },
    { title: "Audience", tags: "audience window display fullscreen theme background colour image lyrics text size colour operator lyrics light dark playback progress bar thickness position marquee scrolling upcoming singers speed direction messages shadow primary secondary position outline danger reset" },
    { title: "Keyboard", tags: "keyboard shortcuts hotkeys function keys global movement playback search reset all function key hotbar startup queue selection jog font fullscreen settings library history statistics" },
    { title: "Statistics", tags: "statistics reports exports snapshots persistence singer top lists song artist snapshot limit capture clear open" },
    { title: "Remote", tags: "remote queue requests server port status open singer management web requests" },
    { title: "Recovery", tags: "event recovery automatically load last session save session quitting status session management restore autosave" },
    { title: "Updates", tags: "software updates opt in stable private developer access token manifest download verify install version" },
    { title: "Ads", tags: "ads ad cards scheduler schedule rotation interval duration local time text video image source promotion sponsor weekdays" },
    { title: "Appearance", tags: "font fonts typography text sizes labels buttons headings captions family height width scale preview" },
]

const navigationOrder = [0, 14, 1, 2, 3, 4, 5, 6, 7, 13, 8, 9, 10, 11, 12]

const shortcutGroups = [
    { id: "functionKeys", actions: ["selectPreviousSingerAlt", "selectNextSingerAlt", "selectPreviousQueueSong",
        "selectNextQueueSong", "toggleThemeEditor", "showThemeEditorFullscreen", "toggleKaraokePanelMode",
        "showRemoteSingerManagement", "cycleFillerDeckView", "showFillerDialog", "showLibraryDialog",
        "showHistoryTab", "showHistoryDialog", "showProfilesDialog", "showStatisticsDialog", "showMediaSettings",
        "toggleFullscreen", "showSettingsDialog"] },
    { id: "global", actions: ["addSinger", "togglePlayback", "openSearch", "toggleSingerDrawer",
        "toggleFunctionKeyHotbar", "showQueueTab", "showAudioSettings", "showRecordingDialog",
        "resetApplicationFontSize"] },
    { id: "movement", actions: ["selectPreviousSinger", "selectNextSinger", "moveSingerUp", "moveSingerDown",
        "moveSongUp", "moveSongDown", "jogBackward", "jogForward", "increasePlaybackVolume",
        "decreasePlaybackVolume"] },
    { id: "search", actions: ["queueSearchSelection", "searchMoveUp", "searchMoveDown", "searchExtendUp",
        "searchExtendDown", "searchClearOrClose", "searchDeleteCharacter"] },
]

function normalizedQuery(text) {
    return String(text === undefined || text === null ? "" : text).trim().toLowerCase()
}

function paneTitle(index) {
    return index >= 0 && index < panes.length ? panes[index].title : panes[0].title
}

function paneSearchText(index) {
    if (!(index >= 0 && index < panes.length))
        return ""
    return (panes[index].title + " " + panes[index].tags).toLowerCase()
}

function textMatches(query, text, tags) {
    if (query === "")
        return false
    const haystack = (String(text === undefined || text === null ? "" : text) + " "
                      + String(tags === undefined || tags === null ? "" : tags)).toLowerCase()
    return haystack.indexOf(query) >= 0
}

// Hits never overlap: each search resumes after the previous hit.
function paneMatchCount(query, index) {
    if (query === "")
        return 0
    const haystack = paneSearchText(index)
    let count = 0
    let at = haystack.indexOf(query)
    while (at >= 0) {
        ++count
        at = haystack.indexOf(query, at + query.length)
    }
    return count
}

// Index order, not rail order.
function firstMatchingPane(query) {
    if (query === "")
        return -1
    for (let i = 0; i < panes.length; ++i) {
        if (paneSearchText(i).indexOf(query) >= 0)
            return i
    }
    return -1
}

function anchorSlug(text) {
    return String(text === undefined || text === null ? "" : text).toLowerCase()
        .replace(/[^a-z0-9]+/g, "_").replace(/^_+|_+$/g, "")
}

function optionIndex(options, id) {
    const list = options || []
    for (let i = 0; i < list.length; ++i) {
        if (list[i] && list[i].id === id)
            return i
    }
    return 0
}

function shortcutGroupRows(hotkeyRows) {
    const byId = {}
    for (const row of hotkeyRows || []) {
        if (row && row.id !== undefined)
            byId[row.id] = row
    }
    const groups = {}
    for (const group of shortcutGroups)
        groups[group.id] = group.actions.filter(id => byId[id] !== undefined).map(id => byId[id])
    return groups
}

function shortcutSequenceLabel(sequence) {
    const text = String(sequence === undefined || sequence === null ? "" : sequence)
    return text.trim() !== "" ? text : "Unassigned"
}

function valuesEqual(a, b) {
    if (typeof a === "number" && typeof b === "number")
        return Math.abs(a - b) < 0.000001
    return a === b
}

// A whole number 0..10000, or the rounded fallback when the text is no number.
function normalizedPosition(text, fallback) {
    const trimmed = String(text === undefined || text === null ? "" : text).trim()
    const value = trimmed === "" ? NaN : Number(trimmed)
    if (!isFinite(value))
        return Math.round(fallback)
    return Math.max(0, Math.min(10000, Math.round(value)))
}
