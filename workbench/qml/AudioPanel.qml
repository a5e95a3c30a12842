// The waveform editing panel: only the frame the main window lays out yet.
import QtQuick

Item {
    required property QtObject editor
    required property QtObject document
    property var editActions: ({})
    property bool autoPrepare: true
    readonly property bool modalOpen: false
    readonly property bool contextOpen: false

    signal exportRequested()
}
