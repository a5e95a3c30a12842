// The music panel's command strip: collapse, deck view, music mode,
// auto-transition, played songs, playlist order and the music window.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "MusicRules.js" as MusicRules

GridLayout {
    id: mainMusicHeader

    required property Item panel
    readonly property real scale: panel.chromeControlWidthScale
    readonly property string labelMode: panel.commandLabelMode
    readonly property bool shuffling: operatorState.fillerShuffle === true
    readonly property bool deleting: operatorState.fillerTrackBehavior === "delete"

    function selector(name) {
        switch (name) {
        case "fillerDeckModeSelector":
            return { text: panel.deckViewModeLabel(), icon: "", mode: "text", tip: "Change the Music deck view",
                     shown: true }
        case "fillerModeSelector":
            return { text: MusicRules.modeLabel(operatorState.fillerMode), icon: MusicRules.modeIcon(operatorState.fillerMode),
                     mode: labelMode, tip: "Choose when background music plays", shown: true }
        case "fillerTransitionSelector":
            return { text: "Transition " + (operatorState.fillerAutoTransitionEnabled === true ? "On" : "Off"),
                     icon: "A\u2194B", mode: labelMode,
                     tip: "Auto-switch at song end; Next hands off to the other deck's selected song",
                     shown: operatorState.fillerDeckMode === "dual" }
        case "fillerTrackBehaviorSelector":
            return { text: deleting ? "Delete" : "Retain", icon: deleting ? "\u00D7" : "\u21BA", mode: labelMode,
                     tip: "Choose what happens to played songs", shown: true }
        default:
            return { text: shuffling ? "Shuffle" : "In Order", icon: shuffling ? "\u2928" : "123", mode: labelMode,
                     tip: "Choose playlist order", shown: true }
        }
    }
    function activate(name) {
        switch (name) {
        case "fillerDeckModeSelector": operatorState.cycleFillerDeckView(); break
        case "fillerModeSelector": panel.cycleFillerMode(); break
        case "fillerTransitionSelector":
            operatorState.fillerAutoTransitionEnabled = operatorState.fillerAutoTransitionEnabled !== true
            break
        case "fillerTrackBehaviorSelector": panel.cycleTrackBehavior(); break
        default: operatorState.fillerShuffle = !shuffling
        }
    }

    objectName: "musicHeader"
    columns: panel.width < 900 ? 4 : 8
    rowSpacing: layout.grid
    columnSpacing: layout.grid
    clip: true

    OperatorButton {
        id: collapseButton
        objectName: "fillerCollapseButton"
        readonly property bool iconOnly: !(uiSmokeMode && commandText !== "")
        borderless: true
        commandText: mainMusicHeader.panel.revealed ? "Collapse" : "Reveal"
        commandIcon: mainMusicHeader.panel.revealed ? "v" : ">"
        commandLabelMode: "icon"
        font.pixelSize: mainMusicHeader.panel.chromeControlFontSize
        Layout.preferredWidth: iconOnly ? MusicRules.scaled(28, mainMusicHeader.scale)
                                        : Math.max(90, 6 * font.pixelSize)
        Layout.preferredHeight: mainMusicHeader.panel.chromeControlHeight
        ToolTip.text: mainMusicHeader.panel.revealed ? "Hide Music controls" : "Show Music controls"
        ToolTip.visible: hovered
        ToolTip.delay: 0
        onClicked: operatorState.fillerPanelCollapsed = mainMusicHeader.panel.revealed
    }

    // The names stay put so that a selector's change re-creates no button.
    Repeater {
        model: ["fillerDeckModeSelector", "fillerModeSelector", "fillerTransitionSelector",
                "fillerTrackBehaviorSelector", "fillerOrderSelector"]
        delegate: OperatorButton {
            required property string modelData
            readonly property var cell: mainMusicHeader.selector(modelData)
            objectName: modelData
            visible: cell.shown
            commandText: cell.text
            commandIcon: cell.icon
            commandLabelMode: cell.mode
            Layout.minimumWidth: MusicRules.scaled(42, mainMusicHeader.scale)
            Layout.preferredWidth: 1
            Layout.fillWidth: true
            Layout.preferredHeight: mainMusicHeader.panel.chromeControlHeight
            ToolTip.text: cell.tip
            ToolTip.visible: hovered
            ToolTip.delay: 700
            onClicked: mainMusicHeader.activate(modelData)
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
    }

    OperatorButton {
        objectName: "fillerOpenWindowButton"
        borderless: true
        commandText: "Open"
        commandIcon: "\u231C\u231F"
        commandLabelMode: "icon"
        font.pixelSize: mainMusicHeader.panel.chromeControlFontSize
        Layout.preferredWidth: MusicRules.scaled(34, mainMusicHeader.scale)
        Layout.preferredHeight: mainMusicHeader.panel.chromeControlHeight
        onClicked: operatorState.showFillerDialog()
    }
}
