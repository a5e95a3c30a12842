// The song actions menu, always centred in the window. Closing it keeps the
// chosen row, so the action that closed it still sees that row.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: menu
    objectName: "libraryRowContextMenu"

    property var window: null
    readonly property string singerName: singerNameField.text
    readonly property bool rowChosen: window.contextResultIndex >= 0
    readonly property bool singerChosen: rowChosen && operatorState.selectedSingerIndex >= 0

    function clearSingerName() { singerNameField.text = "" }
    function focusSingerName() { singerNameField.forceActiveFocus() }
    function close() { return window.closeResultMenu() }

    visible: window.resultContextVisible
    focus: window.resultContextVisible
    width: parent ? Math.min(360, Math.max(260, parent.width - 48)) : 360
    height: menuColumn.implicitHeight + 16
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    radius: 8
    color: operatorState.raisedColor
    border.width: 1
    border.color: operatorState.accentColor

    onVisibleChanged: if (visible) forceActiveFocus()
    Keys.onEscapePressed: function(event) {
        event.accepted = true
        menu.close()
    }

    ColumnLayout {
        id: menuColumn
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 8
        spacing: 4

        ThemeText {
            objectName: "libraryRowContextTitle"
            text: menu.window.contextResultTitle !== "" ? menu.window.contextResultTitle : "Song actions"
            color: operatorState.textSecondaryColor
            font.bold: true
            font.pixelSize: Math.max(12, operatorState.applicationFontSize)
            verticalAlignment: Text.AlignVCenter
            Layout.fillWidth: true
            Layout.preferredHeight: 30
        }
        Rectangle { color: operatorState.borderColor; Layout.fillWidth: true; Layout.preferredHeight: 1 }
        OperatorTextField {
            id: singerNameField
            objectName: "libraryNewSingerName"
            placeholderText: "New singer"
            helpText: "Enter a singer name to add this song to their queue."
            selectByMouse: true
            Layout.fillWidth: true
            Keys.onReturnPressed: menu.window.queueForNewSinger()
            Keys.onEnterPressed: menu.window.queueForNewSinger()
        }
        OperatorButton {
            objectName: "libraryAddSingerAndQueue"
            text: "Add singer & queue"
            contextMenuItem: true
            enabled: singerNameField.text.trim() !== "" && menu.rowChosen
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            onClicked: menu.window.queueForNewSinger()
        }
        Rectangle { color: operatorState.borderColor; Layout.fillWidth: true; Layout.preferredHeight: 1 }
        OperatorButton {
            objectName: "libraryQueueResult"
            text: "Queue"
            helpText: "Add this song to the selected singer queue."
            contextMenuItem: true
            enabled: menu.singerChosen
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            onClicked: {
                menu.close()
                menu.window.queueContextResult(menu.window.contextResultIndex)
            }
        }
        OperatorButton {
            objectName: "libraryPlayResult"
            text: "Play"
            helpText: "Queue and start this song now."
            contextMenuItem: true
            enabled: menu.singerChosen
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            onClicked: {
                menu.close()
                menu.window.library.playResultNow(menu.window.contextResultIndex, operatorState.selectedSingerIndex)
            }
        }
        OperatorButton {
            objectName: "libraryRevealResult"
            text: "Show File Location"
            contextMenuItem: true
            enabled: menu.rowChosen
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            onClicked: {
                menu.close()
                menu.window.library.revealResult(menu.window.contextResultIndex)
            }
        }
        OperatorButton {
            objectName: "libraryCopyResultPath"
            text: "Copy Path"
            contextMenuItem: true
            enabled: menu.rowChosen
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            onClicked: {
                menu.close()
                menu.window.library.copyResultPath(menu.window.contextResultIndex)
            }
        }
    }
}
