// The karaoke provider code field: only the frame the Tags page holds yet.
import QtQuick

Item {
    required property QtObject document
    readonly property bool modalOpen: false

    function openHelp(choosing) {
    }
}
