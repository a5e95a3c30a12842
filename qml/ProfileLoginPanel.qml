// Stand-in until the profile login gate lands: a cover over the window that
// takes the keyboard when brought forward.
import QtQuick

FocusScope {
    id: gate

    property var ownerWindow: null
    property int activations: 0

    signal accepted()

    function activateGate() {
        activations++
        if (ownerWindow) {
            ownerWindow.raise()
            ownerWindow.requestActivate()
        }
        gate.forceActiveFocus()
    }

    anchors.fill: parent
    z: 1000

    Rectangle {
        anchors.fill: parent
        color: operatorState.canvasColor
    }
}
