// A recording operator state for the workspace chrome (song search overlay,
// tonight bar, utility panel, shortcuts dialog): the chrome fake plus the
// library search, readiness rows, soundboard, history, vocal effects and the
// hotkey table, with the real rules where the components rely on them.
import QtQuick

FakeChromeState {
    id: fake

    // Library facade: a catalogue searched by substring, at most 250 rows.
    property QtObject library: QtObject {
        id: library
        property var catalogue: []
        property var searchResults: []
        property int songCount: catalogue.length
        property int searchDebounceMilliseconds: 50
        property int searchCount: 0
        property string lastQuery: ""
        property var providerOptions: [{ code: "", label: "All providers" }, { code: "?", label: "Unknown provider" },
                                       { code: "SBI", label: "[SBI] Sound Bay" }]
        property string providerFilter: ""
        property string fieldFilter: "All"
        property string wordFilter: "All Words"
        property string recentFilter: "Recently Show"
        property string venueFilter: "All Venues"

        function search(query) {
            searchCount += 1
            lastQuery = query
            fake.record("library.search", query)
            const needle = String(query).toLowerCase()
            searchResults = catalogue.filter(function(row) { return row.toLowerCase().indexOf(needle) >= 0 }).slice(0, 250)
        }
        function cycle(name, labels, query) {
            library[name] = labels[(labels.indexOf(library[name]) + 1) % labels.length]
            search(query)
        }
        function setProviderFilter(code, query) {
            fake.record("library.setProviderFilter", [code, query])
            providerFilter = code
            search(query)
        }
        function cycleFieldFilter(query) { cycle("fieldFilter", ["All", "Title", "Artist"], query) }
        function cycleWordFilter(query) { cycle("wordFilter", ["All Words", "Any Word"], query) }
        function cycleRecentFilter(query) { cycle("recentFilter", ["Recently Show", "Recently Hide"], query) }
        function cycleVenueFilter(query) { cycle("venueFilter", ["All Venues", "Venue Favorites"], query) }
        function queueSearchResults(indexes, singerIndex) { fake.record("library.queueSearchResults", [indexes, singerIndex]) }
    }
    property int selectedSingerIndex: -1

    // Tonight bar.
    property var tonightBarRows: []
    property var upcomingAudienceAdSlots: []
    property bool sessionReadyConfirmed: false
    function confirmSessionReady() {
        record("confirmSessionReady")
        sessionReadyConfirmed = true
    }

    // Utility panel: collapse, soundboard, history.
    signal shellLayoutChanged()
    property bool utilityPanelCollapsed: false
    onUtilityPanelCollapsedChanged: shellLayoutChanged()
    property QtObject soundboard: QtObject {
        property var clips: []
        property string activeClip: ""
        function stop() {
            fake.record("soundboard.stop")
            activeClip = ""
        }
        function showDialog() { fake.record("soundboard.showDialog") }
    }
    function playSoundboardClip(index) { record("playSoundboardClip", index) }
    property var historyRows: []
    function replayHistoryEntry(index, singer) { record("replayHistoryEntry", [index, singer]) }
    function reAddHistoryEntry(index, singer) { record("reAddHistoryEntry", [index, singer]) }
    function revealHistoryEntry(index) { record("revealHistoryEntry", index) }
    function showHistoryDialog() { record("showHistoryDialog") }

    // Vocal effects and the beat follower; writes are counted per property.
    signal effectsChanged()
    signal effectsBeatChanged()
    property var effectWrites: []
    property real echoMix: 0
    property real echoDelayMilliseconds: 320
    property real echoFeedback: 0.22
    property real reverbMix: 0
    property real reverbRoomSize: 0.5
    property real chorusMix: 0
    property real chorusRateHz: 0.8
    property real chorusDepthMilliseconds: 8
    onEchoMixChanged: effectWrites = effectWrites.concat(["echoMix"])
    onEchoDelayMillisecondsChanged: effectWrites = effectWrites.concat(["echoDelayMilliseconds"])
    onChorusRateHzChanged: effectWrites = effectWrites.concat(["chorusRateHz"])
    property real effectsBeatBpm: 0
    property real effectsBeatConfidence: 0
    property real effectsBeatLevel: 0
    property string effectsBeatSource: ""
    property int effectsBeatPulse: 0
    property bool effectsTapOverrideActive: false
    property int effectsTapCount: 0
    function startEffectsTapOverride() { record("startEffectsTapOverride") }
    function tapEffectsTempo() { record("tapEffectsTempo") }
    function resetEffectsTapTempo() { record("resetEffectsTapTempo") }
    function resetEffects() {
        record("resetEffects")
        echoMix = 0
        echoDelayMilliseconds = 320
        echoFeedback = 0.22
        chorusRateHz = 0.8
        chorusDepthMilliseconds = 8
    }

    // Hotkey table: the 45 actions, with the real state's refusals.
    signal hotkeysChanged()
    property string status: ""
    property bool shortcutsDialogVisible: false
    property int actionKeyAliasCount: 0
    property var actionKeyAliases: ({})
    readonly property var hotkeyTable: [
        ["addSinger", "Add singer", "Global", "Ctrl+N"], ["togglePlayback", "Start or stop song", "Global", "Space"],
        ["increasePlaybackVolume", "Increase playback volume", "Global", "Alt+Shift++"],
        ["decreasePlaybackVolume", "Decrease playback volume", "Global", "Alt+Shift+-"],
        ["resetApplicationFontSize", "Reset application font size", "Global", "Ctrl+0"],
        ["toggleFullscreen", "Cycle window mode", "Global", "F11"], ["jogBackward", "Jog playback backward", "Global", ""],
        ["jogForward", "Jog playback forward", "Global", ""], ["moveSingerUp", "Move singer up", "Main", "Ctrl+Up"],
        ["moveSingerDown", "Move singer down", "Main", "Ctrl+Down"], ["moveSongUp", "Move song up", "Main", "Ctrl+Shift+Up"],
        ["moveSongDown", "Move song down", "Main", "Ctrl+Shift+Down"],
        ["selectPreviousSinger", "Previous singer", "Global", "Alt+Up"], ["selectNextSinger", "Next singer", "Global", "Alt+Down"],
        ["selectPreviousSingerAlt", "Previous singer", "Global", ""], ["selectNextSingerAlt", "Next singer", "Global", ""],
        ["selectPreviousQueueSong", "Previous queue song", "Global", ""], ["selectNextQueueSong", "Next queue song", "Global", ""],
        ["openSearch", "Open song search", "Global", "Ctrl+F"], ["toggleThemeEditor", "Themes", "Global", ""],
        ["showThemeEditorFullscreen", "Themes fullscreen", "Global", ""], ["toggleKaraokePanelMode", "Play/EQ/Remote", "Global", ""],
        ["showRemoteSingerManagement", "Manage singers", "Global", ""], ["toggleSingerDrawer", "Singer drawer", "Global", ""],
        ["cycleFillerDeckView", "Music", "Global", ""], ["showFillerDialog", "Music dialog", "Global", ""],
        ["showHistoryDialog", "History", "Global", ""], ["showLibraryDialog", "Library", "Global", "F6"],
        ["showStatisticsDialog", "Statistics", "Global", ""], ["showProfilesDialog", "Profiles", "Global", ""],
        ["showQueueTab", "Show queue", "Global", ""], ["showHistoryTab", "SB / History", "Global", ""],
        ["showHelpDialog", "Kolo Help", "Global", "?"], ["toggleFunctionKeyHotbar", "Cycle top bar", "Global", "`"],
        ["showSettingsDialog", "Settings", "Global", ""], ["showMediaSettings", "Media", "Global", ""],
        ["showAudioSettings", "Audio settings", "Global", ""], ["showRecordingDialog", "Recording", "Global", ""],
        ["queueSearchSelection", "Queue search selection", "Search", "Return"],
        ["searchMoveUp", "Search selection up", "Search", "Up"], ["searchMoveDown", "Search selection down", "Search", "Down"],
        ["searchExtendUp", "Extend search selection up", "Search", "Shift+Up"],
        ["searchExtendDown", "Extend search selection down", "Search", "Shift+Down"],
        ["searchClearOrClose", "Clear or close search", "Search", "Esc"],
        ["searchDeleteCharacter", "Delete search character", "Search", "Backspace"]
    ]
    property var assignedKeys: defaultHotkeys()
    property var hotkeyRows: buildHotkeyRows()

    function defaultHotkeys() {
        const keys = {}
        hotkeyTable.forEach(function(entry) { keys[entry[0]] = entry[3] })
        return keys
    }
    function buildHotkeyRows() {
        return hotkeyTable.map(function(entry) {
            return { id: entry[0], title: entry[1], scope: entry[2], detail: "Runs " + entry[1].toLowerCase() + ".",
                     sequence: assignedKeys[entry[0]] || "" }
        })
    }
    function hotkeysUpdated(text) {
        hotkeyRows = buildHotkeyRows()
        status = text
        hotkeysChanged()
    }
    function hotkeySequence(actionId) { return assignedKeys[actionId] || "" }
    function shortcutSequences(sequence) {
        const list = Array.isArray(sequence) ? sequence : [sequence]
        let result = []
        list.forEach(function(text) { result = result.concat([text], actionKeyAliases[text] || []) })
        return result
    }
    // Portable form: modifiers then one key; lower-case input is accepted.
    function normalisedSequence(text) {
        const parts = text.trim().split("+")
        const modifiers = { ctrl: "Ctrl", shift: "Shift", alt: "Alt", meta: "Meta" }
        const named = ["Up", "Down", "Left", "Right", "Return", "Esc", "Space", "Backspace", "Home", "End"]
        let result = []
        for (let i = 0; i < parts.length; ++i) {
            const part = parts[i].trim()
            const lower = part.toLowerCase()
            if (i < parts.length - 1 && modifiers[lower]) {
                result.push(modifiers[lower])
                continue
            }
            const key = named.find(function(name) { return name.toLowerCase() === lower })
            if (i !== parts.length - 1 || (!key && !/^(.|F[0-9]{1,2})$/i.test(part)))
                return ""
            result.push(key || part.toUpperCase())
        }
        return result.join("+")
    }
    function setHotkeySequence(actionId, sequence) {
        record("setHotkeySequence", [actionId, sequence])
        if (!(actionId in assignedKeys))
            return
        const next = String(sequence).trim() === "" ? "" : normalisedSequence(String(sequence))
        if (next === assignedKeys[actionId])
            return
        if (String(sequence).trim() !== "" && next === "")
            return hotkeysRefused("Invalid keyboard shortcut")
        if (next === "Ctrl+Q" || next === "Meta+Q")
            return hotkeysRefused("Shortcut is reserved for Quit")
        if (next !== "" && Object.keys(assignedKeys).some(function(id) { return assignedKeys[id] === next }))
            return hotkeysRefused("Shortcut is already assigned")
        const keys = Object.assign({}, assignedKeys)
        keys[actionId] = next
        assignedKeys = keys
        hotkeysUpdated(next === "" ? "Shortcut cleared" : "Shortcut updated")
    }
    function hotkeysRefused(text) {
        status = text
        hotkeysChanged()
    }
    function resetHotkeySequence(actionId) {
        record("resetHotkeySequence", actionId)
        const keys = Object.assign({}, assignedKeys)
        keys[actionId] = defaultHotkeys()[actionId]
        assignedKeys = keys
        hotkeysUpdated("Shortcut reset")
    }
    function resetAllHotkeys() {
        record("resetAllHotkeys")
        assignedKeys = defaultHotkeys()
        actionKeyAliases = {}
        actionKeyAliasCount = 0
        hotkeysUpdated("All shortcuts reset")
    }
    function startActionKeyLearning() { record("startActionKeyLearning") }
    function clearActionKeyAliases() { record("clearActionKeyAliases") }
    function hideShortcutsDialog() {
        record("hideShortcutsDialog")
        shortcutsDialogVisible = false
    }
}
