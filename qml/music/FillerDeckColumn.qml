// A deck as a full column of the music window: card, transport, playlist
// controls and the playlist editor.
import QtQuick
import QtQuick.Layouts

Item {
    id: deckColumn

    required property string deckName
    required property bool deckA
    required property string trackTitle
    required property string deckStatus
    required property var togglePlayback
    required property var deckPlayer
    required property real positionMilliseconds
    required property real durationMilliseconds
    property real deckGain: 0.45
    property Item panel: null

    signal gainMoved(real value)

    Layout.fillWidth: true
    Layout.fillHeight: true

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        FillerDeckCard {
            compact: false
            showTransportControls: false
            panel: deckColumn.panel
            deckName: deckColumn.deckName
            deckA: deckColumn.deckA
            trackTitle: deckColumn.trackTitle
            deckStatus: deckColumn.deckStatus
            togglePlayback: deckColumn.togglePlayback
            deckPlayer: deckColumn.deckPlayer
            positionMilliseconds: deckColumn.positionMilliseconds
            durationMilliseconds: deckColumn.durationMilliseconds
            deckGain: deckColumn.deckGain
            Layout.fillWidth: true
            Layout.preferredHeight: 150
            Layout.fillHeight: false
            onGainMoved: function(value) { deckColumn.gainMoved(value) }
        }
        DeckTransportStrip {
            panel: deckColumn.panel
            deckA: deckColumn.deckA
            deckStatus: deckColumn.deckStatus
            togglePlayback: deckColumn.togglePlayback
        }
        DeckControlStrip {
            panel: deckColumn.panel
            deckA: deckColumn.deckA
        }
        PlaylistEditor {
            panel: deckColumn.panel
            deckName: deckColumn.deckName
            deckA: deckColumn.deckA
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    DeckDropArea {
        objectName: "fullDeckDropArea"
        panel: deckColumn.panel
        deckA: deckColumn.deckA
    }
}
