// The operator help content: tooltip sentences by key and the guide's
// chapters and sections.
.pragma library

var tooltips = {
    appMasterVolume: "Control the overall Kolo output level before it reaches the room.",
    rotationStatus: "See singer count, queued songs, and the rotation duration.",
    previewTab: "Show the current karaoke preview and playback controls.",
    eqTab: "Open the karaoke equalizer and pitch/tempo tools.",
    remoteTab: "Review song requests sent from the audience remote.",
    liveToggleOn: "Remote requests are open for singers.",
    liveToggleOff: "Remote requests are closed for singers.",
    audienceToggleOn: "Hide the audience display window.",
    audienceToggleOff: "Show the audience display window.",
    previewPopout: "Open Preview, EQ, and Remote in a separate window.",
    panelReveal: "Show the Preview, EQ, and Remote panel.",
    panelCollapse: "Hide the Preview, EQ, and Remote panel.",
    fullScreenEnter: "Enter full screen.",
    fullScreenExit: "Leave full screen.",
    playbackSeek: "Move through the current karaoke track.",
    musicVolume: "Set karaoke track volume.",
    tempoReset: "Double-click to return tempo to normal speed.",
    keyReset: "Double-click to return key change to zero.",
    syncReset: "Double-click to return lyric sync to zero.",
    tempoDown: "Slow the karaoke track down.",
    tempoUp: "Speed the karaoke track up.",
    keyDown: "Lower the karaoke key by one step.",
    keyUp: "Raise the karaoke key by one step.",
    syncEarlier: "Show lyrics slightly earlier.",
    syncLater: "Show lyrics slightly later.",
    eqLock: "Move all equalizer bands together.",
    eqSingerDefault: "Save, load, or reset this singer's default equalizer.",
    eqReset: "Reset the equalizer to flat.",
    eqTempo: "Adjust the karaoke tempo without changing key.",
    eqKeyReset: "Reset tempo and key changes.",
    remoteRequestAdd: "Add this remote request to the singer's queue.",
    remoteRequestDeny: "Deny this remote request.",
    queueTab: "Show songs waiting for the selected singer.",
    historyTab: "Show songs already performed.",
    queueAdd: "Add a song for the selected singer.",
    queueOptions: "Change queue behavior.",
    queueItemActions: "Open actions for this queued song.",
    historyActions: "Replay, re-add, or reveal this history entry.",
    singersTab: "Show the singer rotation.",
    singerAdd: "Add a singer to the rotation.",
    singerOptions: "Change singer rotation behavior.",
    newSingerName: "Type the singer name to add.",
    musicDeckA: "Set Music Deck A volume.",
    musicDeckB: "Set Music Deck B volume.",
    helpOpen: "Open Kolo Help."
}

