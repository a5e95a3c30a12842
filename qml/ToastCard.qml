// The operator's toast line as a card: fades in on every new toast, stays
// for the display time, fades out. Every instance shows the same toast.
import QtQuick
import KoloQtQuick

Item {
    id: toast

    property string message: operatorState.toastMessage
    property int serial: operatorState.toastSerial
    property int displayMilliseconds: toastMotion.toastDisplayMilliseconds
    readonly property int cardWidth: Math.trunc(Math.min(520, Math.max(280, parent ? parent.width - 48 : 520)))

    // Text and serial share one notification, and which binding hears it
    // first is not ours to choose: judge the state's own text.
    function showToast() {
        if (operatorState.toastMessage === "")
            return
        opacity = 1
        hideTimer.restart()
    }

    width: cardWidth
    height: toastBody.implicitHeight
    opacity: 0
    visible: opacity > 0

    onSerialChanged: showToast()

    KoloMotion {
        id: toastMotion
    }

    Behavior on opacity {
        enabled: toastMotion.enabled
        NumberAnimation { duration: toastMotion.fadeDuration; easing.type: Easing.OutCubic }
    }

    Timer {
        id: hideTimer
        interval: toast.displayMilliseconds
        repeat: false
        onTriggered: toast.opacity = 0
    }

    Rectangle {
        id: toastBody
        width: toast.cardWidth
        implicitHeight: Math.max(68, toastText.implicitHeight + 28)
        radius: 8
        color: operatorState.surfaceColor
        border.width: 1
        border.color: operatorState.borderColor

        Rectangle {
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: 4
            radius: 2
            color: operatorState.accentColor
        }

        ThemeText {
            id: toastText
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 18
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: toast.message
            color: operatorState.textPrimaryColor
            font.bold: true
            font.pixelSize: Math.max(14, operatorState.applicationFontSize + 1)
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
    }
}
