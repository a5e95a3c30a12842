// A recording operator state for the main window: the members the window
// reads beyond the shared fake's, with their defaults, and operations that log their calls and flip
// the flags the real ones own. A test declares it with the id operatorState,
// which the window then finds before the shared fake.
import QtQuick
import KoloTestSupport

FakeOperatorState {
    id: fake

    property var recorded: []

    function record(name, args) {
        const entry = args === undefined ? name : name + "(" + args + ")"
        recorded = recorded.concat([entry])
    }

    function takeRecorded() {
        const taken = recorded
        recorded = []
        return taken
    }

    function flip(name, flag, value, args) {
        record(name, args)
        fake[flag] = value
        fake.changed()
    }

    signal primaryPlaybackConfirmationRequested(string actionName)
    signal duplicateQueueConfirmationRequested(string message)
    signal queueActivationConfirmationRequested(string message)
    signal sessionConfirmationRequested()
    signal actionKeyAliasActivated(string actionId)
    signal songSearchRequested()

    // Window, session and profile.
    property string sessionDisplayName: ""
    property string profileName: "House"
    property string activeDJVenueName: ""
    property string selectedDJProfileId: "default"
    property var activeDJVenueRows: []
    property bool startupProfileSelectionRequired: false
    property bool profileSecurityLocked: false
    property bool functionKeyHotbarVisible: false
    property string operatorWindowOpenMode: "maximized"
    property bool quitProtectionEnabled: true
    property string currentPath: ""
    property string status: ""
    property int undoCount: 0
    property int redoCount: 0
    property real musicVolume: 0.5
    property real jogSeconds: 5
    property bool effectsTapOverrideActive: false
    // The utility panel: history and the vocal effects page.
    property var historyRows: []
    property bool utilityPanelCollapsed: false
    signal effectsBeatChanged()
    property real echoMix: 0
    property real echoDelayMilliseconds: 320
    property real echoFeedback: 0.22
    property real reverbMix: 0
    property real reverbRoomSize: 0.5
    property real chorusMix: 0
    property real chorusRateHz: 0.8
    property real chorusDepthMilliseconds: 8
    property real effectsBeatBpm: 0
    property real effectsBeatConfidence: 0
    property real effectsBeatLevel: 0
    property string effectsBeatSource: ""
    property int effectsBeatPulse: 0
    property int effectsTapCount: 0
    property int settingsPaneIndex: 0
    property bool sessionReadyConfirmed: false
    property string primaryPlaybackConfirmationText: "Load and start the next eligible singer?"
    property var hotkeyRows: []
    property var functionKeyHotbarRows: []
    property var startupWindows: ({})

    // Learned action-row aliases by the sequence they stand for.
    property var actionKeyAliases: ({})
    property var hotkeys: ({
        "togglePlayback": "Space", "openSearch": "Ctrl+F", "toggleFullscreen": "F11",
        "showLibraryDialog": "F6", "showSettingsDialog": "F12", "showHelpDialog": "F1",
        "resetApplicationFontSize": "Ctrl+0", "showAudioSettings": "Ctrl+Shift+U",
        "showMediaSettings": "Ctrl+Shift+D", "addSinger": "Ctrl+N",
        "increasePlaybackVolume": "Ctrl+Up", "decreasePlaybackVolume": "Ctrl+Down",
        "selectNextSinger": "Down", "selectPreviousSinger": "Up",
        "selectNextQueueSong": "Alt+Down", "selectPreviousQueueSong": "Alt+Up",
        "toggleFunctionKeyHotbar": "F9", "showStatisticsDialog": "F10"
    })

    function hotkeySequence(actionId) { return hotkeys[actionId] || "" }

    function shortcutSequences(sequences, aliasesOnly) {
        const list = Array.isArray(sequences) ? sequences : [sequences]
        const result = []
        for (let i = 0; i < list.length; ++i) {
            const text = typeof list[i] === "number" ? "StandardKey:" + list[i] : String(list[i] || "")
            if (text === "")
                continue
            if (!aliasesOnly && result.indexOf(text) < 0)
                result.push(text)
            const aliases = actionKeyAliases[text] || []
            for (let a = 0; a < aliases.length; ++a)
                if (result.indexOf(aliases[a]) < 0)
                    result.push(aliases[a])
        }
        return result
    }

    function startupOpenWindowEnabled(key) { return startupWindows[key] === true }
    function openStartupWindows() { record("openStartupWindows") }
    function activatePrimaryPlaybackControl() { record("activatePrimaryPlaybackControl") }
    function jogPlayback(seconds) { record("jogPlayback", seconds) }
    function toggleKaraokePanelMode() { record("toggleKaraokePanelMode") }
    function cycleFillerDeckView() { record("cycleFillerDeckView") }
    function resetEffectsTapTempo() { record("resetEffectsTapTempo") }
    function resetShellLayout() { record("resetShellLayout") }
    function toggleAudience() { record("toggleAudience") }
    function toggleAudienceFullscreen() { record("toggleAudienceFullscreen") }
    function cycleAudienceDisplay() { record("cycleAudienceDisplay") }
    function updatePresentationTime(ms) { record("updatePresentationTime", ms) }
    function updatePlaybackProgress(position, duration) { record("updatePlaybackProgress") }
    function saveEventRecovery() { record("saveEventRecovery") }
    function openRecoveryArchivesFolder() { record("openRecoveryArchivesFolder") }
    function openSessionVault() { record("openSessionVault") }
    function undo() { record("undo") }
    function redo() { record("redo") }
    function resetEqualizer() { record("resetEqualizer") }
    function showEqualizer() { record("showEqualizer") }
    function launchSonmill() { record("launchSonmill"); return true }
    function launchPulse() { record("launchPulse"); return true }
    function bringAllWindowsToFront() { record("bringAllWindowsToFront") }
    function loadActiveDJVenue(index) { record("loadActiveDJVenue", index) }
    function completeStartupProfileSelection() { flip("completeStartupProfileSelection", "startupProfileSelectionRequired", false) }
    function confirmSessionReady() { flip("confirmSessionReady", "sessionReadyConfirmed", true) }
    function confirmPrimaryPlaybackAction() { record("confirmPrimaryPlaybackAction") }
    function cancelPrimaryPlaybackAction() { record("cancelPrimaryPlaybackAction") }
    function confirmDuplicateQueueAction() { record("confirmDuplicateQueueAction") }
    function cancelDuplicateQueueAction() { record("cancelDuplicateQueueAction") }
    function confirmQueueActivation() { record("confirmQueueActivation") }
    function cancelQueueActivation() { record("cancelQueueActivation") }

    // Action-key calibration and learning.
    property bool actionKeyCalibrationVisible: false
    property bool actionKeyLearningVisible: false
    property string actionKeyCalibrationLabel: "Brightness Up"
    property string actionKeyCalibrationSequence: "MonBrightnessUp"
    property var functionKeyCalibrationChoices: ["F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"]
    property string actionKeyLearningTarget: "F1"
    property string actionKeyLearningProgress: "1 of 12"
    property int actionKeyAliasCount: 0
    function assignActionKeyAlias(key, remember) { flip("assignActionKeyAlias", "actionKeyCalibrationVisible", false, key + "," + remember) }
    function startActionKeyLearning() {
        flip("startActionKeyLearning", "actionKeyCalibrationVisible", false)
        actionKeyLearningVisible = true
    }
    function dismissActionKeyCalibration() { flip("dismissActionKeyCalibration", "actionKeyCalibrationVisible", false) }
    function cancelActionKeyLearning() { flip("cancelActionKeyLearning", "actionKeyLearningVisible", false) }
    function clearActionKeyAliases() { flip("clearActionKeyAliases", "actionKeyAliasCount", 0) }

    // Window flags with their show and hide operations.
    property bool settingsDialogVisible: false
    property bool profilesDialogVisible: false
    property bool remoteQueueVisible: false
    property bool remoteSingerManagementVisible: false
    // What the remote windows and the venue singer drawer read.
    property bool remoteQueueEnabled: false
    property int remoteQueuePort: 8080
    property string remoteQueueStatus: ""
    property var remoteQueueRequestRows: []
    property var remoteSingerRows: []
    property string remoteSingerManagementFocusKey: ""
    function clearRemoteSingerManagementFocus() { remoteSingerManagementFocusKey = "" }
    property bool diagnosticsVisible: false
    property bool auditAdminGateVisible: false
    property bool auditAdminVisible: false
    property bool auditAdminPasswordSet: false
    property string auditAdminPassword: ""
    property bool sessionDialogVisible: false
    property bool fillerDialogVisible: false
    property bool fileEditorVisible: false
    property bool historyDialogVisible: false
    property bool statisticsDialogVisible: false
    property bool shortcutsDialogVisible: false
    property bool audienceVisible: false
    function showSettingsDialog() { flip("showSettingsDialog", "settingsDialogVisible", true) }
    function hideSettingsDialog() { flip("hideSettingsDialog", "settingsDialogVisible", false) }
    function showProfilesDialog() { flip("showProfilesDialog", "profilesDialogVisible", true) }
    function hideProfilesDialog() { flip("hideProfilesDialog", "profilesDialogVisible", false) }
    function showRemoteQueue() { flip("showRemoteQueue", "remoteQueueVisible", true) }
    function hideRemoteQueue() { flip("hideRemoteQueue", "remoteQueueVisible", false) }
    function showRemoteSingerManagement() { flip("showRemoteSingerManagement", "remoteSingerManagementVisible", true) }
    function hideRemoteSingerManagement() { flip("hideRemoteSingerManagement", "remoteSingerManagementVisible", false) }
    function showSessionDialog() { flip("showSessionDialog", "sessionDialogVisible", true) }
    function hideSessionDialog() { flip("hideSessionDialog", "sessionDialogVisible", false) }
    function showFillerDialog() { flip("showFillerDialog", "fillerDialogVisible", true) }
    function hideFillerDialog() { flip("hideFillerDialog", "fillerDialogVisible", false) }
    function showFileEditor() { flip("showFileEditor", "fileEditorVisible", true) }
    function hideFileEditor() { flip("hideFileEditor", "fileEditorVisible", false) }
    function showHistoryDialog() { flip("showHistoryDialog", "historyDialogVisible", true) }
    function hideHistoryDialog() { flip("hideHistoryDialog", "historyDialogVisible", false) }
    function showStatisticsDialog() { flip("showStatisticsDialog", "statisticsDialogVisible", true) }
    function hideStatisticsDialog() { flip("hideStatisticsDialog", "statisticsDialogVisible", false) }
    function showShortcutsDialog() { flip("showShortcutsDialog", "shortcutsDialogVisible", true) }
    function hideShortcutsDialog() { flip("hideShortcutsDialog", "shortcutsDialogVisible", false) }
    function showAudience() { flip("showAudience", "audienceVisible", true) }
    function showAuditAdmin() {
        if (auditAdminPasswordSet)
            flip("showAuditAdmin", "auditAdminGateVisible", true)
        else
            flip("showAuditAdmin", "auditAdminVisible", true)
    }
    function hideAuditAdmin() {
        record("hideAuditAdmin")
        auditAdminGateVisible = false
        auditAdminVisible = false
        changed()
    }
    function unlockAuditAdmin(password) {
        record("unlockAuditAdmin", password)
        if (auditAdminPasswordSet && password !== auditAdminPassword)
            return false
        auditAdminGateVisible = false
        auditAdminVisible = true
        changed()
        return true
    }

    // Players: what they follow, and a pipeline and tap that log their calls
    // apart from the window's, so the players' steady syncing stays out of them.
    property var mediaCalls: []
    function recordMedia(name, args) { mediaCalls = mediaCalls.concat([args === undefined ? name : name + "(" + args + ")"]) }
    function takeMediaCalls() { const taken = mediaCalls; mediaCalls = []; return taken }
    signal currentMediaSourceChanged()
    signal lyricTimelineChanged()
    signal playbackProgressChanged()
    signal playbackControlsChanged()
    signal seekRequested(real positionMilliseconds)
    signal restorePlaybackPositionRequested(real positionMilliseconds)
    property string currentCdgPath: ""
    property url currentMediaUrl: ""
    property var currentMediaDevice: null
    property var lyricCues: []
    property string playbackStatus: "stopped"
    property real playbackPositionMilliseconds: 0
    property real playbackTempo: 1
    property real effectiveMusicVolume: 0.8
    property bool crossfadeEnabled: false
    property var routeVolumes: []
    function setMainAudioRouteVolume(volume) { routeVolumes = routeVolumes.concat([volume]) }
    function reportPlaybackError(text) { recordMedia("reportPlaybackError", text) }
    function finishCurrentPlayback() { recordMedia("finishCurrentPlayback") }
    property QtObject mainAudioPipeline: QtObject {
        property real peakAmplitude: 0
        signal drained()
        function setTransportState(state) { fake.recordMedia("pipeline.setTransportState", state) }
        function reset() { fake.recordMedia("pipeline.reset") }
        function finishStream() { fake.recordMedia("pipeline.finishStream") }
        function setSpectralMeterEnabled(on) { fake.record("pipeline.setSpectralMeterEnabled", on) }
    }
    property QtObject mainAudioBufferOutput: QtObject {
        property var attached: null
        function attach(player) { attached = player }
    }
    // Music decks: empty and idle, with processors that only take calls.
    signal fillerMediaSourceChanged(bool deckA)
    property string fillerDeckAStatus: "idle"
    property string fillerDeckBStatus: "idle"
    property string fillerDeckAPath: ""
    property string fillerDeckBPath: ""
    property real appVolume: 1
    property real fillerVolume: 1
    property real fillerDeckAGain: 1
    property real fillerDeckBGain: 1
    property real fillerCrossfader: 0
    property real fillerFadeInSeconds: 0
    property real fillerFadeOutSeconds: 0
    property Component fillerProcessor: Component {
        QtObject {
            property real peakAmplitude: 0
            signal drained()
            function reset() {}
            function setTransportState(state) {}
            function setSpectralMeterEnabled(on) {}
        }
    }
    property QtObject fillerAudioPipelineA: fillerProcessor.createObject(fake)
    property QtObject fillerAudioPipelineB: fillerProcessor.createObject(fake)
    property QtObject fillerDeckAAudioBufferOutput: null
    property QtObject fillerDeckBAudioBufferOutput: null
    function setFillerAudioRouteVolume(deckA, volume) {}

    // Toast card and status strip.
    property string toastMessage: ""
    property int toastSerial: 0
    property var singers: []
    property var queue: []
    property string rotationQueueDurationText: "00:00:00"

    // Workspace.
    signal shellLayoutChanged()
    property real mainSingerColumnFraction: 0.36
    property real mainQueueColumnFraction: 0.22
    property int fractionWrites: 0
    onMainSingerColumnFractionChanged: fractionWrites += 1
    onMainQueueColumnFractionChanged: fractionWrites += 1
    function persistShellLayout() { record("persistShellLayout") }
    property var singerRows: []
    property string singerRotationInsertMode: "half"
    property int selectedSingerIndex: -1
    property var upcomingAudienceAdSlots: []

    property QtObject library: QtObject {
        property bool dialogVisible: false
        property bool preflightIssuesVisible: false
        property int activeMediaFolderSourceCount: 0
        property bool indexing: false
        // What the library window reads.
        property var rows: []
        property string mediaFolder: ""
        property var mediaFolderSources: []
        property int songCount: 0
        property int preflightIssueCount: 0
        property bool preflightInProgress: false
        property string commandLabelMode: "both"
        property var providerOptions: [{ code: "", label: "All" }]
        property string providerFilter: ""
        property string fieldFilter: "All"
        property string wordFilter: "All Words"
        property string recentFilter: "Recently Show"
        property string venueFilter: "All Venues"
        property int searchDebounceMilliseconds: 150
        property var pageSizeOptions: ["100", "250", "500", "1000"]
        property int pageSize: 100
        property int page: 1
        property int pageCount: 1
        function searchPage(query, resetPage) { fake.record("library.searchPage", query) }
        function showDialog() { dialogVisible = true; fake.record("library.showDialog"); fake.changed() }
        function hideDialog() { dialogVisible = false; fake.record("library.hideDialog"); fake.changed() }
        function showPreflightIssues() { preflightIssuesVisible = true; fake.record("library.showPreflightIssues") }
        function runPreflight() { fake.record("library.runPreflight") }
        function rebuildActiveMediaFolders(all) { fake.record("library.rebuildActiveMediaFolders", all) }
        // The song search overlay.
        property var searchResults: []
        function search(query) { fake.record("library.search", query) }
        function queueSearchResults(indexes, singerIndex) { fake.record("library.queueSearchResults", singerIndex) }
    }
    property QtObject recording: QtObject {
        property bool dialogVisible: false
        function showDialog() { dialogVisible = true; fake.record("recording.showDialog"); fake.changed() }
        function hideDialog() { dialogVisible = false; fake.record("recording.hideDialog"); fake.changed() }
    }
    property QtObject soundboard: QtObject {
        property bool dialogVisible: false
        property var clips: []
        property string activeClip: ""
        function stop() { fake.record("soundboard.stop") }
        property url mediaUrl: ""
        property var mediaDevice: null
        function finishClip() { fake.recordMedia("soundboard.finishClip") }
        function reportError(text) { fake.recordMedia("soundboard.reportError", text) }
        function showDialog() { dialogVisible = true; fake.record("soundboard.showDialog"); fake.changed() }
        function hideDialog() { dialogVisible = false; fake.record("soundboard.hideDialog"); fake.changed() }
    }

    // The playback panel: views, the display model's inputs, the equaliser,
    // lyrics and remote requests.
    property bool equalizerVisible: false
    property bool remoteRequestsVisible: false
    property bool karaokePanelCollapsed: false
    property bool showRemainingTime: false
    property string currentTitle: ""
    property string currentSinger: ""
    property var currentPerformanceSingers: []
    property bool selectedSingerReadyForPlayback: false
    property bool selectedSingerHasQueuedSong: false
    property string selectedSingerPreviewTitle: ""
    property string selectedSingerPreviewSinger: ""
    property string selectedSingerPreviewCdgPath: ""
    property real selectedSingerPreviewDurationMilliseconds: 0
    property var selectedSingerQueueRows: []
    property real playbackDurationMilliseconds: 0
    property real presentationPositionMilliseconds: 0
    property string queuedPreviewCdgFrameDataUrl: ""
    property string cdgFrameDataUrl: ""
    property string mediaPreparationError: ""
    property int playbackKeySemitones: 0
    property int lyricsSyncMilliseconds: 0
    readonly property int lyricsSyncStep: 50
    readonly property int lyricsSyncLimit: 5000
    property var lyricPresentation: null
    property var embeddedLyricChoices: []
    property int embeddedLyricChoice: 0
    property string lyricProfile: ""
    property string lyricLoadError: ""
    property var singerLyricColors: []
    property string lyricDisplayColor: "#ffffff"
    property real lyricDisplayScale: 1
    property var equalizerBandFrequencies: [31.5, 50, 80, 125, 200, 315, 500, 800, 1250, 2000, 3150, 5000, 8000,
                                            12500, 16000]
    property var equalizerGains: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
    property var equalizerMeterLevels: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]
    property bool equalizerBandsLocked: false
    function showLyrics() { record("showLyrics") }
    function showRemoteRequests() { record("showRemoteRequests") }
    function startRemoteQueue() { record("startRemoteQueue") }
    function stopRemoteQueue() { record("stopRemoteQueue") }
    function requestPlaybackSeek(position, finalPosition) { record("requestPlaybackSeek", position) }
    function selectEmbeddedLyricChoice(index) { record("selectEmbeddedLyricChoice", index); return false }
    function setEqualizerBandGain(band, gain) { record("setEqualizerBandGain", [band, gain]) }
    function acceptRemoteQueueRequest(index) { record("acceptRemoteQueueRequest", index) }
    function denyRemoteQueueRequest(index) { record("denyRemoteQueueRequest", index) }
    function saveCurrentEqualizerAsSingerDefault() { record("saveCurrentEqualizerAsSingerDefault") }
    function loadSingerDefaultEqualizer() { record("loadSingerDefaultEqualizer") }
    function resetSingerDefaultEqualizer() { record("resetSingerDefaultEqualizer") }

    // What the settings window's areas show.
    property string playbackNoGoColor: "#D33F3F"
    property int audienceScreenIndex: 0
    property var remoteAccess: QtObject {
        property int qrMode: 0
        property int positionX: 40
        property int positionY: 40
        property string url: ""
    }
    property string audienceBackgroundColor: "#000000"
    property string operatorLyricsLightBackgroundColor: "#FFFFFF"
    property string operatorLyricsLightTextColor: "#000000"
    property string operatorLyricsDarkBackgroundColor: "#101010"
    property string audienceProgressBarColor: "#3F8CFF"
    property string audienceMarqueeBackgroundColor: "#000000"
    property string audienceMarqueeTextColor: "#FFFFFF"
}
