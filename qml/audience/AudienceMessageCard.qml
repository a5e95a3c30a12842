// One of the operator's message cards between songs; dragged with snapping
// to the edges and guides, every drop stored.
import QtQuick
import KoloQtQuick

Rectangle {
    id: card

    required property string modelData
    required property int index
    required property Item stage
    readonly property real storedX: (operatorState.audienceTextFieldXPositions || [])[index] || 0
    readonly property real storedY: (operatorState.audienceTextFieldYPositions || [])[index] || 0
    readonly property real size: (operatorState.audienceTextFieldFontSizes || [])[index] || 24
    readonly property bool held: stage.activeMessageDragIndex === index
    readonly property bool picked: stage.selectedMessageIndex === index
    readonly property real boundedX: Math.max(0, Math.min(storedX, stage.width - width))
    readonly property real boundedY: Math.max(0, Math.min(storedY, stage.height - height))

    objectName: "audienceMessageCard"
    x: boundedX
    y: boundedY
    z: 10 + index
    width: AudienceMessageRules.cardWidth(modelData, size, stage.width)
    height: idleText.implicitHeight + (index === 0 ? 32 : 20)
    radius: 8
    color: (operatorState.audienceTextBackgroundColors || [])[index] || "black"
    opacity: held ? 0.96 : 0.88
    border.color: picked ? (operatorState.accentColor || "white")
                         : ((operatorState.audienceTextBorderColors || [])[index] || "transparent")
    border.width: held || picked ? 3 : 2

    onBoundedXChanged: if (!dragArea.drag.active && x !== boundedX) x = boundedX
    onBoundedYChanged: if (!dragArea.drag.active && y !== boundedY) y = boundedY

    function snapInPlace() {
        x = AudienceMessageRules.snappedTopLeft(x, width, stage.width)
        y = AudienceMessageRules.snappedTopLeft(y, height, stage.height)
    }

    // Messages are typed by the operator or come from saved sessions: never markup.
    Text {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: 2
        anchors.verticalCenterOffset: 3
        width: card.width - 32
        text: card.modelData
        textFormat: Text.PlainText
        color: "#000000"
        opacity: operatorState.audienceTextShadowStrength || 0
        font.pixelSize: card.size
        font.bold: card.index === 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    Text {
        id: idleText

        objectName: "audienceMessageText"
        anchors.centerIn: parent
        width: card.width - 32
        text: card.modelData
        textFormat: Text.PlainText
        color: (operatorState.audienceTextColors || [])[card.index] || "white"
        font.pixelSize: card.size
        font.bold: card.index === 0
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    MouseArea {
        id: dragArea

        objectName: "audienceDragArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        preventStealing: true
        cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        drag.target: card
        drag.axis: Drag.XAndYAxis
        drag.minimumX: 0
        drag.maximumX: Math.max(0, card.stage.width - card.width)
        drag.minimumY: 0
        drag.maximumY: Math.max(0, card.stage.height - card.height)
        onPressed: card.stage.pickMessage(card.index)
        onPositionChanged: {
            if (!drag.active)
                return
            card.snapInPlace()
            operatorState.setAudienceTextFieldPosition(card.index, Math.round(card.x), Math.round(card.y), false)
        }
        onReleased: {
            card.snapInPlace()
            operatorState.setAudienceTextFieldPosition(card.index, Math.round(card.x), Math.round(card.y), true)
            card.stage.activeMessageDragIndex = -1
        }
        onCanceled: card.stage.activeMessageDragIndex = -1
    }
}
