// The operator's branding picture; picked only once it has loaded, square
// until its aspect is known. Moves are stored as they are: the state rounds.
import QtQuick

AudiencePlacedItem {
    id: overlay

    readonly property bool imageReady: picture.status === Image.Ready

    objectName: "audienceImageOverlay"
    contentHeight: width * (picture.implicitWidth > 0 ? picture.implicitHeight / picture.implicitWidth : 1)
    pickable: imageReady
    onPositionCommitted: function(x, y) { operatorState.updateAudienceImageOverlay({ x: x, y: y }, true) }

    Image {
        id: picture

        objectName: "audienceOverlayPicture"
        anchors.fill: parent
        source: overlay.settings.url || ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        sourceSize.width: 2048
        sourceSize.height: 2048
    }
}
