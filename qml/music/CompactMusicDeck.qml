// A compact deck of the music panel: its card over its mini playlist, with
// a drop target for files over both.
import QtQuick
import QtQuick.Layouts

Item {
    id: compactDeck

    required property Item panel
    required property QtObject members

    implicitHeight: compactDeckContent.implicitHeight
    Layout.fillWidth: true
    Layout.fillHeight: true

    ColumnLayout {
        id: compactDeckContent
        objectName: compactDeck.members.deckA ? "compactDeckAContent" : "compactDeckBContent"
        anchors.fill: parent
        spacing: 8

        FillerDeckCard {
            objectName: compactDeck.members.deckA ? "fillerCardA" : "fillerCardB"
            compact: true
            showTransportControls: true
            panel: compactDeck.panel
            deckName: compactDeck.members.deckName
            deckA: compactDeck.members.deckA
            trackTitle: compactDeck.members.title
            deckStatus: compactDeck.members.status
            togglePlayback: compactDeck.members.toggle
            deckPlayer: compactDeck.members.player
            positionMilliseconds: compactDeck.members.position
            durationMilliseconds: compactDeck.members.duration
            deckGain: compactDeck.members.gain
            Layout.fillWidth: true
            Layout.preferredHeight: 194
            Layout.fillHeight: false
            onGainMoved: function(value) { compactDeck.members.writeGain(value) }
        }
        FillerMiniPlaylist {
            deckA: compactDeck.members.deckA
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    DeckDropArea {
        objectName: compactDeck.members.deckA ? "compactDeckADropArea" : "compactDeckBDropArea"
        panel: compactDeck.panel
        deckA: compactDeck.members.deckA
    }
}
