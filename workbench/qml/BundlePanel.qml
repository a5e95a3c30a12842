// The multitrack bundle panel: only the frame the main window lays out yet.
import QtQuick

Item {
    required property QtObject session
    property var editActions: ({})
    readonly property bool modalOpen: false
    readonly property bool contextOpen: false

    signal saveRequested()
    signal exportRequested()
}
