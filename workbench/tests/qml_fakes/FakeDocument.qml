// Recording stand-in of the document: plain properties the test sets, and
// invokables that record their calls and apply the document's field limit.
import QtQuick

QtObject {
    property bool loaded: true
    property bool busy: false
    property bool dirty: false
    property bool metadataFrozen: false
    property string fileName: "song.mp3"
    property string filePath: "/music/song.mp3"
    property string status: ""
    property var fields: ({ "title": "Old Title" })
    property var modifiedFields: []
    property var metadataDetails: ({ "writableFields": ["title", "artist", "comment"], "multiple": {} })
    property var settings: ({})
    property var files: [{ "path": "/music/song.mp3" }]
    property bool playing: false
    property bool paused: false
    property bool playbackLoading: false
    property bool processedPreview: false
    property bool seekable: true
    property bool spectrumAvailable: false
    property string playbackError: ""
    property string formatLabel: "MP3"
    property string tagVersionLabel: "ID3v2.4"
    property string tagDescription: "ID3v2.4"
    property string sizeDescription: "4.2 MB"
    property double position: 0
    property double duration: 200000
    property double volume: 0.25
    property var bands: []
    property var artwork: []
    property bool artworkAllowed: true
    property bool refuseInfo: false
    property var lyrics: []
    property bool lyricsWritable: true
    property bool refuseLyrics: false
    property var lyricImport: ({})
    property bool refuseStage: false
    property string error: ""
    property var structureCheck: ({})
    property var chapters: []
    property bool chaptersWritable: true
    property bool chapterRepairStaged: false
    property bool dffNativeStaged: false
    property bool refuseChapters: false
    property bool legacyConversionRequired: false
    property bool compatibilityStaged: false
    property bool compatibilityAvailable: false
    property bool secondaryAvailable: false
    property var originalMetadata: ({})
    property string karaokeProvider: ""
    property bool karaokeProviderWritable: true
    property string karaokeProviderWarning: ""
    property string karaokeProviderSuggestion: ""
    property int currentFileIndex: 0
    property bool metadataSaveAllowed: true
    property string filenamePreview: ""
    property string fileExtension: "mp3"

    signal externalNavigationApproved()
    signal unsavedChanges()
    signal saveCopyRequested()
    signal saveFilenameAsRequested(url suggested)
    signal writeConfirmationRequested(var review)
    signal closeApproved()
    property var nextPlan: ({ "ok": true, "detail": "Copy", "removed": [], "rebuilt": [], "request": { "mode": "x" } })
    property var calls: []

    signal documentChanged()

    function record(name, args) {
        calls = calls.concat([{ "name": name, "args": args }])
    }
    function callsNamed(name) {
        return calls.filter(call => call.name === name)
    }

    function setField(key, value) {
        record("setField", [key, value])
        if (value.length > 4096)
            return false
        const next = Object.assign({}, fields)
        next[key] = value
        fields = next
        return true
    }

    function seek(ms) { record("seek", [ms]) }
    function revealFile() { record("revealFile") }

    function artworkWritable() { return artworkAllowed }
    function importArtwork(url) { record("importArtwork", [url]) }
    function replaceArtwork(index, url) { record("replaceArtwork", [index, url]) }
    function extractArtwork(index, url) { record("extractArtwork", [index, url]) }
    function removeArtwork(index) {
        record("removeArtwork", [index])
        const next = artwork.slice()
        next.splice(index, 1)
        artwork = next
    }
    function setArtworkInfo(index, type, description) {
        record("setArtworkInfo", [index, type, description])
        if (refuseInfo)
            return false
        const next = artwork.slice()
        next[index] = Object.assign({}, next[index], { "type": type, "description": description })
        artwork = next
        return true
    }

    function setLyrics(list) {
        record("setLyrics", [list])
        if (refuseLyrics) {
            error = "Cues must be in chronological order."
            return false
        }
        lyrics = list
        fieldsChanged()
        return true
    }
    function importLrc(url) { record("importLrc", [url]) }
    function exportLrc(index, url) { record("exportLrc", [index, url]) }
    function suggestedLrcUrl() { return "file:///music/song.lrc" }
    function stageLrc(language, description, applyOffset, headersReviewed) {
        record("stageLrc", [language, description, applyOffset, headersReviewed])
        if (refuseStage) {
            status = "Import was not applied."
            return false
        }
        lyricImport = {}
        return true
    }
    function clearLyricImport() {
        record("clearLyricImport")
        if (Object.keys(lyricImport).length > 0)
            lyricImport = {}
    }

    function checkCurrentFileStructure() { record("checkCurrentFileStructure") }
    function checkFileStructure(url) { record("checkFileStructure", [url]) }
    function cancelOperation() { record("cancelOperation") }
    function previewMp4ChapterEdit(entries) {
        record("previewMp4ChapterEdit", [entries])
        return nextPlan
    }
    function previewMp4ChapterListRepair() {
        record("previewMp4ChapterListRepair")
        return nextPlan
    }
    function previewMp4ChapterTrackRepair() {
        record("previewMp4ChapterTrackRepair")
        return nextPlan
    }
    function saveReviewedMp4ChapterEditCopy(request, url) { record("saveReviewedMp4ChapterEditCopy", [request, url]) }
    function saveReviewedMp4ChapterListCopy(request, url) { record("saveReviewedMp4ChapterListCopy", [request, url]) }
    function saveReviewedMp4ChapterTrackCopy(request, url) { record("saveReviewedMp4ChapterTrackCopy", [request, url]) }
    function clearChapterRepair() { record("clearChapterRepair") }
    function setChapters(list) {
        record("setChapters", [list])
        if (refuseChapters)
            return false
        chapters = list
        fieldsChanged()
        return true
    }

    function fieldWritable(key) {
        return loaded && !metadataFrozen && (metadataDetails.writableFields || []).indexOf(key) >= 0
    }
    function useFilename() { record("useFilename") }
    function cleanSpacing() { record("cleanSpacing") }
    function revert() { record("revert") }
    function setKaraokeProvider(code) { record("setKaraokeProvider", [code]) }

    function requestFiles(urls, append) { record("requestFiles", [urls.map(String), append]) }
    function requestExternalNavigation() { record("requestExternalNavigation") }
    function requestClose() { record("requestClose") }
    function continuePending() { record("continuePending") }
    function resolvePending(choice) { record("resolvePending", [choice]) }
    function cancelPending() { record("cancelPending") }
    function navigateFiles(offset) { record("navigateFiles", [offset]) }
    function requestWriteMetadata() { record("requestWriteMetadata") }
    function requestSaveFilenameAs() { record("requestSaveFilenameAs") }
    function suggestedCopyUrl() { return "file:///music/song copy.mp3" }
    function saveCopy(url) { record("saveCopy", [url]) }
    function setSetting(key, value) {
        record("setSetting", [key, value])
        const next = Object.assign({}, settings)
        next[key] = value
        settings = next
    }
    function setVisualizerVisible(flag) { record("setVisualizerVisible", [flag]) }
    function stopPlayback() { record("stopPlayback") }
    function confirmWriteMetadata() { record("confirmWriteMetadata") }
    function cancelWriteMetadata() { record("cancelWriteMetadata") }
}
