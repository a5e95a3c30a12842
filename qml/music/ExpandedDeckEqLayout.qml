// A deck with its equaliser beside its playlist; deck B's is the mirror image.
import QtQuick
import QtQuick.Layouts

Item {
    id: expandedDeck

    required property string deckName
    required property bool deckA
    required property string trackTitle
    required property string deckStatus
    required property var togglePlayback
    required property var deckPlayer
    required property real positionMilliseconds
    required property real durationMilliseconds
    property real deckGain: 0.45
    property bool compact: false
    property Item panel: null

    signal gainMoved(real value)

    Layout.fillWidth: true
    Layout.fillHeight: true

    RowLayout {
        anchors.fill: parent
        spacing: 10
        layoutDirection: expandedDeck.deckA ? Qt.LeftToRight : Qt.RightToLeft

        ColumnLayout {
            objectName: "expandedDeckSide"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 3
            spacing: 8

            FillerDeckCard {
                compact: expandedDeck.compact
                showTransportControls: expandedDeck.compact
                panel: expandedDeck.panel
                deckName: expandedDeck.deckName
                deckA: expandedDeck.deckA
                trackTitle: expandedDeck.trackTitle
                deckStatus: expandedDeck.deckStatus
                togglePlayback: expandedDeck.togglePlayback
                deckPlayer: expandedDeck.deckPlayer
                positionMilliseconds: expandedDeck.positionMilliseconds
                durationMilliseconds: expandedDeck.durationMilliseconds
                deckGain: expandedDeck.deckGain
                Layout.fillWidth: true
                Layout.preferredHeight: expandedDeck.compact ? 194 : 150
                Layout.fillHeight: false
                onGainMoved: function(value) { expandedDeck.gainMoved(value) }
            }
            DeckTransportStrip {
                visible: !expandedDeck.compact
                panel: expandedDeck.panel
                deckA: expandedDeck.deckA
                deckStatus: expandedDeck.deckStatus
                togglePlayback: expandedDeck.togglePlayback
            }
            DeckControlStrip {
                visible: !expandedDeck.compact
                panel: expandedDeck.panel
                deckA: expandedDeck.deckA
            }
            DeckEqualizerPanel {
                deckA: expandedDeck.deckA
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: expandedDeck.compact ? 92 : 180
            }
        }

        Item {
            objectName: "expandedPlaylistSide"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 2

            Loader {
                anchors.fill: parent
                active: !expandedDeck.compact
                sourceComponent: PlaylistEditor {
                    panel: expandedDeck.panel
                    deckName: expandedDeck.deckName
                    deckA: expandedDeck.deckA
                }
            }
            Loader {
                anchors.fill: parent
                active: expandedDeck.compact
                sourceComponent: FillerMiniPlaylist { deckA: expandedDeck.deckA }
            }
        }
    }

    DeckDropArea {
        objectName: "expandedDeckDropArea"
        panel: expandedDeck.panel
        deckA: expandedDeck.deckA
    }
}
