// Shown while the program starts. It runs in an engine of its own without
// context properties: the start-up writes its root properties by name, calls
// finishSplash() and then waits finishMilliseconds for it to fade and hide.
import QtQuick
import QtQuick.Window
import KoloQtQuick

Window {
    id: splash

    property string stage: "Preparing Kolo"
    property real progress: 0.2
    property string appVersion: ""
    property string appReleaseDate: ""
    property string animationMode: "subtle"
    readonly property bool animationEnabled: animationMode !== "off"
    readonly property int holdMilliseconds: animationEnabled ? animationDuration(420, 650, 900, 1250) : 80
    readonly property int fadeMilliseconds: animationEnabled ? animationDuration(160, 230, 320, 460) : 0
    readonly property int finishMilliseconds: holdMilliseconds + fadeMilliseconds + 40

    function animationDuration(quick, subtle, standard, longer) {
        switch (animationMode) {
        case "quick": return quick
        case "standard": return standard
        case "long": return longer
        default: return subtle
        }
    }

    function finishSplash() {
        finishTimer.restart()
    }

    width: 520
    height: 260
    color: "transparent"
    opacity: 1.0
    visible: true
    flags: Qt.SplashScreen | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint

    Component.onCompleted: {
        if (!screen)
            return
        x = screen.virtualX + Math.round((screen.width - width) / 2)
        y = screen.virtualY + Math.round((screen.height - height) / 2)
    }

    Behavior on opacity {
        enabled: splash.animationEnabled
        NumberAnimation { duration: splash.fadeMilliseconds; easing.type: Easing.OutCubic }
    }

    Timer {
        id: finishTimer
        repeat: false
        interval: splash.holdMilliseconds
        onTriggered: {
            splash.opacity = 0
            hideTimer.restart()
        }
    }

    Timer {
        id: hideTimer
        repeat: false
        interval: Math.max(1, splash.fadeMilliseconds + 20)
        onTriggered: splash.visible = false
    }

    KoloIdentityPanel {
        anchors.fill: parent
        showProgress: true
        stage: splash.stage
        progress: splash.progress
        appVersion: splash.appVersion
        appReleaseDate: splash.appReleaseDate
    }
}
