// Background of one list row: stripes, hover, selection, alert, drop target
// and a short flash when the row has just entered the list.
import QtQuick
import KoloQtQuick

Rectangle {
    id: row

    property int rowIndex: 0
    property bool selected: false
    property bool current: false
    property bool alert: false
    property bool dropTarget: false
    property bool showBorder: selected || current || rowHovered || alert || dropTarget
    property bool transparentOddRows: false
    property color evenColor: operatorState.surfaceColor
    property color oddColor: transparentOddRows ? "transparent" : operatorState.raisedColor
    property color selectedColor: operatorState.selectionColor
    property color hoverColor: Qt.lighter(operatorState.raisedColor, 1.08)
    property color alertColor: operatorState.selectionColor
    property color dropColor: operatorState.accentColor
    property color borderIdleColor: operatorState.borderColor
    property color borderActiveColor: operatorState.accentColor
    property color entranceColor: operatorState.accentColor
    readonly property bool rowHovered: rowHover.hovered || rowHoverMa.containsMouse
    readonly property color idleColor: rowIndex % 2 === 0 ? evenColor : oddColor
    readonly property color faceColor: dropTarget ? dropColor
        : selected || current ? selectedColor
        : alert ? alertColor
        : rowHovered ? hoverColor
        : idleColor

    function playEntrance() {
        if (!rowMotion.enabled)
            return
        entranceFill.opacity = 0.22
        entranceBorder.opacity = 0.95
        entranceFlash.restart()
    }

    radius: 5
    color: faceColor
    border.width: showBorder ? 1 : 0
    border.color: selected || current || rowHovered || dropTarget ? borderActiveColor : borderIdleColor

    Behavior on color {
        enabled: rowMotion.enabled
        ColorAnimation { duration: rowMotion.quickDuration; easing.type: Easing.OutCubic }
    }

    KoloMotion {
        id: rowMotion
    }

    Rectangle {
        id: entranceFill
        anchors.fill: parent
        radius: row.radius
        color: row.entranceColor
        opacity: 0
        visible: opacity > 0
    }

    Rectangle {
        id: entranceBorder
        anchors.fill: parent
        radius: row.radius
        color: "transparent"
        border.width: 2
        border.color: row.entranceColor
        opacity: 0
        visible: opacity > 0
    }

    ParallelAnimation {
        id: entranceFlash
        NumberAnimation {
            target: entranceFill
            property: "opacity"
            to: 0
            duration: rowMotion.slowDuration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: entranceBorder
            property: "opacity"
            to: 0
            duration: rowMotion.slowDuration
            easing.type: Easing.OutCubic
        }
    }

    HoverHandler {
        id: rowHover
    }

    // Reports hover only; clicks go through to the row's content.
    MouseArea {
        id: rowHoverMa
        anchors.fill: parent
        z: 1000
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }
}
