// Stand-in until the lyric module's clock is imported: the time stays where
// it was anchored.
import QtQml

QtObject {
    property real sourceTime: 0
    property bool advancing: false

    function sample() {}

    function anchor(position, rate, running, duration) {
        sourceTime = position
        advancing = running
    }

    function reset(position) {
        sourceTime = position
        advancing = false
    }
}
