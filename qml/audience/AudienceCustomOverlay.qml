// One branding layer over the stage: a block of plain text or a picture.
import QtQuick

AudiencePlacedItem {
    id: overlay

    readonly property string identity: settings.id || ""
    readonly property string layerType: settings.type || ""

    objectName: "audienceCustomOverlay"
    contentHeight: layerType === "image"
        ? width * (picture.implicitWidth > 0 ? picture.implicitHeight / picture.implicitWidth : 1)
        : message.implicitHeight + 24
    onIdentityChanged: selected = false
    onPositionCommitted: function(x, y) {
        operatorState.updateAudienceOverlayField(identity, { x: Math.round(x), y: Math.round(y) })
    }

    Image {
        id: picture

        anchors.fill: parent
        visible: overlay.layerType === "image"
        source: visible ? (overlay.settings.url || "") : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        sourceSize.width: 2048
        sourceSize.height: 2048
    }

    // Layer text is typed by the operator and may come from a shared file.
    Text {
        id: message

        objectName: "audienceCustomOverlayText"
        anchors.centerIn: parent
        width: parent.width - 24
        visible: overlay.layerType === "text"
        text: overlay.settings.text || ""
        textFormat: Text.PlainText
        color: overlay.settings.color || "white"
        font.pixelSize: Math.max(1, overlay.settings.fontSize || 0)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
}
