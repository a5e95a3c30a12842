// A small floating window that finds help topics as the operator types;
// choosing one asks the main window to open the guide there.
import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import KoloQtQuick

OperatorDialogWindow {
    id: searchWindow

    property int highlightedIndex: 0
    readonly property var results: KoloHelpLibrary.search(searchField.text, 12)

    signal resultActivated(int chapterIndex, int sectionIndex)

    function focusField() {
        searchField.forceActiveFocus()
        searchField.selectAll()
    }

    function openWithQuery(query) {
        searchField.text = query ? query : ""
        highlightedIndex = 0
        setVisible(true)
        Qt.callLater(function() {
            searchWindow.raise()
            searchWindow.requestActivate()
            searchWindow.focusField()
        })
    }

    function clampHighlight() {
        highlightedIndex = Math.max(0, Math.min(highlightedIndex, Math.max(0, results.length - 1)))
    }

    function activateHighlighted() {
        if (results.length === 0)
            return
        const entry = results[Math.max(0, Math.min(highlightedIndex, results.length - 1))]
        resultActivated(entry.chapterIndex, entry.sectionIndex)
        setVisible(false)
    }

    // As the help window does: a see-through row is read against the list's surface.
    function rowTextColor(face) {
        return operatorState.surfaceTextColor(face.a > 0 ? face : operatorState.sunkenSurfaceColor)
    }

    title: "Search Help"
    width: Math.min(620, Screen.desktopAvailableWidth - 80)
    height: Math.min(520, Screen.desktopAvailableHeight - 80)
    minimumWidth: 440
    minimumHeight: 360
    preferredWidthRatio: 0.44
    preferredHeightRatio: 0.54
    preserveInitialSize: true

    onResultsChanged: clampHighlight()
    // Shown and hidden through the slot: an assignment would cut the host's
    // binding of visible.
    onDismissRequested: setVisible(false)
    onVisibleChanged: {
        if (!visible)
            return
        highlightedIndex = 0
        Qt.callLater(focusField)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: searchWindow.dialogMargin
        spacing: 10

        DialogHeader {
            title: "Search Help"
            Layout.fillWidth: true
            onCloseRequested: searchWindow.setVisible(false)
        }

        OperatorTextField {
            id: searchField
            objectName: "helpSearchField"
            Layout.fillWidth: true
            placeholderText: "Search topics, features, shortcuts, tags..."
            helpText: "Search Help. Use Up/Down to select a result and Enter to open it."
            selectByMouse: true
            activeFocusOnTab: true
            onTextChanged: searchWindow.highlightedIndex = 0

            Keys.onPressed: function(event) {
                switch (event.key) {
                case Qt.Key_Down:
                    searchWindow.highlightedIndex = Math.min(searchWindow.results.length - 1,
                                                             searchWindow.highlightedIndex + 1)
                    break
                case Qt.Key_Up:
                    searchWindow.highlightedIndex = Math.max(0, searchWindow.highlightedIndex - 1)
                    break
                case Qt.Key_Return:
                case Qt.Key_Enter:
                    searchWindow.activateHighlighted()
                    break
                case Qt.Key_Escape:
                    searchWindow.setVisible(false)
                    break
                default:
                    return
                }
                event.accepted = true
            }
        }

        ThemeText {
            Layout.fillWidth: true
            text: searchField.text.trim() !== ""
                  ? searchWindow.results.length + (searchWindow.results.length === 1 ? " result" : " results")
                  : "Featured help topics"
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            elide: Text.ElideNone
        }

        OperatorSurface {
            Layout.fillWidth: true
            Layout.fillHeight: true
            tone: "sunken"
            cornerRadius: 8
            drawTrim: true

            ListView {
                id: resultList
                anchors.fill: parent
                anchors.margins: 8
                clip: true
                spacing: 5
                model: searchWindow.results
                currentIndex: searchWindow.highlightedIndex
                boundsBehavior: Flickable.StopAtBounds

                delegate: HoverRow {
                    id: resultRow

                    required property int index
                    required property var modelData
                    readonly property color textColor: searchWindow.rowTextColor(color)

                    rowIndex: index
                    width: ListView.view.width
                    height: Math.max(78, resultTitle.implicitHeight + resultBody.implicitHeight + 28)
                    selected: index === searchWindow.highlightedIndex
                    current: selected
                    transparentOddRows: true
                    evenColor: "transparent"

                    ColumnLayout {
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 3

                        ThemeText {
                            id: resultTitle
                            Layout.fillWidth: true
                            text: resultRow.modelData.breadcrumb
                            color: resultRow.textColor
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(15, "small")
                            font.bold: true
                            elide: Text.ElideNone
                        }

                        ThemeText {
                            id: resultBody
                            Layout.fillWidth: true
                            text: resultRow.modelData.body
                            color: resultRow.textColor
                            opacity: 0.82
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                            wrapMode: Text.Wrap
                            elide: Text.ElideNone
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            searchWindow.highlightedIndex = resultRow.index
                            searchWindow.activateHighlighted()
                        }
                    }
                }
            }

            // Centred on the list itself: the list's content is empty then.
            ThemeText {
                anchors.centerIn: resultList
                width: resultList.width - 28
                text: "No help topics match that search."
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(14, "small")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                visible: resultList.count === 0
            }
        }
    }
}
