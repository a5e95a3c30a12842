// Splash shown while the operator state starts.
import QtQuick
import QtQuick.Window

Window {
    id: splash
    objectName: "startupSplash"
    flags: Qt.SplashScreen | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: 480
    height: 260
    visible: true
    color: "#1d1b26"

    property string appVersion: ""
    property string appReleaseDate: ""
    property string animationMode: ""
    property string stage: ""
    property real progress: 0
    readonly property int finishMilliseconds: animationMode === "off" ? 0 : 180

    function finishSplash() {
        fade.duration = Math.max(1, finishMilliseconds)
        fade.start()
    }

    Column {
        id: content
        anchors.centerIn: parent
        spacing: 10
        width: parent.width - 64

        Text {
            textFormat: Text.PlainText
            text: "Kolo Karaoke"
            color: "#ffffff"
            font.pixelSize: 30
        }
        Text {
            textFormat: Text.PlainText
            text: splash.appVersion + (splash.appReleaseDate ? "  ·  " + splash.appReleaseDate : "")
            color: "#b9b4c8"
        }
        Rectangle {
            width: parent.width
            height: 6
            radius: 3
            color: "#3a3648"
            Rectangle {
                width: parent.width * Math.max(0, Math.min(1, splash.progress))
                height: parent.height
                radius: 3
                color: "#d6406e"
            }
        }
        Text {
            textFormat: Text.PlainText
            text: splash.stage
            color: "#e8e4f2"
        }
    }

    NumberAnimation {
        id: fade
        target: content
        property: "opacity"
        to: 0
        onFinished: splash.close()
    }
}
