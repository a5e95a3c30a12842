// The card with the request page's QR code, in a corner of the stage or
// where the operator dropped it; the remote access object stores the place.
import QtQuick

Item {
    id: root

    required property var access
    required property bool performanceActive
    required property bool available
    property bool selected: false
    readonly property var place: access || ({})
    readonly property string url: place.url || ""

    signal selectedByPointer()

    objectName: "audienceQrOverlay"
    visible: available && url !== "" && place.qrMode > 0 && (place.qrMode === 2 || !performanceActive)
    onVisibleChanged: if (!visible) selected = false

    AudiencePlacedItem {
        id: card

        readonly property bool rightCorner: root.place.corner === 1 || root.place.corner === 3
        readonly property bool bottomCorner: root.place.corner >= 2
        readonly property int inset: 24

        objectName: "audienceQrCard"
        wantedX: root.place.customPosition ? root.place.positionX
                 : (rightCorner ? root.width - width - inset : inset)
        wantedY: root.place.customPosition ? root.place.positionY
                 : (bottomCorner ? root.height - height - inset : inset)
        width: Math.min((root.place.size || 0) + 24, Math.max(100, root.width - 2 * inset),
                        Math.max(100, root.height - 2 * inset))
        height: Math.min(root.height - 2 * inset, width + caption.implicitHeight + 16)
        selected: root.selected
        onSelectedChanged: root.selected = selected
        onSelectedByPointer: root.selectedByPointer()
        onPositionCommitted: function(x, y) { root.access.setPosition(Math.round(x), Math.round(y)) }

        Rectangle {
            anchors.fill: parent
            color: "white"
            radius: 8
        }

        Image {
            id: qr

            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: Math.min(card.width - 24, card.height - caption.implicitHeight - 28)
            height: width
            source: root.url !== "" ? "image://kolo-qr/" + encodeURIComponent(root.url) : ""
            sourceSize.width: 1024
            asynchronous: false
            fillMode: Image.PreserveAspectFit
            smooth: false
        }

        Text {
            id: caption

            anchors.top: qr.bottom
            anchors.topMargin: 4
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 12
            text: "Scan to request a song"
            color: "black"
            font.bold: true
            font.pixelSize: 17
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
