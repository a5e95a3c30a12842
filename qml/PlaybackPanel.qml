// Stand-in until the playback panel lands.
import QtQuick

Item {
    property var playbackPlayer: null
    property bool separateWindowVisible: false

    function toggleSeparateWindow() { separateWindowVisible = !separateWindowVisible }

    function showEqualizerWindow() {
        operatorState.showEqualizer()
        separateWindowVisible = true
    }
}