var chapters = [
    {
        title: "Show Basics",
        summary: "Start a karaoke night, keep the rotation moving, and know where the big controls live.",
        tags: ["basics", "start", "show", "workflow", "host", "operator", "night", "first run"],
        sections: [
            {
                heading: "The main flow",
                tags: ["flow", "rotation", "singers", "queue", "preview", "next singer", "overview"],
                body: "Add singers on the left, queue songs for each singer in the middle, and run the current performance from Preview on the right. When a song ends, the playback button loads the next singer in the rotation.",
                example: "Keep the next two singers queued before the current song ends so the stage never waits."
            },
            {
                heading: "Five-minute pre-show check",
                tags: ["pre-show", "before doors", "checklist", "test song", "media issues", "audio", "audience", "sessions"],
                body: "Before guests are waiting, confirm the active profile and venue, library contents, Media Issues, audio output, audience display placement, and a known-good test song. Finish by opening Sessions so you know where recovery lives.",
                example: "A good dry run is one test singer, one known-good song, visible audience display, safe App Volume, and no unresolved Media Issues."
            },
            {
                heading: "Start playback",
                tags: ["play", "start", "transport", "performance", "preview", "current singer", "keyboard", "space"],
                body: "Use the large playback button in Preview for the current singer. Rotation and jog actions stay available through keyboard shortcuts and the main transport controls."
            },
            {
                heading: "Keep levels safe",
                tags: ["volume", "levels", "master", "limiter", "room", "audio", "safe", "loud"],
                body: "Use App Volume in the bottom bar as the room-level limiter for Kolo. It controls karaoke playback and music decks together, so individual deck or track levels can stay balanced.",
                example: "Start App Volume lower than show level during setup, then raise the room after the first verified test track."
            }
        ]
    },
    {
        title: "Singer Rotation and Queue",
        summary: "Manage who is up, who is waiting, and what each singer has queued.",
        tags: ["singer", "rotation", "queue", "history", "regulars", "order", "lineup", "turns"],
        sections: [
            {
                heading: "Singers list",
                tags: ["singers", "add singer", "rename", "remove singer", "rotation order", "drag", "move singer"],
                body: "The Singers list shows the rotation in order. Use Add Singer to bring someone in, drag a singer to change the order, and right-click a singer to rename, pause, or remove them."
            },
            {
                heading: "Queue per singer",
                tags: ["queue", "queued songs", "add song", "move song", "remove song", "up next", "reorder"],
                body: "Each singer has a queue of their own. Select a singer to see it, add songs from search, and drag rows or use the row actions to move, play now, or remove a song."
            },
            {
                heading: "History",
                tags: ["history", "performed", "replay", "re-add", "played songs", "tonight"],
                body: "The History tab lists the songs already performed tonight. Replay a song, add it back to a singer's queue, or reveal its file from the row actions."
            },
            {
                heading: "Tonight Bar readiness",
                tags: ["tonight bar", "readiness", "checklist", "status", "fix", "chips", "ready"],
                body: "The Tonight Bar across the top shows whether the library, media, audio, audience display, remote requests, recovery, and next singer are ready. A chip with a problem offers a button such as Fix, Open, or Check that goes straight to the right place.",
                example: "Clear every amber chip on the Tonight Bar before doors open, then leave it visible for the first hour."
            }
        ]
    },
    {
        title: "Song Search and Library",
        summary: "Find songs quickly, keep the media index healthy, and catch file problems before the stage is waiting.",
        tags: ["search", "library", "media", "index", "preflight", "songs", "folders", "files"],
        sections: [
            {
                heading: "Type-to-search",
                tags: ["search", "find song", "type", "artist", "title", "quick search", "ctrl f"],
                body: "Press Ctrl+F to open song search. Results match title, artist, and file name as you type, and Return queues the highlighted song for the selected singer.",
                example: "Type a few letters of the artist and one word of the title; that usually brings the right song to the first rows."
            },
            {
                heading: "Media folders and indexing",
                tags: ["media folders", "index", "scan", "rebuild", "add folder", "library folders", "indexing"],
                body: "Add the folders that hold your karaoke files in Media settings. Kolo indexes them in the background and keeps the index between runs, so a rebuild is only needed after large changes on disk."
            },
            {
                heading: "Preflight issues",
                tags: ["preflight", "media issues", "missing files", "broken files", "check", "queue check", "problems"],
                body: "Preflight checks the queued songs and library files for missing, unreadable, or mismatched media. Open Media Issues to see each problem with the file it concerns.",
                example: "Run Preflight after adding a new folder so a broken file is found before a singer picks it."
            },
            {
                heading: "Library maintenance",
                tags: ["maintenance", "duplicates", "edit tags", "rename files", "cleanup", "metadata", "library window"],
                body: "The Library window lists every indexed song and lets you edit tags, find duplicates, and reveal files. Tag changes are written to the files themselves.",
                example: "Fix titles and artists in quiet hours rather than during the show, because saving tags rewrites the file."
            },
            {
                heading: "Catalog exports",
                tags: ["catalog", "export", "song list", "songbook", "csv", "print"],
                body: "Export the song catalog as a list for printed songbooks or a venue's song list. The export follows the current library index."
            }
        ]
    },
    {
        title: "Playback, Audio, and Effects",
        summary: "Preview songs, adjust tempo/key/sync, shape the room, and keep the audience display in step.",
        tags: ["playback", "audio", "eq", "tempo", "key", "sync", "effects", "lyrics"],
        sections: [
            {
                heading: "Preview",
                tags: ["preview", "video", "lyrics view", "cdg", "monitor", "operator screen", "play"],
                body: "Preview shows the current karaoke track as the room sees it, with the playback button and position beside it. Use it to confirm the right song and lyrics before the singer starts."
            },
            {
                heading: "Tempo, key, and sync",
                tags: ["tempo", "key", "pitch", "sync", "lyrics", "slower", "faster", "reset"],
                body: "Tempo changes speed, Key changes pitch, and Sync nudges lyrics earlier or later. Double-click the value in each row to reset it quickly."
            },
            {
                heading: "Equalizer",
                tags: ["equalizer", "bands", "lock bands", "singer default", "flat", "tone", "sliders"],
                body: "The EQ tab shapes the karaoke track with its band sliders. Lock moves all bands together, the singer default saves or loads a curve for the selected singer, and Reset returns every band to flat."
            },
            {
                heading: "DJ effects",
                tags: ["dj effects", "echo", "reverb", "chorus", "tap", "beat", "vocal effects", "mix"],
                body: "Echo, reverb, and chorus add effects to the karaoke output. Tap the beat to time the echo, and reset the effects when the next singer starts."
            },
            {
                heading: "Soundboard",
                tags: ["soundboard", "clips", "sound effects", "stinger", "applause", "stop clip", "sets"],
                body: "The Soundboard plays short clips such as applause or stingers from the selected set. A playing clip shows in the panel and can be stopped at once.",
                example: "Keep one short applause clip at the front of the set for the end of each performance."
            }
        ]
    },
    {
        title: "Audience Display",
        summary: "Control what singers and guests see on the room-facing screen.",
        tags: ["audience", "display", "monitor", "fullscreen", "lyrics", "idle", "ads", "presentation"],
        sections: [
            {
                heading: "Show, hide, and move",
                tags: ["show audience", "hide audience", "move display", "next display", "screen", "full screen", "window"],
                body: "Use the Audience menu to show or hide the audience window, move it to the next display, or switch it to full screen. Kolo remembers the display it was last shown on."
            },
            {
                heading: "Operator preview vs audience",
                tags: ["preview", "audience window", "mirror", "operator view", "difference", "room screen"],
                body: "The operator preview follows the same playback as the audience window but is smaller and sits among the controls. What guests see is only the audience window."
            },
            {
                heading: "Idle text and branding",
                tags: ["idle", "branding", "logo", "marquee", "background image", "overlay", "welcome text"],
                body: "Between songs the audience window shows the idle text, the marquee, and any logo or image layers from the branding settings. The up next and now playing lines keep the room informed.",
                example: "Put the venue name and how to request a song in the idle text so new guests know how to join."
            },
            {
                heading: "Scheduled audience ads",
                tags: ["ads", "scheduled ads", "ad cards", "interval", "promotions", "delivery", "schedule"],
                body: "Ad cards show text, images, or video on the audience window on a schedule. Each card has its own days, times, placement, and length, and the ad interval decides how often one is due."
            },
            {
                heading: "Text placement",
                tags: ["text position", "font size", "placement", "shadow", "colors", "messages", "layout"],
                body: "The audience text settings place the now playing, up next, and message lines and set their size, colour, and shadow. Drag the sliders to see each change live on the audience window."
            }
        ]
    },
    {
        title: "Background Music",
        summary: "Use dual decks between singers without losing control of the room.",
        tags: ["background music", "music", "decks", "deck a", "deck b", "crossfade", "shuffle", "autoplay"],
        sections: [
            {
                heading: "Deck A and Deck B",
                tags: ["deck a", "deck b", "decks", "gain", "volume", "players", "music volume"],
                body: "Two music decks play background music between singers. Each deck has its own gain, and the Music volume sets both together under App Volume."
            },
            {
                heading: "Playlists and offline tracks",
                tags: ["playlists", "tracks", "offline", "missing tracks", "folders", "music library"],
                body: "Load a playlist or a folder of tracks into the decks. Tracks whose files are missing are marked offline and skipped."
            },
            {
                heading: "Transitions",
                tags: ["crossfade", "fade in", "fade out", "transition", "crossfader", "blend"],
                body: "The crossfader blends the two decks, and the fade lengths set how quickly music comes in and goes out around a performance."
            },
            {
                heading: "Autoplay and manual control",
                tags: ["autoplay", "manual", "play", "pause", "next track", "shuffle", "between singers"],
                body: "With autoplay on, music starts when a performance ends and fades out when the next one starts. Turn it off to start and stop each deck yourself."
            },
            {
                heading: "Adding tracks",
                tags: ["add tracks", "import", "drag", "files", "playlist", "queue music"],
                body: "Add tracks by dragging files onto a deck's list or with its add button. New tracks join the end of the deck's playlist."
            }
        ]
    },
    {
        title: "Remote Requests",
        summary: "Open the room to requests and review what singers send in.",
        tags: ["remote", "requests", "live", "queue", "qr", "browser", "singer login", "review"],
        sections: [
            {
                heading: "Live toggle",
                tags: ["live", "open requests", "close requests", "server", "toggle", "request page"],
                body: "The Live toggle opens or closes the request page for singers. While it is off, phones that open the page are told that requests are closed."
            },
            {
                heading: "Review desk",
                tags: ["review", "accept", "deny", "pending", "request list", "remote tab", "approve"],
                body: "Incoming requests wait in the Remote tab until you add them to the singer's queue or deny them. Each request shows the singer, the song, and when it arrived.",
                example: "Review requests between songs rather than while cueing the next singer, so nothing lands in the wrong queue."
            },
            {
                heading: "Singer management",
                tags: ["singer accounts", "remote singers", "manage", "block", "rename", "names"],
                body: "Remote Singer Management lists the singers who have used the request page. Rename or block a singer from there."
            },
            {
                heading: "Accounts, PINs, and favorites",
                tags: ["accounts", "pin", "login", "favorites", "codes", "singer login", "regulars"],
                body: "Singers can sign in with a name and PIN to keep favorites between nights. A forgotten PIN is reset from Remote Singer Management.",
                example: "Ask regulars to set a PIN on their first night so their favorites follow them to the next show."
            },
            {
                heading: "Request cleanup",
                tags: ["cleanup", "clear requests", "old requests", "denied", "reset", "end of night"],
                body: "Clear handled and denied requests at the end of the night so the next show starts with an empty review list."
            }
        ]
    },
    {
        title: "Profiles and Venues",
        summary: "Keep settings organized for each operator and place.",
        tags: ["profiles", "venues", "dj", "regulars", "startup", "import", "export", "identity"],
        sections: [
            {
                heading: "Profile menu",
                tags: ["profile", "switch profile", "dj profile", "operator", "menu", "settings set"],
                body: "The Profile menu switches between DJ profiles. Each profile keeps its own settings, theme, and defaults."
            },
            {
                heading: "Venue records",
                tags: ["venue", "venues", "place", "room", "venue name", "location"],
                body: "Venues record the places you run shows, each with its own name and notes. The active venue is named on reports and exports."
            },
            {
                heading: "Import and export",
                tags: ["import", "export", "backup", "move", "profile file", "transfer"],
                body: "Export a profile to move it to another machine or keep a backup, and import it there. An import never replaces the profile in use without asking."
            },
            {
                heading: "Startup preferences",
                tags: ["startup", "open at start", "last profile", "choose profile", "launch", "windows"],
                body: "Startup preferences decide which profile loads at launch and which windows open with it.",
                example: "Turn on the profile choice at startup when several hosts share one laptop."
            }
        ]
    },
    {
        title: "Sessions, Recovery, and Safety",
        summary: "Recover sessions and avoid losing work during a busy event.",
        tags: ["sessions", "recovery", "archive", "save", "restore", "safety", "crash", "settings"],
        sections: [
            {
                heading: "Session management",
                tags: ["session", "save session", "load session", "event", "rename session", "sessions window"],
                body: "A session holds tonight's singers, queues, and history. The Sessions window saves, loads, and renames sessions."
            },
            {
                heading: "Recovery rules",
                tags: ["recovery", "autosave", "crash", "restore", "checkpoint", "power loss"],
                body: "Kolo saves a recovery copy of the session as you work. After a crash or power loss it offers to restore the last saved state at the next start."
            },
            {
                heading: "Archive and start fresh",
                tags: ["archive", "start fresh", "new night", "clear", "history", "close session"],
                body: "Archive and start fresh keeps the finished night in the archives and opens an empty session for the next show."
            },
            {
                heading: "Keyboard safety",
                tags: ["quit protection", "confirm", "accidental", "protected keys", "double press", "stop protection"],
                body: "Quit and stop can ask for a confirmation or a second press so that a stray key never ends a performance. Turn the protection off only on a machine nobody else touches."
            }
        ]
    },
    {
        title: "Reports, Statistics, and Exports",
        summary: "Review the current show, produce owner-friendly reports, and export audit-friendly records.",
        tags: ["reports", "statistics", "exports", "session history", "admin", "owner", "pdf", "csv"],
        sections: [
            {
                heading: "Session History",
                tags: ["session history", "timeline", "performances", "audit", "admin", "password"],
                body: "Session History shows every performance and change of past nights. It can be locked behind the owner password."
            },
            {
                heading: "Statistics",
                tags: ["statistics", "top songs", "top singers", "counts", "charts", "nights"],
                body: "Statistics counts performances by song, singer, and night. Use it to see what the room sings most."
            },
            {
                heading: "Export formats",
                tags: ["csv", "pdf", "export", "report", "spreadsheet", "print"],
                body: "Reports export as CSV for spreadsheets or as PDF for printing. Each export names the venue and the time range it covers."
            },
            {
                heading: "Statistics snapshots",
                tags: ["snapshot", "statistics file", "month", "archive", "compare", "backup"],
                body: "Snapshots keep the statistics of a period in a file of their own, so later nights can be compared with earlier ones."
            }
        ]
    },
    {
        title: "Settings, Themes, and Shortcuts",
        summary: "Tune Kolo for the room, the operator, and the way the show is run.",
        tags: ["settings", "themes", "shortcuts", "keyboard", "appearance", "layout", "diagnostics", "logs"],
        sections: [
            {
                heading: "Settings pages",
                tags: ["settings", "preferences", "panes", "options", "f12", "configure"],
                body: "Settings groups every option into panes such as Audio, Media, Audience, and Appearance. Most changes take effect at once and are saved automatically."
            },
            {
                heading: "Themes and layout",
                tags: ["themes", "colors", "appearance", "layout", "font size", "skins", "panels"],
                body: "Themes change the colours and surfaces of the operator window; the Appearance pane sets font sizes and the layout of the panels."
            },
            {
                heading: "Keyboard Shortcuts",
                tags: ["keyboard shortcuts", "bindings", "edit keys", "reset shortcut", "learn keys", "aliases"],
                body: "Keyboard Shortcuts lists every action with its key. Select an action to set a new key, clear it, or reset it to the default."
            },
            {
                heading: "Diagnostics and logs",
                tags: ["diagnostics", "logs", "trace", "hardware", "devices", "support", "problems"],
                body: "Diagnostics lists the audio devices, displays, and recent problems, and opens the log folder for support.",
                example: "Before a show at a new venue, open Diagnostics to confirm that the audio device and display you expect are present."
            }
        ]
    },
    {
        title: "Recording",
        summary: "Use the visible recording foundation carefully while live capture is still being validated.",
        tags: ["recording", "capture", "device", "input", "flac", "tracks", "foundation", "not certified"],
        sections: [
            {
                heading: "Recording controls",
                tags: ["record", "start recording", "stop recording", "input", "levels", "microphone"],
                body: "Recording captures the selected input to FLAC files. Start and stop it from the Recording window, and watch the level meter while it runs.",
                example: "Make a one-minute test recording and play it back before recording a full performance."
            },
            {
                heading: "Destination and review",
                tags: ["destination", "folder", "files", "review", "listen", "recorded tracks"],
                body: "Recordings are saved in the destination folder with the singer and song in the file name. Review them from the Recording window after the show."
            }
        ]
    },
    {
        title: "Keyboard Shortcuts Reference",
        summary: "Use the main show shortcuts, search keys, and function-key row without guessing during a live night.",
        tags: ["keyboard", "shortcuts", "hotkeys", "function keys", "f keys", "reference", "search", "settings"],
        sections: [
            {
                heading: "Live show controls",
                tags: ["playback", "volume", "jog", "fullscreen", "font", "start stop", "alt return"],
                body: "Use Alt+Return to start or stop the current song, Alt+Shift++ and Alt+- to adjust playback volume, Ctrl+Left and Ctrl+Right to jog, F11 to cycle window mode, and Ctrl+0 to restore the default application font size.",
                example: "The safest emergency keys to remember are Alt+Return for protected start/stop, Alt+- to lower playback volume, and Ctrl+Left to jog back to a missed cue."
            },
            {
                heading: "Singer and queue navigation",
                tags: ["singer", "queue", "move", "selection", "tab", "function key", "rotation"],
                body: "Ctrl+N focuses Add Singer. Shift+Tab and Tab move singer selection; Ctrl+Up and Ctrl+Down move the selected singer. F1/F2 select singers, F3/F4 select queued songs, Alt+Up and Alt+Down move the selected queued song, and Alt+Q focuses the queue."
            },
            {
                heading: "Windows and panels",
                tags: ["library", "music", "history", "statistics", "settings", "recording", "theme", "help"],
                body: "F5 opens Media settings, F6 opens Library, F7 cycles Play/EQ/Remote, F8 cycles Music deck views, Shift+F8 opens Music fullscreen, F9 shows the Soundboard/History panel, Shift+F9 opens History, F10 opens Profiles, Shift+F10 opens Statistics, F12 opens Settings, Ctrl+Shift+R opens Recording, Ctrl+Shift+T opens Themes, and ? opens Kolo Help."
            },
            {
                heading: "Search overlay",
                tags: ["search", "find song", "return", "up", "down", "escape", "backspace", "multi-select"],
                body: "Ctrl+F opens song search. Up and Down move the highlight, Shift+Up and Shift+Down extend selection, Return queues highlighted rows, Backspace deletes a search character, and Esc clears the query or closes the overlay when the query is already empty."
            },
            {
                heading: "Hotbar and customization",
                tags: ["hotbar", "function key hotbar", "settings", "customize", "reset shortcuts", "learn keys"],
                body: "The \u0060 key cycles the top assist row through Tonight Bar, Hotkeys, and hidden. Keyboard Shortcuts lets operators edit bindings, reset one shortcut, reset all shortcuts, and learn action-key aliases for laptops whose media keys do not behave like ordinary function keys."
            }
        ]
    },
    {
        title: "Help Search",
        summary: "Search topics, aliases, and tags from the Help menu.",
        tags: ["help", "search help", "tags", "aliases", "topics", "menu", "question", "find"],
        sections: [
            {
                heading: "Search from the Help menu",
                tags: ["help search", "search", "menu", "type", "dropdown", "topic", "subject", "tags"],
                body: "Search Help opens a floating search window with the text field focused immediately. Results match topic titles, help copy, and internal tags such as alternate names, feature families, and keyboard-oriented terms."
            },
            {
                heading: "Open the full guide",
                tags: ["open", "result", "chapter", "section", "guide", "highlight", "navigate", "help"],
                body: "Choose a result to open the full Help guide at that chapter. The matched subject is highlighted so the operator can keep reading around it."
            }
        ]
    }
]
