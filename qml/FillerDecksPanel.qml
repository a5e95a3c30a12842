// The music panel of the main window: the command strip, the two compact
// decks with their mini playlists (or one deck with its equaliser), the
// pickers and drop targets that add music, the deck players and the music
// window. Music state is the operator state's; the panel binds and calls.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick
import "music/MusicRules.js" as MusicRules

Rectangle {
    id: panel

    readonly property int chromeControlFontSize: operatorState.interfacePanelControlFontSize || 13
    readonly property int chromeControlHeight: operatorState.interfaceControlHeight || 34
    readonly property real chromeControlWidthScale: operatorState.interfaceControlWidthScale || 1
    readonly property bool revealed: operatorState.fillerPanelCollapsed !== true
    // A window reports itself active while its transient parent (the main
    // window) is: the main window being active means the music window is not.
    readonly property bool dialogActive: fillerWindow.visible
                                         && !(fillerWindow.transientParent && fillerWindow.transientParent.active)
                                         && (operatorState.focusedWindow === fillerWindow || fillerWindow.active)
    readonly property real crossfadePosition: MusicRules.crossfadePosition(operatorState.fillerCrossfader)
    readonly property var faders: MusicRules.faders(crossfadePosition, operatorState.fillerCrossfaderCurve)
    readonly property real deckAFader: faders[0]
    readonly property real deckBFader: faders[1]
    readonly property bool spectralMeterVisibleA: deckEqualizerVisible(true)
                                                  && ((visible && revealed) || operatorState.fillerDialogVisible === true)
    readonly property bool spectralMeterVisibleB: deckEqualizerVisible(false)
                                                  && ((visible && revealed) || operatorState.fillerDialogVisible === true)
    readonly property string viewMode: MusicRules.deckViewMode(operatorState.showFillerDeckEqualizer === true,
                                                               operatorState.fillerDeckAEqualizerVisible === true,
                                                               operatorState.fillerDeckBEqualizerVisible === true)
    readonly property string commandLabelMode: operatorState.fillerCommandLabelMode || "both"
    property alias deckAPlayer: deckA.player
    property alias deckBPlayer: deckB.player
    property alias deckAAudio: deckA.audio
    property alias deckBAudio: deckB.audio
    property alias musicWindow: fillerWindow
    property alias fillerTrackDialog: fillerTrackDialog
    property alias fillerFolderDialog: fillerFolderDialog

    function deckViewMode() { return viewMode }
    function deckMembers(forDeckA) { return forDeckA ? deckAMembers : deckBMembers }
    function deckViewModeLabel() { return MusicRules.deckViewModeLabel(viewMode) }
    function deckEqualizerVisible(forDeckA) { return viewMode === (forDeckA ? "aEq" : "bEq") }
    function cycleFillerMode() { operatorState.fillerMode = MusicRules.nextFillerMode(operatorState.fillerMode) }
    function cycleTrackBehavior() {
        operatorState.fillerTrackBehavior = operatorState.fillerTrackBehavior === "delete" ? "retain" : "delete"
    }
    // No file-type filtering here: the operator state checks each path.
    function acceptDroppedUrls(urls, forDeckA) {
        for (let i = 0; i < (urls ? urls.length : 0); ++i)
            operatorState.addFillerPathToDeck(String(urls[i]), forDeckA)
    }
    function openTrackPicker() {
        fillerTrackDialog.currentFolder = operatorState.fillerPickerFolder
        fillerTrackDialog.open()
    }
    function openFolderPicker() {
        fillerFolderDialog.currentFolder = operatorState.fillerPickerFolder
        fillerFolderDialog.open()
    }
    implicitHeight: mainMusicContent.implicitHeight + layout.fillerPanelTopPadding + layout.fillerPanelBottomPadding
    implicitWidth: mainMusicHeader.implicitWidth + 2 * layout.grid
    radius: 8
    color: operatorState.surfaceColor

    onSpectralMeterVisibleAChanged: deckA.processorCall("setSpectralMeterEnabled", spectralMeterVisibleA)
    onSpectralMeterVisibleBChanged: deckB.processorCall("setSpectralMeterEnabled", spectralMeterVisibleB)

    LunaPanel {
        anchors.fill: parent
        headerHeight: 0
    }
    ThemeMaterial {
        anchors.fill: parent
        headerHeight: 0
        drawTrim: false
        liveTint: operatorState.accentColor
        materialLayer: deckA.status === "playing" || deckA.status === "fadingIn"
                       || deckB.status === "playing" || deckB.status === "fadingIn" ? "active" : "base"
        motionResponse: materialLayer === "active" ? "live" : "responsive"
    }

    FillerDeckPlayer { id: deckA; deckA: true; fader: panel.deckAFader }
    FillerDeckPlayer { id: deckB; deckA: false; fader: panel.deckBFader }

    Timer {
        id: progressTimer
        objectName: "fillerProgressTimer"
        interval: 100
        repeat: true
        running: deckA.active || deckB.active
        onTriggered: {
            operatorState.updateFillerDeckProgress(true, deckA.player.position, deckA.player.duration)
            operatorState.updateFillerDeckProgress(false, deckB.player.position, deckB.player.duration)
        }
    }

    ColumnLayout {
        id: mainMusicContent
        anchors.fill: parent
        anchors.topMargin: layout.fillerPanelTopPadding
        anchors.bottomMargin: layout.fillerPanelBottomPadding
        anchors.leftMargin: layout.grid
        anchors.rightMargin: layout.grid
        spacing: layout.grid

        MusicPanelHeader {
            id: mainMusicHeader
            panel: panel
            Layout.fillWidth: true
        }

        RowLayout {
            id: fillerMiniDecks
            objectName: "fillerMiniDecks"
            visible: panel.revealed
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 10

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 8

                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 10

                    CompactMusicDeck {
                        visible: panel.viewMode === "dual"
                        panel: panel
                        members: deckAMembers
                    }
                    MusicExpandedDeck {
                        visible: panel.deckEqualizerVisible(true)
                        panel: panel
                        members: deckAMembers
                        compact: true
                    }
                    MusicExpandedDeck {
                        visible: panel.deckEqualizerVisible(false)
                        panel: panel
                        members: deckBMembers
                        compact: true
                    }
                    CompactMusicDeck {
                        visible: panel.viewMode === "dual"
                        panel: panel
                        members: deckBMembers
                    }
                }
            }
        }
    }

    MusicDeckMembers { id: deckAMembers; deckA: true; player: deckA.player }
    MusicDeckMembers { id: deckBMembers; deckA: false; player: deckB.player }

    FileDialog {
        id: fillerTrackDialog
        title: "Add Music Tracks"
        fileMode: FileDialog.OpenFiles
        nameFilters: ["Audio files (*.mp3 *.m4a *.wav *.flac *.ogg *.opus *.aac *.wma)", "All files (*)"]
        currentFolder: operatorState.fillerPickerFolder || ""
        onAccepted: {
            for (let i = 0; i < selectedFiles.length; ++i)
                operatorState.addFillerTrack(String(selectedFiles[i]))
        }
    }
    FolderDialog {
        id: fillerFolderDialog
        title: "Add Music Folder"
        currentFolder: operatorState.fillerPickerFolder || ""
        onAccepted: operatorState.addFillerFolder(String(selectedFolder))
    }

    MusicWindow {
        id: fillerWindow
        panel: panel
    }

    Component.onCompleted: {
        deckA.processorCall("setSpectralMeterEnabled", spectralMeterVisibleA)
        deckB.processorCall("setSpectralMeterEnabled", spectralMeterVisibleB)
    }
}
