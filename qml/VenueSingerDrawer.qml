// Stand-in until the venue singer drawer lands.
import QtQuick

Item {
    property bool open: false
    property real leadingOffset: 0

    signal closeRequested()
    signal addSingerRequested(string name)
    signal manageRequested()

    x: leadingOffset
    width: open ? 320 : 0
    clip: true

    Behavior on width {
        NumberAnimation { duration: 160 }
    }
}
