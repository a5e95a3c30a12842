// The status line with write and save: only the frame the Meta tab holds yet.
import QtQuick

Item {
    required property QtObject document
    property var saveAction: null
}
