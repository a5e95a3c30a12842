// A recording operator state for the settings window. Its setters normalise
// and refuse like the real ones, so a pane's rows show the owner's value.
import QtQuick
import KoloTestSupport

FakeOperatorState {
    id: fake

    property var recorded: []
    property string status: "Ready"
    property bool settingsDialogVisible: false
    property int settingsPaneIndex: 0
    property var hotkeyRows: []
    property var dialogScreenNames: ["Auto", "[1] - Left  1280x800"]
    property var dialogScreenRows: [{ number: 1, name: "Left", primary: true, x: 0, y: 0, width: 1280, height: 800 }]
    property int dialogScreenIndex: -1
    property string operatorWindowOpenMode: "maximized"
    property bool showProfileChooserAtStartup: false
    property var startupOpenWindows: ({})
    property bool quitProtectionEnabled: true
    property bool safetyMode: true
    property bool showAreaLabels: true
    property string toolbarCommandLabelMode: "both"
    property string playbackCommandLabelMode: "both"
    property string fillerCommandLabelMode: "both"
    property string profileName: "Host"
    property int actionKeyAliasCount: 0
    property bool functionKeyHotbarVisibleAtStartup: true
    property int commonSearchCacheWordLimit: 500
    property int commonSearchCacheMinimumWords: 100
    property int commonSearchCacheMaximumWords: 5000
    property string commonSearchCacheStatus: "Cache ready"
    property var library: QtObject {
        property string commandLabelMode: "both"
        property bool indexing: false
        property bool preflightInProgress: false
        property var mediaFolderSources: []
        property int activeMediaFolderSourceCount: mediaFolderSources.filter(f => f.active).length
        property string indexProgressText: ""
        property int indexProgressPercent: -1
        property int indexProgressProcessed: 0
        property int indexProgressTotal: 0
        property string preflightSummary: ""
        property var preflightIssueRows: []
        property int preflightIssueCount: preflightIssueRows.length
        property int songCount: 0
        function addMediaFolderSource(url) { fake.record("library.addMediaFolderSource", [url]) }
        function setMediaFolderSourceActive(index, active) { fake.record("library.setMediaFolderSourceActive", [index, active]) }
        function removeMediaFolderSource(index) { fake.record("library.removeMediaFolderSource", [index]) }
        function rebuildActiveMediaFolders(force) { fake.record("library.rebuildActiveMediaFolders", [force]) }
        function runPreflight() { fake.record("library.runPreflight") }
        function revealPreflightIssue(index) { fake.record("library.revealPreflightIssue", [index]) }
    }
    property string audioOutputDeviceId: ""
    property string audioOutputDeviceName: "System default"
    property var audioOutputDevices: [
        { id: "", title: "System Default", detail: "Follows the system", connected: true, "default": true },
        { id: "usb", title: "USB Interface", detail: "2 channels", connected: true, "default": false },
    ]
    // Like the real state: a stored device that is gone shows as unavailable.
    readonly property var audioOutputOptions: {
        const rows = audioOutputDevices.map(d => Object.assign({}, d, { selected: d.id === audioOutputDeviceId }))
        if (!rows.some(r => r.selected))
            rows.push({ id: audioOutputDeviceId, title: "Saved output unavailable",
                        detail: "Reconnect the device or choose System Default.", selected: true,
                        connected: false, "default": false })
        return rows
    }
    onAudioOutputDeviceIdChanged: record("audioOutputDeviceId", [audioOutputDeviceId])
    function refreshAudioOutputDevices() { record("refreshAudioOutputDevices") }
    property real musicVolume: 0.8
    property real masterVolumeAtStartup: 0.7
    property real playbackTempo: 1
    property int playbackKeySemitones: 0
    property int jogSeconds: 10
    property int karaokeSkipSeconds: 0
    property bool showRemainingTime: true
    property string startStopProtection: "none"
    property string playbackNoGoColor: "#D33F3F"
    property bool queueRemovesLoadedSongs: true
    property bool moveSingerToBottomWhenLive: false
    property bool autoOpenSongPickerAfterSingerAdd: true
    property bool closeSongPickerAfterQueue: true
    property bool titleCaseSingerNames: false
    property bool crossfadeEnabled: false
    property int introFadeSeconds: 2
    property int outroFadeSeconds: 3
    property bool equalizerBandsLocked: false
    property bool equalizerProfilesPersist: true
    property bool equalizerResetOnProfileChange: false
    onPlaybackKeySemitonesChanged: playbackKeySemitones = Math.max(-6, Math.min(6, playbackKeySemitones))
    function resetPlaybackAdjustments() {
        record("resetPlaybackAdjustments")
        playbackTempo = 1
        playbackKeySemitones = 0
    }
    onCommonSearchCacheWordLimitChanged: record("commonSearchCacheWordLimit", [commonSearchCacheWordLimit])
    function rebuildCommonSearchCache() { record("rebuildCommonSearchCache") }
    property var recording: QtObject {
        property string destinationFolder: "/home/host/Music/Kolo Recordings"
        property var formatOptions: [{ id: "flac", label: "FLAC", supported: true },
                                     { id: "mp3", label: "MP3", supported: false }]
        property string defaultFormat: "flac"
        property bool splitTracks: false
        property bool includeDeviceInputs: true
        property bool includeAppSources: false
        property bool autoStartWithPerformance: false
        property bool openFolderAfterStop: false
        property bool armed: false
        property string status: "Recording ready"
        function setDestinationFolderUrl(url) { fake.record("recording.setDestinationFolderUrl", [url]) }
        function openDestinationFolder() { fake.record("recording.openDestinationFolder") }
        function resetDestinationFolder() { fake.record("recording.resetDestinationFolder") }
        function setDefaultFormat(id) { fake.record("recording.setDefaultFormat", [id]); defaultFormat = id }
        function setSplitTracks(on) { fake.record("recording.setSplitTracks", [on]); splitTracks = on }
        function setIncludeDeviceInputs(on) { fake.record("recording.setIncludeDeviceInputs", [on]) }
        function setIncludeAppSources(on) { fake.record("recording.setIncludeAppSources", [on]) }
        function setAutoStartWithPerformance(on) { fake.record("recording.setAutoStartWithPerformance", [on]) }
        function setOpenFolderAfterStop(on) { fake.record("recording.setOpenFolderAfterStop", [on]) }
        function start() { fake.record("recording.start"); armed = true }
        function stop() { fake.record("recording.stop"); armed = false }
        function showDialog() { fake.record("recording.showDialog") }
        function openPreview() { fake.record("recording.openPreview") }
    }
    property var remoteAccess: QtObject {
        property int qrMode: 0
        property int positionX: 40
        property int positionY: 40
        property string url: ""
        property bool lanEnabled: false
        property bool advertise: false
        property int corner: 1
        property int size: 256
        property string status: "Remote requests are off"
        property string exportStatus: ""
        property var printers: []
        property var installedPrinters: []
        // Stores the trimmed, lower-cased label or refuses and keeps the old one.
        property string name: "kolo"
        property string appliedName: "kolo"
        onNameChanged: {
            if (name === appliedName)
                return
            const label = name.trim().toLowerCase().replace(/\.local$/, "")
            if (/^[a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?$/.test(label))
                appliedName = label
            else
                exportStatus = "Use 1–63 letters, digits or hyphens. The suffix is .local."
            name = appliedName
        }
        onQrModeChanged: fake.record("remoteAccess.qrMode", [qrMode])
        onCornerChanged: fake.record("remoteAccess.corner", [corner])
        function refreshPrinters() { fake.record("remoteAccess.refreshPrinters"); printers = installedPrinters.slice() }
        function saveQr(file) { fake.record("remoteAccess.saveQr", [String(file)]); return true }
        function printQr(printer) { fake.record("remoteAccess.printQr", [printer]); return true }
        function setPosition(x, y) { fake.record("remoteAccess.setPosition", [x, y]) }
        function resetPosition() { fake.record("remoteAccess.resetPosition") }
    }
    property var audienceScreenNames: ["Main", "Left"]
    property int audienceScreenIndex: 0
    property string audienceBackgroundColor: "#000000"
    property string audienceBackgroundImagePath: ""
    property var audienceImageOverlay: ({ path: "", enabled: false, width: 40, x: 40, y: 40 })
    property var audienceOverlayFields: []
    function updateAudienceImageOverlay(changes, persist) { record("updateAudienceImageOverlay", [changes, persist]) }
    function updateAudienceOverlayField(id, changes) { record("updateAudienceOverlayField", [id, changes]) }
    function addAudienceOverlayField(type, path) { record("addAudienceOverlayField", path === undefined ? [type] : [type, path]) }
    function removeAudienceOverlayField(id) { record("removeAudienceOverlayField", [id]) }
    function clearAudienceBackgroundImage() { record("clearAudienceBackgroundImage") }
    function clearAudienceImageOverlay() { record("clearAudienceImageOverlay") }
    function showAudience() { record("showAudience") }
    function toggleAudienceFullscreen() { record("toggleAudienceFullscreen") }
    function cycleAudienceDisplay() { record("cycleAudienceDisplay") }
    readonly property var standardLyricColors: ["#56B4E9", "#E69F00", "#009E73", "#D55E00", "#CC79A7"]
    property real lyricDisplayScale: 1
    onLyricDisplayScaleChanged: lyricDisplayScale = Math.max(0.75, Math.min(1.5, lyricDisplayScale))
    property string lyricDisplayColor: "#FFFFFF"
    property var singerLyricColors: []
    function setSingerLyricColorCount(count) {
        record("setSingerLyricColorCount", [count])
        singerLyricColors = standardLyricColors.slice(0, count).map((c, i) => singerLyricColors[i] || c)
    }
    function resetSingerLyricColors() { singerLyricColors = standardLyricColors.slice() }
    function setSingerLyricColor(index, text) { record("setSingerLyricColor", [index, text]) }
    property string operatorLyricsLightBackgroundColor: "#FFFFFF"
    property string operatorLyricsLightTextColor: "#000000"
    property string operatorLyricsDarkBackgroundColor: "#101010"
    property string audienceProgressBarColor: "#3F8CFF"
    property int audienceProgressBarThickness: 4
    property string audienceProgressBarPosition: "bottom"
    property bool audienceMarqueeEnabled: true
    property int audienceMarqueeSingerCount: 5
    property bool audienceMarqueeAtTop: false
    property int audienceMarqueeSpeed: 60
    property string audienceMarqueeDirection: "rightToLeft"
    property string audienceMarqueeBackgroundColor: "#000000"
    property string audienceMarqueeTextColor: "#FFFFFF"
    property real audienceTextShadowStrength: 0.5
    property var audienceTextFields: []
    property var audienceTextFieldXPositions: []
    property var audienceTextFieldYPositions: []
    property var audienceTextFieldFontSizes: []
    property var audienceTextColors: []
    property var audienceTextBackgroundColors: []
    property var audienceTextBorderColors: []
    function setAudienceTextField(index, text) { record("setAudienceTextField", [index, text]) }
    function setAudienceTextFieldPosition(index, x, y, persist) {
        record("setAudienceTextFieldPosition", [index, x, y, persist])
    }
    function setAudienceTextFieldFontSize(index, size) { record("setAudienceTextFieldFontSize", [index, size]) }
    function resetAudienceTextFieldPosition(index) { record("resetAudienceTextFieldPosition", [index]) }
    function setAudienceTextFieldColor(index, text) { record("setAudienceTextFieldColor", [index, text]) }
    function setAudienceTextFieldBackgroundColor(index, text) { record("setAudienceTextFieldBackgroundColor", [index, text]) }
    function setAudienceTextFieldBorderColor(index, text) { record("setAudienceTextFieldBorderColor", [index, text]) }
    property string fillerDeckMode: "single"
    property bool showFillerDeckEqualizer: false
    property bool fillerDeckAEqualizerVisible: false
    property bool fillerDeckBEqualizerVisible: false
    property string fillerMode: "between"
    property bool fillerShuffle: false
    property real fillerVolume: 0.6
    property real fillerCrossfader: 0
    property real fillerDeckAGain: 1
    property real fillerDeckBGain: 1
    property real fillerFadeInSeconds: 2
    property real fillerFadeOutSeconds: 2
    property real fillerAutoTransitionSeconds: 4
    property string fillerCrossfaderCurve: "equalPower"
    onFillerDeckModeChanged: record("fillerDeckMode", [fillerDeckMode])
    onShowFillerDeckEqualizerChanged: record("showFillerDeckEqualizer", [showFillerDeckEqualizer])
    onFillerDeckAEqualizerVisibleChanged: record("fillerDeckAEqualizerVisible", [fillerDeckAEqualizerVisible])
    onFillerDeckBEqualizerVisibleChanged: record("fillerDeckBEqualizerVisible", [fillerDeckBEqualizerVisible])
    function showFillerDialog() { record("showFillerDialog") }
    function stopFillerDecks() { record("stopFillerDecks") }

    signal hotkeysChanged()

    function record(name, args) {
        recorded = recorded.concat([args === undefined ? name : name + "(" + JSON.stringify(args) + ")"])
    }

    function takeRecorded() {
        const taken = recorded
        recorded = []
        return taken
    }

    function labelStyle(text) {
        const trimmed = String(text).trim()
        return trimmed === "text" || trimmed === "icon" ? trimmed : "both"
    }

    onSettingsDialogVisibleChanged: record(settingsDialogVisible ? "shown" : "hidden")
    onOperatorWindowOpenModeChanged: {
        const kept = operatorWindowOpenMode.trim() === "fullscreen" ? "fullscreen" : "maximized"
        if (kept !== operatorWindowOpenMode)
            operatorWindowOpenMode = kept
        else
            status = kept === "fullscreen" ? "Kolo will open fullscreen" : "Kolo will open maximized"
    }
    onDialogScreenIndexChanged: {
        const clamped = Math.max(-1, Math.min(dialogScreenRows.length - 1, dialogScreenIndex))
        if (clamped !== dialogScreenIndex) {
            dialogScreenIndex = clamped
            return
        }
        status = clamped < 0 ? "Dialogs will open automatically" : "Dialogs will open on monitor " + (clamped + 1)
    }
    // The C++ members share one change signal, so only a new default counts.
    property string appliedLabelMode: "both"
    onCommandLabelModeChanged: {
        if (commandLabelMode === appliedLabelMode)
            return
        const kept = labelStyle(commandLabelMode)
        if (kept !== commandLabelMode) {
            commandLabelMode = kept
            return
        }
        appliedLabelMode = kept
        toolbarCommandLabelMode = kept
        singerCommandLabelMode = kept
        playbackCommandLabelMode = kept
        fillerCommandLabelMode = kept
        library.commandLabelMode = kept
        status = "Command labels set to " + kept
    }
    // Upper-cases a #RRGGBB accent and refuses anything else, announcing both.
    property string appliedAccent: ""
    Component.onCompleted: appliedAccent = accentColor
    onAccentColorChanged: {
        if (appliedAccent === "" || accentColor === appliedAccent)
            return
        if (/^#[0-9a-fA-F]{6}$/.test(accentColor)) {
            appliedAccent = accentColor.toUpperCase()
        } else {
            status = "Accent color must be #RRGGBB"
        }
        accentColor = appliedAccent
    }
    onSafetyModeChanged: status = safetyMode ? "Safety Mode on" : "Safety Mode off"
    onQuitProtectionEnabledChanged: status = quitProtectionEnabled ? "Quit protection enabled" : "Quit protection disabled"

    function hideSettingsDialog() { record("hideSettingsDialog"); settingsDialogVisible = false }
    function showSettingsDialog() { settingsDialogVisible = true }

    function setStartupOpenWindow(key, open) {
        record("setStartupOpenWindow", [key, open])
        const keys = ["library", "music", "soundboard", "equalizer", "profiles", "remoteQueue", "manageSingers"]
        if (keys.indexOf(key) < 0 || (startupOpenWindows[key] === true) === open)
            return
        const next = Object.assign({}, startupOpenWindows)
        next[key] = open
        startupOpenWindows = next
        status = open ? "Startup window enabled" : "Startup window disabled"
    }

    function hotkeySequence(id) {
        const row = hotkeyRows.find(r => r.id === id)
        return row ? row.sequence : ""
    }

    // Refuses a sequence another action holds, without announcing anything.
    function setHotkeySequence(id, sequence) {
        record("setHotkeySequence", [id, sequence])
        if (sequence !== "" && hotkeyRows.some(r => r.id !== id && r.sequence === sequence)) {
            status = "Shortcut already assigned"
            return
        }
        hotkeyRows = hotkeyRows.map(r => r.id === id ? Object.assign({}, r, { sequence: sequence }) : r)
        hotkeysChanged()
    }

    function resetHotkeySequence(id) { record("resetHotkeySequence", [id]) }
    function resetAllHotkeys() { record("resetAllHotkeys"); actionKeyAliasCount = 0 }
    function startActionKeyLearning() { record("startActionKeyLearning") }
    function clearActionKeyAliases() { record("clearActionKeyAliases"); actionKeyAliasCount = 0 }
    function setAudienceImageOverlay(url) { record("setAudienceImageOverlay", [url]) }
    function setAudienceBackgroundImage(url) { record("setAudienceBackgroundImage", [url]) }
    function resetAudienceSettings() { record("resetAudienceSettings") }
    property bool statisticsPersistenceEnabled: false
    property bool statisticsSaveSingers: true
    property bool statisticsSaveSongs: true
    property bool statisticsSaveArtists: true
    property int statisticsSnapshotLimit: 250
    property int statisticsPlayCount: 0
    property var statisticsSnapshotRows: []
    onStatisticsSnapshotLimitChanged: record("statisticsSnapshotLimit", [statisticsSnapshotLimit])
    function showStatisticsDialog() { record("showStatisticsDialog") }
    function captureStatisticsSnapshotNow() { record("captureStatisticsSnapshotNow") }
    function clearStatisticsSnapshots() { record("clearStatisticsSnapshots"); statisticsSnapshotRows = [] }
    property bool automaticallyLoadLastSession: false
    property bool saveSessionOnQuit: true
    property string recoveryStatus: "Event recovery autosaved"
    onAutomaticallyLoadLastSessionChanged: record("automaticallyLoadLastSession", [automaticallyLoadLastSession])
    function showSessionDialog() { record("showSessionDialog") }
    property bool remoteQueueEnabled: false
    property int remoteQueuePort: 8080
    property string remoteQueueStatus: "Remote queue stopped"
    onRemoteQueuePortChanged: {
        record("remoteQueuePort", [remoteQueuePort])
        remoteQueueStatus = "Remote queue port set to " + remoteQueuePort
    }
    function showRemoteQueue() { record("showRemoteQueue") }
}
