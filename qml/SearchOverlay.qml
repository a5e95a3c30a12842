// The keyboard-first song search: type, move and extend the selection with
// the arrows, Return queues it for the chosen singer, Esc clears then closes.
// The search and queueing are the library's; only the selection lives here.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys

Item {
    id: overlay

    component SearchFilterPill: Button {
        id: pill

        property string label: ""
        property string helpText: "Change search filter: " + label

        signal rotated()

        text: label
        implicitHeight: 30
        leftPadding: 13
        rightPadding: 13
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
        font.family: KoloThemeLibrary.bodyFont
        Accessible.name: helpText
        ToolTip.delay: 700
        ToolTip.text: helpText
        ToolTip.visible: hovered
        onClicked: rotated()

        contentItem: ThemeText {
            text: pill.text
            font: pill.font
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideNone
            wrapMode: Text.NoWrap
            color: operatorState.surfaceTextColor(pill.pressed ? operatorState.selectionColor
                                                              : operatorState.raisedColor)
        }
        background: Rectangle {
            radius: height / 2
            color: pill.pressed ? operatorState.selectionColor
                                : pill.hovered ? Qt.lighter(operatorState.raisedColor, 1.08) : operatorState.raisedColor
            border.color: pill.activeFocus || pill.hovered ? operatorState.accentColor : operatorState.borderColor
            border.width: pill.activeFocus ? 2 : 1
        }
    }

    readonly property var library: operatorState.library
    readonly property var results: library.searchResults || []
    property bool filtersExpanded: false
    readonly property int activeFilterCount: (library.providerFilter ? 1 : 0)
        + (library.fieldFilter !== "All" ? 1 : 0)
        + (library.wordFilter !== "All Words" ? 1 : 0)
        + (library.recentFilter !== "Recently Show" ? 1 : 0)
        + (library.venueFilter !== "All Venues" ? 1 : 0)
    property int currentIndex: -1
    property int selectionAnchor: -1
    property var selectedIndexes: []
    readonly property var selectedIndexMap: makeIndexMap(selectedIndexes)

    signal dismissed()

    function makeIndexMap(indexes) {
        const map = {}
        for (let i = 0; i < indexes.length; ++i)
            map[indexes[i]] = true
        return map
    }

    function clearSelection() {
        currentIndex = -1
        selectionAnchor = -1
        selectedIndexes = []
    }

    function publishSearch(query) {
        library.search(query)
        currentIndex = results.length > 0 ? 0 : -1
        selectionAnchor = currentIndex
        selectedIndexes = currentIndex >= 0 ? [currentIndex] : []
    }

    function openWithText(initialText) {
        filtersExpanded = false
        visible = true
        searchField.text = initialText ? initialText : ""
        searchDelay.stop()
        publishSearch(searchField.text)
        searchField.forceActiveFocus()
        searchField.cursorPosition = searchField.text.length
    }

    function closeOverlay() {
        visible = false
        searchField.text = ""
        searchDelay.stop()
        publishSearch("")
        clearSelection()
        dismissed()
    }

    function clearOrClose() {
        if (searchField.text === "") {
            closeOverlay()
            return
        }
        searchField.text = ""
        searchDelay.stop()
        publishSearch("")
    }

    function moveSelection(delta, extendSelection) {
        const count = results.length
        if (count <= 0)
            return
        const next = Math.max(0, Math.min(count - 1, Math.max(0, currentIndex) + delta))
        moveSelectionTo(next, extendSelection)
    }

    function moveSelectionTo(next, extendSelection) {
        if (results.length <= 0)
            return
        currentIndex = next
        if (!extendSelection || selectionAnchor < 0) {
            selectionAnchor = next
            selectedIndexes = [next]
        } else {
            selectedIndexes = AccessibleListKeys.range(selectionAnchor, next)
        }
        searchList.positionViewAtIndex(next, ListView.Contain)
    }

    function queueSelection() {
        if (selectedIndexes.length === 0 || operatorState.selectedSingerIndex < 0)
            return
        library.queueSearchResults(selectedIndexes, operatorState.selectedSingerIndex)
        closeOverlay()
    }

    function deleteCharacter() {
        const cursor = searchField.cursorPosition
        if (searchField.text === "" || cursor <= 0)
            return
        searchField.text = searchField.text.slice(0, cursor - 1) + searchField.text.slice(cursor)
        searchField.cursorPosition = cursor - 1
    }

    // Re-read on every hotkey or alias change; an unassigned action binds nothing.
    function keysFor(actionId) {
        void operatorState.hotkeyRows
        void operatorState.actionKeyAliasCount
        return (operatorState.shortcutSequences(operatorState.hotkeySequence(actionId)) || [])
            .filter(function(sequence) { return sequence !== "" })
    }

    // The list's key handler assigns its current index and so cuts a binding:
    // the overlay's row is pushed into the list explicitly instead.
    function syncListIndex() {
        if (searchList.currentIndex !== currentIndex)
            searchList.currentIndex = currentIndex
    }

    onCurrentIndexChanged: syncListIndex()

    visible: false
    z: 200

    Rectangle {
        anchors.fill: parent
        color: "#B3000000"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: overlay.closeOverlay()
    }

    Rectangle {
        id: panel
        objectName: "songSearchPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 72
        width: Math.min(overlay.width - 64, 860)
        height: Math.min(overlay.height - 128, 560)
        radius: 8
        color: operatorState.surfaceColor
        border.color: operatorState.accentColor
        border.width: 2

        MouseArea {
            anchors.fill: parent
            onClicked: function(mouse) { mouse.accepted = true }
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 10

            RowLayout {
                Layout.fillWidth: true

                OperatorTextField {
                    id: searchField
                    objectName: "quickSongSearchField"
                    Layout.fillWidth: true
                    placeholderText: "Search " + overlay.library.songCount + " songs"
                    helpText: "Search songs by title, artist, provider, or filename."
                    selectByMouse: true
                    onTextChanged: searchDelay.restart()
                }

                Timer {
                    id: searchDelay
                    interval: overlay.library.searchDebounceMilliseconds
                    repeat: false
                    onTriggered: overlay.publishSearch(searchField.text)
                }

                OperatorComboBox {
                    id: singerChoice
                    objectName: "songSearchSingerChoice"
                    Layout.preferredWidth: 230
                    helpText: "Choose which singer receives queued search results."
                    model: operatorState.singers
                    currentIndex: operatorState.selectedSingerIndex
                    onActivated: operatorState.selectedSingerIndex = currentIndex
                }

                OperatorButton {
                    objectName: "songSearchFiltersToggle"
                    checkable: true
                    checked: overlay.filtersExpanded
                    text: (overlay.filtersExpanded ? "▾ Filters" : "▸ Filters")
                          + (overlay.activeFilterCount > 0 ? " (" + overlay.activeFilterCount + ")" : "")
                    helpText: overlay.filtersExpanded ? "Hide song search filters" : "Show song search filters"
                    onClicked: overlay.filtersExpanded = !overlay.filtersExpanded
                }

                OperatorButton {
                    objectName: "songSearchClose"
                    text: "x"
                    helpText: "Close song search."
                    Layout.preferredWidth: 34
                    onClicked: overlay.closeOverlay()
                }
            }

            Flow {
                objectName: "songSearchFilters"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                visible: overlay.filtersExpanded
                spacing: 8

                OperatorComboBox {
                    objectName: "karaokeProviderFilter"
                    width: 190
                    height: Math.max(30, implicitHeight)
                    Accessible.name: "Karaoke provider filter"
                    model: overlay.library.providerOptions
                    textRole: "label"
                    currentIndex: {
                        const options = overlay.library.providerOptions || []
                        for (let i = 0; i < options.length; ++i) {
                            if (options[i].code === overlay.library.providerFilter)
                                return i
                        }
                        return 0
                    }
                    onActivated: function(index) {
                        overlay.library.setProviderFilter(overlay.library.providerOptions[index].code, searchField.text)
                        overlay.clearSelection()
                    }
                }
                SearchFilterPill {
                    objectName: "songSearchFieldFilter"
                    width: 104
                    label: overlay.library.fieldFilter
                    onRotated: overlay.library.cycleFieldFilter(searchField.text)
                }
                SearchFilterPill {
                    objectName: "songSearchWordFilter"
                    width: 126
                    label: overlay.library.wordFilter
                    onRotated: overlay.library.cycleWordFilter(searchField.text)
                }
                SearchFilterPill {
                    objectName: "songSearchRecentFilter"
                    width: 138
                    label: overlay.library.recentFilter
                    onRotated: overlay.library.cycleRecentFilter(searchField.text)
                }
                SearchFilterPill {
                    objectName: "songSearchVenueFilter"
                    width: 144
                    label: overlay.library.venueFilter
                    onRotated: overlay.library.cycleVenueFilter(searchField.text)
                }
            }

            ListView {
                id: searchList
                objectName: "songSearchResults"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                cacheBuffer: Math.max(2 * height, 240)
                model: overlay.results
                spacing: 0
                activeFocusOnTab: true
                highlightFollowsCurrentItem: false
                ScrollBar.vertical: ScrollBar {}
                // A new model resets the view's own index: keep the overlay's.
                onCountChanged: overlay.syncListIndex()
                Component.onCompleted: overlay.syncListIndex()
                Keys.onPressed: function(event) {
                    AccessibleListKeys.handleNavigation(searchList, event, {
                        select: function(index) { overlay.moveSelectionTo(index, false) },
                        extend: function(index) { overlay.moveSelectionTo(index, true) }
                    })
                }

                delegate: HoverRow {
                    id: searchResultDelegate
                    required property string modelData
                    required property int index
                    rowIndex: index
                    selected: overlay.selectedIndexMap[index] === true
                    current: overlay.currentIndex === index
                    transparentOddRows: true
                    evenColor: operatorState.raisedColor
                    width: ListView.view.width
                    height: Math.max(38, resultLabel.implicitHeight + 12)
                    radius: 5

                    ThemeText {
                        id: resultLabel
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.leftMargin: 10
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: searchResultDelegate.modelData
                        color: operatorState.textPrimaryColor
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                        elide: Text.ElideNone
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            overlay.currentIndex = searchResultDelegate.index
                            overlay.selectionAnchor = searchResultDelegate.index
                            overlay.selectedIndexes = [searchResultDelegate.index]
                        }
                        onDoubleClicked: overlay.queueSelection()
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true

                ThemeText {
                    objectName: "songSearchSelectionCount"
                    Layout.fillWidth: true
                    text: overlay.selectedIndexes.length + " selected"
                    color: operatorState.textSecondaryColor
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                }
                OperatorButton {
                    objectName: "songSearchQueueSelection"
                    text: "Queue Selection"
                    helpText: "Add the selected search result to the chosen singer's queue."
                    Layout.preferredWidth: 132
                    enabled: overlay.selectedIndexes.length > 0 && operatorState.selectedSingerIndex >= 0
                    onClicked: overlay.queueSelection()
                }
            }
        }
    }

    Shortcut {
        sequences: overlay.keysFor("queueSearchSelection")
        enabled: overlay.visible
        onActivated: overlay.queueSelection()
    }
    Shortcut {
        sequences: overlay.keysFor("searchMoveUp")
        enabled: overlay.visible
        onActivated: overlay.moveSelection(-1, false)
    }
    Shortcut {
        sequences: overlay.keysFor("searchMoveDown")
        enabled: overlay.visible
        onActivated: overlay.moveSelection(1, false)
    }
    Shortcut {
        sequences: overlay.keysFor("searchExtendUp")
        enabled: overlay.visible
        onActivated: overlay.moveSelection(-1, true)
    }
    Shortcut {
        sequences: overlay.keysFor("searchExtendDown")
        enabled: overlay.visible
        onActivated: overlay.moveSelection(1, true)
    }
    Shortcut {
        sequences: overlay.keysFor("searchClearOrClose")
        enabled: overlay.visible
        onActivated: overlay.clearOrClose()
    }
    Shortcut {
        // The field takes Backspace itself while it has the focus.
        sequences: overlay.keysFor("searchDeleteCharacter")
        enabled: overlay.visible
        onActivated: overlay.deleteCharacter()
    }
}
