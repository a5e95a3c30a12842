import QtQuick
import QtTest
import KoloQtQuick
import "qrc:/qt/qml/KoloQtQuick/qml/admin/FilenameRules.js" as FilenameRules

AdminTestCase {
    name: "FileEditorDialog"

    function test_proposal_data() {
        return [
            { tag: "number, artist, title", name: "01 - Artist - Title.mp3", format: "artistTitle",
              artist: "Artist", title: "Title", track: "01" },
            { tag: "version kept in the title", name: "Artist - Title - Live.mp3", format: "artistTitle",
              artist: "Artist", title: "Title - Live", track: "" },
            { tag: "version format", name: "Artist - Title - Live.mp3", format: "artistTitleVersion",
              artist: "Artist", title: "Title - Live", track: "" },
            { tag: "version format needs three parts", name: "Artist - Title.mp3", format: "artistTitleVersion",
              artist: "", title: "", track: "" },
            { tag: "leading number taken first", name: "05 - Title - Artist.mp3", format: "trackTitleArtist",
              artist: "Artist", title: "Title", track: "05" },
            { tag: "track as first dash part", name: "Track 5 - Artist - Title.mp3", format: "trackArtistTitle",
              artist: "Artist", title: "Title", track: "Track 5" },
            { tag: "underscores", name: "Artist_Song_Name.mp3", format: "artistTitleUnderscore",
              artist: "Artist", title: "Song_Name", track: "" },
            { tag: "first word after the number", name: "01 Some Artist Song.mp3", format: "numberArtistTitleSpaces",
              artist: "Some", title: "Artist Song", track: "01" },
            { tag: "number formats need a number", name: "Artist - Title.mp3", format: "numberArtistTitle",
              artist: "", title: "", track: "" },
            { tag: "title first", name: "Title - Artist.mp3", format: "titleArtist",
              artist: "Artist", title: "Title", track: "" },
            { tag: "digits alone are no track", name: "2024.mp3", format: "artistTitle",
              artist: "", title: "", track: "" },
            { tag: "folder cut", name: "/music/a.b/Artist - Title.mp3", format: "artistTitle",
              artist: "Artist", title: "Title", track: "" },
        ]
    }

    function test_proposal(data) {
        const proposal = FilenameRules.filenameProposal(data.name, data.format, false, false)
        compare([proposal.artist, proposal.title, proposal.track], [data.artist, data.title, data.track])
    }

    function test_cleaning() {
        const dotted = FilenameRules.filenameProposal("Artist.Name - Title.mp3", "artistTitle", true, false)
        compare([dotted.artist, dotted.title], ["Artist Name", "Title"], "the extension's dot is cut first")
        compare(FilenameRules.filenameStem(".mp3"), ".mp3", "a leading dot is no extension")
        compare(FilenameRules.filenameStem("C:\\songs\\Song.mp3"), "Song")
        compare(FilenameRules.cleanedFilenameText("  a   b \t c ", false, true), "a b c")
        compare(FilenameRules.parsedFilenameStem("2024.mp3", false, false).track, "")
        compare(FilenameRules.parsedFilenameStem("7) Song.mp3", false, false).stem, "Song")
        compare(FilenameRules.filenameCleanupStatus(true, true), "Ignoring double spaces, dots; detecting leading track numbers")
        compare(FilenameRules.filenameCleanupStatus(false, false), "Detecting leading track numbers")
        compare(FilenameRules.karaokeProviderLine({ karaokeProvider: "Sing Co", karaokeProviderSource: "filename" }),
                "Karaoke Provider: [Sing Co] · filename · Edit in Sonmill")
        compare(FilenameRules.karaokeProviderLine({ karaokeProvider: "Sing Co" }),
                "Karaoke Provider: [Sing Co] · metadata · Edit in Sonmill")
        compare(FilenameRules.karaokeProviderLine({}), "Karaoke Provider: unknown · Optional custom text KARAOKE_PROVIDER")
    }

    function tagOf(path, fileName, extra) {
        const tag = { path: path, fileName: fileName, title: "Tag Title", artist: "Tag Artist", album: "Album",
                      year: "2001", track: "", genre: "Pop", comment: "<img src=http://127.0.0.1:9/x>" }
        for (const key in extra || {})
            tag[key] = extra[key]
        return tag
    }

    function openEditor() {
        operatorState.fileEditorFolder = "/music"
        operatorState.fileEditorRows = [{ name: "Tag Artist - Tag Title.mp3", path: "/music/1.mp3", size: "3 MB",
                                          modified: "today" },
                                        { name: "<b>Other<b> - Name.mp3", path: "/music/2.mp3" }]
        operatorState.fileEditorTags = [tagOf("/music/1.mp3", "Tag Artist - Tag Title.mp3"),
                                        tagOf("/music/2.mp3", "<b>Other<b> - Name.mp3")]
        return openWindow("FileEditorDialog.qml", "fileEditorVisible")
    }

    function test_loadEditSave() {
        const window = openEditor()
        compare(window.title, "Kolo MP3 Tag Editor")
        verify(!withText(window, "Save ID3").enabled)
        verify(!withText(window, "Read ID3").enabled)
        mouseClick(withText(window, "Tag Artist - Tag Title.mp3"))
        compare(window.loadedPath, "/music/1.mp3")
        verify(!window.dirty, "a name that agrees with the tag proposes nothing new")
        verify(!withText(window, "Save ID3").enabled)
        const shown = textsHolding(window.contentItem, "<img")
        compare(shown.length, 2, "the detected comment and the comment field")
        for (const item of shown)
            verify(item.textFormat === undefined || item.textFormat === Text.PlainText, "comment shown as text")
        window.markDirty()
        verify(window.dirty)
        mouseClick(withText(window, "Read ID3"))
        verify(window.dirty, "reading the loaded file again keeps the edits")
        mouseClick(withText(window, "Save ID3"))
        verify(!window.dirty)
        compare(operatorState.takeRecorded(), ["selectFileEditorFile([0])", "selectFileEditorFile([0])",
            'saveFileEditorTag(["Tag Title","Tag Artist","Album","2001","","Pop","<img src=http://127.0.0.1:9/x>"])'])
    }

    function test_proposalMarksDirtyAndFailedSaveKeepsIt() {
        const window = openEditor()
        operatorState.saveResult = false
        mouseClick(withText(window, "<b>Other<b> - Name.mp3"))
        compare(withText(window, "<b>Other<b> - Name.mp3").textFormat, Text.PlainText)
        verify(window.dirty, "the name proposes other values than the tag")
        compare(window.detectedArtist, "<b>Other<b>")
        withText(window, "Unsaved changes")
        mouseClick(withText(window, "Save ID3"))
        verify(window.dirty, "a failed save leaves the fields to retry")
        operatorState.fileEditorTag = {}
        operatorState.changed()
        compare(window.loadedPath, "")
        verify(!window.dirty)
        withText(window, "Select an MP3 file")
    }

    function test_markDirtyOnlyWhenLoaded() {
        const window = openEditor()
        window.markDirty()
        verify(!window.dirty, "nothing loaded")
        mouseClick(withText(window, "Tag Artist - Tag Title.mp3"))
        window.syncingFields = true
        window.markDirty()
        verify(!window.dirty, "writes of the script are no edits")
        window.syncingFields = false
    }

    function test_escapeWaitsForThePicker() {
        const window = openEditor()
        withText(window, "Detecting leading track numbers")
        mouseClick(withText(window, "Choose Folder"))
        verify(window.childDialogOpen)
        keyClick(Qt.Key_Escape)
        tryVerify(function() { return !window.childDialogOpen })
        verify(window.visible)
        keyClick(Qt.Key_Escape)
        compare(operatorState.takeRecorded(), ["hideFileEditor"])
    }

    function test_tabOrderIsAClosedCycle() {
        const window = openEditor()
        mouseClick(withText(window, "Tag Artist - Tag Title.mp3"))
        window.markDirty()
        const choose = withText(window, "Choose Folder")
        choose.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(withText(window, "Hide File Details").activeFocus)
        for (let step = 0; step < 14; ++step)
            keyClick(Qt.Key_Tab)
        verify(choose.activeFocus, "fifteen steps come back to Choose Folder")
        compare(window.activeFocusItem.text, "Choose Folder")
        keyClick(Qt.Key_Backtab)
        verify(window.activeFocusItem !== choose && window.activeFocusItem.text === "<img src=http://127.0.0.1:9/x>",
               "Shift+Tab goes to the comment, and Tab typed nothing into it")
        keyClick(Qt.Key_Backtab)
        compare(window.activeFocusItem.text, "Pop", "back to the genre")
    }
}
