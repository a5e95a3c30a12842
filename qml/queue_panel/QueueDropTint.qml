// The tint and insertion bar of a queue drop target under a drag.
import QtQuick

Item {
    property bool barOnTop: true

    z: 10
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: operatorState.accentColor
        Rectangle {
            anchors.fill: parent
            color: operatorState.accentColor
            opacity: 0.14
        }
    }
    Rectangle {
        objectName: "queueInsertionBar"
        x: 3
        width: parent.width - 6
        height: 5
        radius: 2.5
        y: (parent.barOnTop ? 0 : parent.height) - height / 2
        color: operatorState.accentColor
        border.width: 1
        border.color: operatorState.surfaceColor
    }
}
