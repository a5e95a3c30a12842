// Files dragged from outside onto a deck: only URL drags are taken, so the
// playlist rows' own drags reach the row targets below.
import QtQuick

DropArea {
    id: dropArea

    required property bool deckA
    property Item panel: null

    anchors.fill: parent
    z: 20
    keys: ["text/uri-list"]
    onDropped: function(drop) {
        if (!drop.hasUrls || !panel)
            return
        drop.accept(Qt.CopyAction)
        panel.acceptDroppedUrls(drop.urls, deckA)
    }

    Rectangle {
        objectName: "deckDropHighlight"
        anchors.fill: parent
        visible: dropArea.containsDrag
        color: "#224A90E8"
        border.width: 2
        border.color: operatorState.accentColor
        radius: 7
    }
}
