// One deck's operator-state members as the deck views take them, read once
// for every card, layout and column of that deck.
import QtQuick
import "MusicRules.js" as MusicRules

QtObject {
    required property bool deckA
    required property var player
    readonly property string deckName: deckA ? "DECK A" : "DECK B"
    readonly property string title: (deckA ? operatorState.fillerDeckATitle : operatorState.fillerDeckBTitle) || ""
    readonly property string status: (deckA ? operatorState.fillerDeckAStatus : operatorState.fillerDeckBStatus) || ""
    readonly property var toggle: deckA ? operatorState.playPauseFillerDeckA : operatorState.playPauseFillerDeckB
    readonly property real position: MusicRules.finite(deckA ? operatorState.fillerDeckAPositionMilliseconds
                                                             : operatorState.fillerDeckBPositionMilliseconds)
    readonly property real duration: MusicRules.finite(deckA ? operatorState.fillerDeckADurationMilliseconds
                                                             : operatorState.fillerDeckBDurationMilliseconds)
    readonly property real gain: {
        const value = deckA ? operatorState.fillerDeckAGain : operatorState.fillerDeckBGain
        return value === undefined ? 0.45 : MusicRules.finite(value)
    }

    function writeGain(value) {
        if (deckA)
            operatorState.fillerDeckAGain = value
        else
            operatorState.fillerDeckBGain = value
    }
}
