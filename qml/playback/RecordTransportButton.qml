// The round record button: idle, armed ("ARM") or recording ("REC" with a
// breathing halo while the song is hot). It only asks the recorder; its
// looks follow the recorder's armed state.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

Button {
    id: recordButton

    property bool playbackHot: false
    readonly property bool armed: operatorState.recording ? operatorState.recording.armed === true : false
    readonly property bool activeRecording: armed && playbackHot
    readonly property color faceColor: activeRecording ? operatorState.playbackHotColor
                                       : armed ? operatorState.playbackGoColor : "#8f1f1f"
    readonly property color readableTextColor: activeRecording ? "#FFFFFF" : operatorState.surfaceTextColor(faceColor)
    readonly property string toolTipText: activeRecording ? "Stop recording"
                                          : armed ? "Recording armed for karaoke" : "Arm recording"

    hoverEnabled: true
    padding: 0
    text: activeRecording ? "REC" : armed ? "ARM" : "\u25CF"
    Accessible.name: activeRecording ? "Recording active" : armed ? "Recording armed" : "Arm recording"
    ToolTip.delay: 700
    ToolTip.text: toolTipText
    ToolTip.visible: hovered

    onClicked: {
        if (armed)
            operatorState.recording.stop()
        else
            operatorState.recording.start()
    }

    contentItem: ThemeText {
        text: recordButton.text
        color: recordButton.readableTextColor
        font.family: KoloThemeLibrary.bodyFont
        font.bold: true
        font.pixelSize: recordButton.text === "\u25CF" ? Math.max(18, 0.42 * recordButton.height)
                                                       : Math.max(10, Math.min(17, 0.28 * recordButton.height))
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        id: recordChrome

        radius: Math.min(width, height) / 2
        color: Qt.darker(recordButton.faceColor, recordButton.down ? 1.22 : 1)
        border.width: 2
        border.color: recordButton.activeRecording ? Qt.lighter(operatorState.playbackHotColor, 1.25)
                                                   : Qt.darker(recordButton.faceColor, 1.35)

        Rectangle {
            id: pulseHalo

            objectName: "pulseHalo"
            anchors.centerIn: parent
            width: parent.width
            height: parent.height
            radius: Math.min(width, height) / 2
            color: "transparent"
            border.width: 3
            border.color: Qt.lighter(operatorState.playbackHotColor, 1.35)
            opacity: 0.28
            scale: 1
            visible: recordButton.activeRecording

            SequentialAnimation {
                running: recordButton.activeRecording
                loops: Animation.Infinite
                ParallelAnimation {
                    NumberAnimation { target: pulseHalo; property: "scale"; from: 0.96; to: 1.22; duration: 1450; easing.type: Easing.InOutSine }
                    NumberAnimation { target: pulseHalo; property: "opacity"; from: 0.34; to: 0.02; duration: 1450; easing.type: Easing.InOutSine }
                }
                ParallelAnimation {
                    NumberAnimation { target: pulseHalo; property: "scale"; from: 1.22; to: 0.96; duration: 1450; easing.type: Easing.InOutSine }
                    NumberAnimation { target: pulseHalo; property: "opacity"; from: 0.02; to: 0.34; duration: 1450; easing.type: Easing.InOutSine }
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: Math.max(3, 0.11 * recordChrome.width)
            radius: Math.min(width, height) / 2
            color: "transparent"
            border.width: 1
            border.color: "#55FFFFFF"
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Math.max(6, 0.16 * recordChrome.width)
            height: Math.max(7, 0.22 * recordChrome.height)
            radius: height / 2
            color: "#44FFFFFF"
        }
    }
}
