// Stand-in until the venues window lands.
import QtQuick
import QtQuick.Window

Window {
    id: venues

    function showVenues() {
        show()
        Qt.callLater(venues.requestActivate)
    }

    title: "Venues"
    width: 480
    height: 360
    color: operatorState.canvasColor
}
