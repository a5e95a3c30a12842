// The rail of opened files: only the frame the main window lays out yet.
import QtQuick

Item {
    required property QtObject document
    required property QtObject batch
    property bool active: false
    property bool alwaysVisible: false
    property bool selectionMode: false
    property string selectionLabel: "Meta"
    property bool navigationAllowed: true

    signal batchRequested()

    implicitWidth: 208

    ListView {
        objectName: "fileList"
        anchors.fill: parent
        activeFocusOnTab: true
    }
}
