// Stand-in until the help window lands.
import QtQuick
import QtQuick.Window

Window {
    property int chapterIndex: 0
    property int sectionIndex: -1

    function showTopic(chapter, section) {
        chapterIndex = Math.max(0, chapter)
        sectionIndex = section === undefined ? -1 : section
    }

    title: "Kolo Help"
    width: 640
    height: 480
    color: operatorState.canvasColor
}
