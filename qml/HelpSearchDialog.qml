// Stand-in until the help search window lands.
import QtQuick
import QtQuick.Window

Window {
    id: helpSearch

    property string query: ""

    signal resultActivated(int chapterIndex, int sectionIndex)

    function openWithQuery(text) {
        query = text || ""
        show()
        Qt.callLater(helpSearch.requestActivate)
    }

    title: "Search Help"
    width: 480
    height: 360
    color: operatorState.canvasColor
}
