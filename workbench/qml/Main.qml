// The workbench window. Only its frame exists yet: the properties start-up
// hands over and the hooks the shell services use.
import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: root

    required property QtObject vaultAccess
    required property QtObject renamer
    required property QtObject batch
    required property QtObject document
    required property QtObject audioEditor
    required property QtObject bundle
    required property var shortcutLabels
    property bool smokeMode: false
    property string fixedFont: "Monospace"

    readonly property bool navigationAllowed: !document.busy && !bundle.busy
    property int workspaceIndex: 0
    property bool timelinePanHeld: false

    function requestPaths(urls, append) {
        document.requestFiles(urls, append)
    }

    visible: true
    title: document.loaded ? document.fileName + " - Kolo Sonmill" : "Kolo Sonmill"
    width: Math.min(1120, Screen.desktopAvailableWidth)
    height: Math.min(860, Screen.desktopAvailableHeight)
    minimumWidth: 800
    minimumHeight: 640

    Label {
        anchors.centerIn: parent
        text: root.document.status
        textFormat: Text.PlainText
    }
}
