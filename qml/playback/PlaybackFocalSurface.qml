// The playback column's main view: the now-playing, equaliser and remote
// request layers over one display model, and the karaoke output meter.
// Preview mode (playback stopped) shows the selected singer's next song.
import QtQuick
import QtQuick.Layouts
import Qt.labs.settings
import KoloQtQuick

Rectangle {
    id: root

    property bool equalizerVisible: operatorState.equalizerVisible
    property bool remoteRequestsVisible: operatorState.remoteRequestsVisible
    property bool expanded: false
    property var playbackPlayer

    readonly property bool previewMode: operatorState.playbackStatus === "stopped"
    readonly property string displayTitle: previewMode ? operatorState.selectedSingerPreviewTitle
                                                       : operatorState.currentTitle
    readonly property string displaySinger: previewMode ? operatorState.selectedSingerPreviewSinger
                                                        : operatorState.currentSinger
    readonly property var displayPartnerRow: {
        const rows = operatorState.selectedSingerQueueRows || []
        return rows.length > 0 && rows[0] ? rows[0] : ({})
    }
    readonly property string displayPerformers: previewMode
        ? String(displayPartnerRow.performers || displaySinger)
        : (operatorState.currentPerformanceSingers || []).join(" & ")
    readonly property int displayPerformerCount: {
        if (!previewMode)
            return (operatorState.currentPerformanceSingers || []).length
        const partners = displayPartnerRow.partners
        return partners && partners.length !== undefined ? partners.length + 1 : 1
    }
    readonly property string displayCdgPath: previewMode ? operatorState.selectedSingerPreviewCdgPath
                                                         : operatorState.currentCdgPath
    readonly property real displayDurationMilliseconds: previewMode
        ? operatorState.selectedSingerPreviewDurationMilliseconds
        : operatorState.playbackDurationMilliseconds
    readonly property bool previewTransportLoaded: previewMode && operatorState.currentPath.length > 0
        && operatorState.currentTitle === displayTitle && operatorState.currentSinger === displaySinger
    readonly property real displayPositionMilliseconds: previewMode && !previewTransportLoaded
        ? 0 : operatorState.presentationPositionMilliseconds
    readonly property bool displayDurationKnown: displayDurationMilliseconds > 0
    readonly property real displayRemainingMilliseconds: displayDurationKnown
        ? Math.max(0, displayDurationMilliseconds - displayPositionMilliseconds) : 0
    readonly property string displayRemainingLabel: displayDurationKnown
        ? "-" + KoloFormatters.timeLabel(displayRemainingMilliseconds) : "--:--"
    readonly property string displayCdgFrameDataUrl: previewMode ? operatorState.queuedPreviewCdgFrameDataUrl
                                                                 : operatorState.cdgFrameDataUrl
    readonly property bool playbackHot: operatorState.playbackStatus === "playing"
                                        || operatorState.playbackStatus === "paused"
    readonly property bool playbackReady: previewMode ? operatorState.selectedSingerReadyForPlayback
                                                      : operatorState.currentPath.length > 0
    readonly property bool selectedSingerWaitingForTurn: previewMode && operatorState.selectedSingerHasQueuedSong
                                                         && !playbackReady
    readonly property bool noSongQueued: previewMode && !operatorState.selectedSingerHasQueuedSong
    readonly property color playbackSignalColor: playbackHot ? operatorState.playbackHotColor
        : playbackReady ? operatorState.playbackGoColor : operatorState.sunkenSurfaceColor
    readonly property color playbackSignalTextColor: playbackReady ? "transparent" : operatorState.textSecondaryColor
    // The main window may hand over null before its player exists.
    readonly property bool hasPlaybackPlayer: playbackPlayer !== undefined && playbackPlayer !== null
    readonly property bool currentPathLooksVideo: KoloFormatters.mediaPathLooksVideo(operatorState.currentPath)
    readonly property bool mp4VideoActive: operatorState.currentPath.length > 0
        && operatorState.currentCdgPath.length === 0 && !previewMode && hasPlaybackPlayer
        && (currentPathLooksVideo || (playbackPlayer.videoTracks || []).length > 0)
    readonly property bool audienceOwnsMp4Video: operatorState.audienceVisible && mp4VideoActive
    readonly property color utilityPanelBackground: operatorState.canvasColor
    readonly property int previewSongFontSize: KoloThemeLibrary.scaledPixelSize(expanded ? 24 : 18, "title")
    readonly property int previewSingerFontSize: previewSongFontSize * 3
    readonly property bool recordingArmed: operatorState.recording ? operatorState.recording.armed === true : false

    // Equaliser colours.
    readonly property color eqTextColor: operatorState.surfaceTextColor(utilityPanelBackground)
    readonly property color eqCenterLineColor: operatorState.contrastColor("#657386", utilityPanelBackground, 3.05)
    readonly property color eqHandleColor: eqTextColor
    readonly property real eqVibrance: 0.5
    readonly property color eqWarmColor: "#ffd84d"
    readonly property color eqHotColor: "#ff5f4a"

    // Equaliser data and the custom presets.
    readonly property var eqBandFrequencies: operatorState.equalizerBandFrequencies || []
    readonly property var eqGains: operatorState.equalizerGains || []
    readonly property var eqMeterLevels: operatorState.equalizerMeterLevels || []
    readonly property int eqBandCount: eqBandFrequencies.length
    property var eqCompareGains: []
    property var customEqPresets: []
    property string selectedCustomEqPreset: ""
    readonly property var eqPresetRows: EqualizerCurves.factoryPresetRows()
    property Settings eqPresetSettings: Settings {
        category: "EqualizerDialog"
        property string customPresetsJson: "[]"
    }

    function remoteStateLabel(state) {
        return state === "queued" ? "Queued" : state === "denied" ? "Denied" : state === "failed" ? "Issue" : "Waiting"
    }

    function remoteStateFill(state) {
        return state === "queued" ? "#197a45" : state === "denied" || state === "failed" ? "#8f2c35" : "#8a6414"
    }

    function remoteStateColor(state) {
        return operatorState.themeTextColor(state === "queued" ? "#63d471"
                                            : state === "denied" || state === "failed" ? "#ff8585" : "#d29922")
    }

    function eqBandHue(index) {
        return 0.62 - (Math.max(0, Math.min(eqBandCount - 1, index)) / Math.max(1, eqBandCount - 1)) * 0.72
    }

    function wrappedHue(index) {
        const hue = eqBandHue(index)
        return hue < 0 ? hue + 1 : hue
    }

    function eqBandColor(index, saturation, lightness) {
        return Qt.hsla(wrappedHue(index), saturation, lightness, 1)
    }

    function eqBandBackgroundColor(index) {
        const c = eqBandColor(index, 0.78, 0.48)
        return Qt.tint(operatorState.sunkenSurfaceColor, Qt.rgba(c.r, c.g, c.b, 0.1 + 0.22 * eqVibrance))
    }

    function eqLiveColor(index, level) {
        if (level > 0.82)
            return eqHotColor
        if (level > 0.62)
            return eqWarmColor
        return Qt.hsla(wrappedHue(index), 0.96, 0.6 + 0.1 * Math.max(0, Math.min(1, level)), 1)
    }

    function frequencyLabel(value) { return EqualizerCurves.frequencyLabel(value) }

    function averageGain() { return EqualizerCurves.average(eqGains) }

    function currentEqualizerGains() { return EqualizerCurves.numbers(eqGains, eqBandCount) }

    function applyEqualizerGains(gains) {
        for (let i = 0; i < eqBandCount; ++i)
            operatorState.setEqualizerBandGain(i, EqualizerCurves.numberOf(gains[i]))
        operatorState.flushControlSettings()
    }

    function applyPresetGains(gains) { applyEqualizerGains(gains) }

    function storeCompareGains() { eqCompareGains = currentEqualizerGains() }

    function swapCompareGains() {
        if (eqCompareGains.length !== eqBandCount) {
            storeCompareGains()
            return
        }
        const taken = currentEqualizerGains()
        applyEqualizerGains(eqCompareGains)
        eqCompareGains = taken
    }

    function smoothEqualizerCurve() { applyEqualizerGains(EqualizerCurves.smooth(currentEqualizerGains())) }

    function normalizeEqualizerCurve() {
        applyEqualizerGains(EqualizerCurves.normalize(currentEqualizerGains(), averageGain()))
    }

    function tiltEqualizerCurve(amount) {
        applyEqualizerGains(EqualizerCurves.tilt(currentEqualizerGains(), amount))
    }

    function adjustBandRange(start, end, amount) {
        applyEqualizerGains(EqualizerCurves.adjustRange(currentEqualizerGains(), start, end, amount))
    }

    function resetBandRange(start, end) {
        applyEqualizerGains(EqualizerCurves.resetRange(currentEqualizerGains(), start, end))
    }

    function tameFeedbackHotspot() {
        applyEqualizerGains(EqualizerCurves.tameHotspot(currentEqualizerGains(), eqMeterLevels))
    }

    function saveCustomEqPresets() {
        eqPresetSettings.customPresetsJson = EqualizerCurves.serializeCustomPresets(customEqPresets)
    }

    function ensureDefaultEqProfile(rows) { EqualizerCurves.ensureDefaultProfile(rows) }

    // Rewrites the stored text in its cleaned form; text that is not a list
    // starts over from the default profile.
    function loadCustomEqPresets() {
        try {
            const rows = EqualizerCurves.parseCustomPresets(eqPresetSettings.customPresetsJson, eqBandCount)
            customEqPresets = rows
            if (rows.length > 0 && selectedCustomEqPreset === "")
                selectedCustomEqPreset = rows[0].name
        } catch (error) {
            customEqPresets = [EqualizerCurves.defaultProfile()]
            selectedCustomEqPreset = EqualizerCurves.defaultProfileName
        }
        saveCustomEqPresets()
    }

    function saveCustomEqPreset(name) {
        const presetName = EqualizerCurves.presetName(name)
        if (presetName === "")
            return
        customEqPresets = EqualizerCurves.savePreset(customEqPresets, presetName, currentEqualizerGains())
        selectedCustomEqPreset = presetName
        saveCustomEqPresets()
    }

    function renameCustomEqPreset(oldName, newName) {
        const presetName = EqualizerCurves.presetName(newName)
        const rows = EqualizerCurves.renamePreset(customEqPresets, oldName, presetName)
        if (rows === null)
            return
        customEqPresets = rows
        selectedCustomEqPreset = presetName
        saveCustomEqPresets()
    }

    function deleteCustomEqPreset(name) {
        customEqPresets = EqualizerCurves.deletePreset(customEqPresets, name)
        selectedCustomEqPreset = customEqPresets.length > 0 ? customEqPresets[0].name : ""
        saveCustomEqPresets()
    }

    function customEqPresetByName(name) { return EqualizerCurves.presetByName(customEqPresets, name) }

    function applyCustomEqPreset(name) {
        const preset = customEqPresetByName(name)
        if (preset === null)
            return
        selectedCustomEqPreset = preset.name
        applyEqualizerGains(preset.gains)
    }

    radius: layout.operatorMediaFrameCornerRadius
    clip: true
    color: equalizerVisible || remoteRequestsVisible ? utilityPanelBackground : operatorState.surfaceColor
    implicitHeight: equalizerVisible ? eqLayer.contentImplicitHeight + 12
                    : remoteRequestsVisible ? remoteLayer.implicitHeight + 12 : lyricsLayer.implicitHeight + 12

    Component.onCompleted: loadCustomEqPresets()

    ThemeMaterial {
        anchors.fill: parent
        materialLayer: root.playbackHot || root.recordingArmed ? "active" : "raised"
        motionResponse: root.playbackHot || root.recordingArmed ? "live" : "responsive"
        liveTint: operatorState.playbackHotColor
        cornerRadius: root.radius
        rail: 8
        drawTrim: false
    }

    ColumnLayout {
        id: lyricsLayer

        anchors.fill: parent
        anchors.margins: 6
        anchors.bottomMargin: 0
        anchors.rightMargin: 48
        spacing: 2
        visible: !root.equalizerVisible && !root.remoteRequestsVisible

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 10

            KaraokeControlPane {
                surface: root
            }
            PerformanceMediaFrame {
                surface: root
            }
        }
        PlaybackSeekRow {
            surface: root
        }
    }

    EqualizerLayer {
        id: eqLayer
        surface: root
    }

    RemoteRequestsLayer {
        id: remoteLayer
        surface: root
    }

    OutputMeter {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        width: 36
        visible: !root.remoteRequestsVisible
    }
}
