// A recording operator state for the audience window: the playback fake
// plus the audience presentation members with the real state's defaults.
import QtQuick

FakePlaybackState {
    id: fake

    property bool audienceFullscreen: false
    property int audienceScreenIndex: 0
    property int audienceScreenX: 0
    property int audienceScreenY: 0
    property string audienceBackgroundColor: "#000000"
    property string audienceBackgroundImagePath: ""
    property url audienceBackgroundImageUrl: ""
    property bool audienceMarqueeAtTop: false
    property bool audiencePerformanceActive: false
    property string audienceNowPlayingLine: ""
    property string audienceUpNextLine: ""
    property string currentArtist: ""
    property string audienceProgressBarPosition: "bottom"
    property int audienceProgressBarThickness: 6
    property string audienceProgressBarColor: "#22d3ee"

    property bool audienceMarqueeEnabled: true
    property string audienceMarqueeText: "Up next: Ann"
    property int audienceMarqueeSpeed: 60
    property string audienceMarqueeDirection: "rightToLeft"
    property string audienceMarqueeBackgroundColor: "#111827"
    property string audienceMarqueeTextColor: "#f9fafb"
    property bool activeScheduledAudienceAd: false
    property string activeScheduledAudienceAdPlacement: ""
    property string activeScheduledAudienceAdMediaType: ""
    property string activeScheduledAudienceAdMediaPath: ""
    property url activeScheduledAudienceAdMediaUrl: ""
    property string activeScheduledAudienceAdText: ""

    property var audienceImageOverlay: ({})
    // Stores a move the way the real state does: whole pixels.
    function updateAudienceImageOverlay(changes, persist) {
        record("updateAudienceImageOverlay", [changes, persist])
        const next = Object.assign({}, audienceImageOverlay)
        Object.keys(changes).forEach(function(key) { next[key] = Math.round(changes[key]) })
        audienceImageOverlay = next
    }

    property var audienceOverlayFields: []
    function updateAudienceOverlayField(id, changes) {
        record("updateAudienceOverlayField", [id, changes])
        audienceOverlayFields = audienceOverlayFields.map(function(field) {
            return field.id === id ? Object.assign({}, field, changes) : field
        })
    }

    property var audienceTextFields: []
    property var audienceTextFieldXPositions: []
    property var audienceTextFieldYPositions: []
    property var audienceTextFieldFontSizes: []
    property var audienceTextColors: []
    property var audienceTextBackgroundColors: []
    property var audienceTextBorderColors: []
    property real audienceTextShadowStrength: 0.5
    function setAudienceTextFieldPosition(index, x, y, persist) {
        record("setAudienceTextFieldPosition", [index, x, y, persist])
        const xs = audienceTextFieldXPositions.slice(), ys = audienceTextFieldYPositions.slice()
        xs[index] = x
        ys[index] = y
        audienceTextFieldXPositions = xs
        audienceTextFieldYPositions = ys
    }

    // The saved ad cards; the real state normalises, this one keeps the text.
    signal scheduledAudienceAdsChanged()
    property string scheduledAudienceAdsJson: "[]"
    property int scheduledAudienceAdDurationSeconds: 20
    property var upcomingAudienceAdSlots: []
    function setScheduledAudienceAdsJson(json) {
        record("setScheduledAudienceAdsJson", json)
        scheduledAudienceAdsJson = json
        scheduledAudienceAdsChanged()
    }

    // The ad tracker records what the window reports.
    property QtObject adTracking: QtObject {
        property string currentToken: ""
        property var reports: []
        function reportRenderer(token, ready, error) {
            reports = reports.concat([{ token: token, ready: ready, error: error }])
        }
    }

    function showAudience() {
        record("showAudience")
        audienceVisible = true
        changed()
    }
    function hideAudience() {
        record("hideAudience")
        audienceVisible = false
        audienceFullscreen = false
        changed()
    }
    function toggleAudienceFullscreen() {
        record("toggleAudienceFullscreen")
        audienceVisible = true
        audienceFullscreen = !audienceFullscreen
        changed()
    }
}
