// Search field of the library window: typing searches once the operator
// pauses; Return, Enter and the clear button search at once.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

RowLayout {
    id: searchRow

    property var window: null
    readonly property alias field: librarySearch
    readonly property alias delay: searchDelay

    function restartDelay() { searchDelay.restart() }

    spacing: 8

    Timer {
        id: searchDelay
        interval: searchRow.window.library.searchDebounceMilliseconds
        repeat: false
        onTriggered: searchRow.window.library.searchPage(librarySearch.text, true)
    }

    OperatorTextField {
        id: librarySearch
        objectName: "librarySearchField"

        function searchNow() {
            searchDelay.stop()
            searchRow.window.library.searchPage(text, true)
        }

        Layout.fillWidth: true
        Layout.minimumWidth: 180
        Layout.preferredHeight: 40
        rightPadding: 42
        placeholderText: "Search songs, artists, providers, or filenames..."
        selectByMouse: true
        Accessible.name: "Library search"
        onTextChanged: searchDelay.restart()
        Keys.onReturnPressed: searchNow()
        Keys.onEnterPressed: searchNow()

        OperatorButton {
            objectName: "librarySearchClear"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: Math.max(30, implicitHeight)
            text: "\u00D7"
            helpText: "Clear library search"
            visible: librarySearch.text !== ""
            onClicked: {
                librarySearch.text = ""
                librarySearch.searchNow()
                librarySearch.forceActiveFocus()
            }
        }
    }
}
