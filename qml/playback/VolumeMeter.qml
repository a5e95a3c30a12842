// A vertical level meter on a 60 dB scale that doubles as a volume fader.
// It changes no volume itself: it reports the wanted value and its user
// feeds the stored one back into volume.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: meter

    property real volume: 1.0
    property real outputGain: volume
    property real visualGain: 1.0
    property real signalPeak: 0.0
    property bool active: false
    property string accessibleLabel: "Volume"
    property string helpText: ""
    readonly property string effectiveHelpText: helpText !== "" ? helpText
        : "Drag to set " + accessibleLabel.charAt(0).toLowerCase() + accessibleLabel.slice(1) + "."
    readonly property real peakLevel: active ? Math.max(0, Math.min(1, signalPeak * outputGain * visualGain)) : 0
    readonly property real displayedLevel: peakLevel > 0.001
        ? Math.max(0, Math.min(1, (20 * Math.log10(peakLevel) + 60) / 60)) : 0
    readonly property color tickColor: operatorState.contrastColor("#3d4654", color, 3.05)
    readonly property color handleColor: operatorState.contrastColor(operatorState.raisedColor, color, 2.8)
    readonly property color handleBorderColor: operatorState.contrastColor(operatorState.accentColor, handleColor, 2.6)
    readonly property color handleGripColor: operatorState.contrastColor(operatorState.textSecondaryColor,
                                                                         handleColor, 2.4)

    signal volumeMoved(real value)
    signal volumeInteractionStarted()
    signal volumeInteractionFinished()

    function volumeAt(y) {
        const h = input.height
        return h > 0 ? 1 - Math.max(0, Math.min(h, y)) / h : 0
    }

    function finishInteraction() {
        volumeInteractionFinished()
        operatorState.flushControlSettings()
    }

    Layout.preferredWidth: 36
    Layout.fillHeight: true
    radius: 6
    color: operatorState.sunkenSurfaceColor
    border.width: 0
    clip: true
    Accessible.name: accessibleLabel + " " + Math.round(volume * 100) + " percent"
    ToolTip.delay: 700
    ToolTip.text: effectiveHelpText
    ToolTip.visible: meterHover.hovered

    HoverHandler {
        id: meterHover
    }

    Rectangle {
        objectName: "liveLevelBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 5
        height: Math.max(0, meter.height - 10) * meter.displayedLevel
        radius: 3
        color: meter.displayedLevel > 0.9 ? "#e5484d" : meter.displayedLevel > 0.72 ? "#e8b339"
                                                                                    : operatorState.accentColor
        opacity: 0.9
    }

    Repeater {
        model: 7
        Rectangle {
            required property int index
            x: 5
            y: 5 + index * Math.max(1, (meter.height - 10) / 7)
            width: meter.width - 10
            height: 1
            color: meter.tickColor
        }
    }

    Rectangle {
        objectName: "volumeHandle"
        x: -2
        width: meter.width + 4
        height: 22
        radius: 5
        y: Math.max(4, Math.min(meter.height - 22 - 4, (1 - meter.volume) * (meter.height - 22)))
        color: meter.handleColor
        border.width: 2
        border.color: meter.handleBorderColor

        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 10
            height: 3
            radius: 1
            color: meter.handleGripColor
            opacity: 0.85
        }
    }

    MouseArea {
        id: input

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        preventStealing: true
        onPressed: function(mouse) {
            meter.volumeInteractionStarted()
            meter.volumeMoved(meter.volumeAt(mouse.y))
        }
        onPositionChanged: function(mouse) {
            if (pressed)
                meter.volumeMoved(meter.volumeAt(mouse.y))
        }
        onReleased: meter.finishInteraction()
        onCanceled: meter.finishInteraction()
    }
}
