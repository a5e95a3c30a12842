// Stand-in until the theme editor lands.
import QtQuick

Item {
    property bool fullscreen: false

    signal closeRequested()
    signal fullscreenRequested()
}
