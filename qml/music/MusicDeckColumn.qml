// A full deck column bound to one deck's members.
import QtQuick
import QtQuick.Layouts

FillerDeckColumn {
    required property QtObject members

    deckName: members.deckName
    deckA: members.deckA
    trackTitle: members.title
    deckStatus: members.status
    togglePlayback: members.toggle
    deckPlayer: members.player
    positionMilliseconds: members.position
    durationMilliseconds: members.duration
    deckGain: members.gain
    onGainMoved: function(value) { members.writeGain(value) }
}
