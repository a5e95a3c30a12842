// A recording operator state for the soundboard, recording and media
// preflight windows. The soundboard fake keeps its sets and clips with the
// controller's refusals, so a window's sequence of calls shows in the data;
// the recording and library fakes only hold what tests set and log calls.
import QtQuick
import KoloTestSupport

FakeOperatorState {
    id: fake

    property var recorded: []
    property string status: "Ready"

    function record(name, args) {
        recorded = recorded.concat([args === undefined ? name : name + "(" + JSON.stringify(args) + ")"])
    }

    function takeRecorded() {
        const taken = recorded
        recorded = []
        return taken
    }

    function setStatus(text) {
        status = text
    }

    function playSoundboardClip(index) {
        record("playSoundboardClip", [index])
        if (index < 0 || index >= soundboard.clips.length)
            return
        if (soundboard.activeClip === soundboard.clips[index]) {
            soundboard.activeClip = ""
            setStatus("Soundboard stopped")
            return
        }
        soundboard.activeClip = soundboard.clips[index]
        setStatus("Playing soundboard clip: " + soundboard.clips[index])
    }

    function saveSoundboardSet(name) {
        record("saveSoundboardSet", [name])
        const trimmed = name.trim()
        const other = soundboard.sets.indexOf(trimmed)
        if (trimmed === "" || (other >= 0 && other !== soundboard.setIndex)) {
            setStatus("Enter a unique, non-empty set name.")
            return false
        }
        const sets = soundboard.sets.slice()
        const saved = soundboard.savedSets.slice()
        const entry = { clips: soundboard.clips.slice(), paths: soundboard.paths.slice() }
        if (soundboard.setIndex < 0) {
            sets.push(trimmed)
            saved.push(entry)
        } else {
            sets[soundboard.setIndex] = trimmed
            saved[soundboard.setIndex] = entry
        }
        soundboard.savedSets = saved
        soundboard.setIndex = soundboard.setIndex < 0 ? sets.length - 1 : soundboard.setIndex
        soundboard.sets = sets
        soundboard.dirty = false
        setStatus("Soundboard set saved: " + trimmed)
        return true
    }

    function browseSoundboardCatalog() { record("browseSoundboardCatalog") }
    function openSoundboardFolder() { record("openSoundboardFolder") }

    property QtObject soundboard: QtObject {
        property bool dialogVisible: false
        property bool initialized: true
        property var clips: []
        property var paths: []
        property var sets: []
        property var savedSets: []
        property int setIndex: -1
        property bool dirty: false
        property string activeClip: ""

        // Preset sets: [{ name, clips: [names] }]; the first is edited.
        function load(entries) {
            sets = entries.map(function(e) { return e.name })
            savedSets = entries.map(function(e) {
                return { clips: e.clips.slice(), paths: e.clips.map(function(n) { return "/sounds/" + n + ".mp3" }) }
            })
            setIndex = entries.length ? 0 : -1
            paths = entries.length ? savedSets[0].paths.slice() : []
            clips = entries.length ? savedSets[0].clips.slice() : []
            dirty = entries.length === 0
        }

        function replaceClips(names, newPaths) {
            paths = newPaths
            clips = names
            dirty = true
        }

        function clipPath(index) { return index >= 0 && index < paths.length ? paths[index] : "" }
        function showDialog() { dialogVisible = true; fake.record("soundboard.showDialog") }
        function hideDialog() { dialogVisible = false; fake.record("soundboard.hideDialog") }
        function stop() { activeClip = ""; fake.record("soundboard.stop"); fake.setStatus("Soundboard stopped") }

        function editClip(index, name, fileUrl) {
            fake.record("soundboard.editClip", [index, name, fileUrl])
            if (index < -1 || index >= clips.length)
                return
            const path = String(fileUrl).replace(/^file:\/\//, "")
            const samePath = index >= 0 && paths[index] === path
            if (!samePath && !/\.mp3$/i.test(path)) {
                fake.setStatus("Choose a readable MP3 file.")
                return
            }
            let trimmed = name.trim()
            if (index < 0 && trimmed === "")
                trimmed = path.replace(/^.*\//, "").replace(/\.[^.]*$/, "")
            if (trimmed === "") {
                fake.setStatus("Enter a button name.")
                return
            }
            const names = clips.slice()
            const files = paths.slice()
            if (index < 0) {
                names.push(trimmed)
                files.push(path)
            } else {
                if (names[index] === trimmed && files[index] === path)
                    return
                names[index] = trimmed
                files[index] = path
            }
            replaceClips(names, files)
        }

        function moveClip(from, to) {
            fake.record("soundboard.moveClip", [from, to])
            if (from < 0 || to < 0 || from >= clips.length || to >= clips.length || from === to)
                return
            const names = clips.slice()
            const files = paths.slice()
            names.splice(to, 0, names.splice(from, 1)[0])
            files.splice(to, 0, files.splice(from, 1)[0])
            replaceClips(names, files)
        }

        function deleteClip(index) {
            fake.record("soundboard.deleteClip", [index])
            if (index < 0 || index >= clips.length)
                return
            const names = clips.slice()
            const files = paths.slice()
            names.splice(index, 1)
            files.splice(index, 1)
            replaceClips(names, files)
        }

        function createSet() {
            fake.record("soundboard.createSet")
            if (dirty)
                return
            setIndex = -1
            replaceClips([], [])
        }

        function selectSet(index) {
            fake.record("soundboard.selectSet", [index])
            if (dirty || index < 0 || index >= sets.length)
                return ""
            setIndex = index
            paths = savedSets[index].paths.slice()
            clips = savedSets[index].clips.slice()
            return sets[index]
        }

        function discardChanges() {
            fake.record("soundboard.discardChanges")
            if (setIndex < 0 && sets.length > 0)
                setIndex = 0
            paths = setIndex >= 0 ? savedSets[setIndex].paths.slice() : []
            clips = setIndex >= 0 ? savedSets[setIndex].clips.slice() : []
            dirty = false
        }
    }

    property QtObject recording: QtObject {
        property bool dialogVisible: false
        property bool armed: false
        property string status: "Ready"
        property string destinationFolder: "/home/kj/Music/Kolo Recordings"
        property string defaultFormat: "kolo-bundle"
        property var formatOptions: [
            { id: "kolo-bundle", label: "Kolo bundle (.kolo)" },
            { id: "flac", label: "FLAC (.flac)" },
            { id: "mp3", label: "MP3 (.mp3) - future" }
        ]
        property bool splitTracks: false
        property bool includeDeviceInputs: true
        property bool includeAppSources: true
        property bool autoStartWithPerformance: false
        property bool openFolderAfterStop: false
        property var capabilities: ({ deviceTracks: [], sourceTracks: [] })

        function showDialog() { dialogVisible = true; fake.record("recording.showDialog") }
        function hideDialog() { dialogVisible = false; fake.record("recording.hideDialog") }
        function start() { fake.record("recording.start") }
        function stop() { fake.record("recording.stop") }
        function openDestinationFolder() { fake.record("recording.openDestinationFolder") }
        function openPreview() { fake.record("recording.openPreview") }
        function setDestinationFolderUrl(url) { fake.record("recording.setDestinationFolderUrl", [url]); return true }
        function resetDestinationFolder() { fake.record("recording.resetDestinationFolder"); return true }
        function setDefaultFormat(id) { fake.record("recording.setDefaultFormat", [id]); return true }
        function setSplitTracks(on) { fake.record("recording.setSplitTracks", [on]); return true }
        function setIncludeDeviceInputs(on) { fake.record("recording.setIncludeDeviceInputs", [on]); return true }
        function setIncludeAppSources(on) { fake.record("recording.setIncludeAppSources", [on]); return true }
        function setAutoStartWithPerformance(on) { fake.record("recording.setAutoStartWithPerformance", [on]); return true }
        function setOpenFolderAfterStop(on) { fake.record("recording.setOpenFolderAfterStop", [on]); return true }
    }

    property QtObject library: QtObject {
        property bool preflightIssuesVisible: false
        property bool preflightInProgress: false
        property bool indexing: false
        property string preflightSummary: "Media files not checked"
        property int preflightIssueCount: preflightIssueRows.length
        property var preflightIssueRows: []

        function showPreflightIssues() { preflightIssuesVisible = true; fake.record("library.showPreflightIssues") }
        function hidePreflightIssues() { preflightIssuesVisible = false; fake.record("library.hidePreflightIssues") }
        function runPreflight() { fake.record("library.runPreflight") }
        function revealPreflightIssue(index) { fake.record("library.revealPreflightIssue", [index]) }
    }
}
