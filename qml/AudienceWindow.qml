// Stand-in until the audience window lands: it keeps the player it shows.
import QtQuick
import QtQuick.Window

Window {
    property var playbackPlayer: null

    title: "Kolo Audience"
    width: 640
    height: 360
    color: "black"
    visible: operatorState.audienceVisible === true
}
