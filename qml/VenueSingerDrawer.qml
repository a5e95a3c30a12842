// The venue's known singers beside the workspace: a click or a drag onto the
// singers panel puts a returning singer into tonight's rotation. The drawer
// decides nothing itself; the main window turns its requests into actions.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "remote_queue/RemoteRows.js" as RemoteRows

Rectangle {
    id: root

    property bool open: false
    property real leadingOffset: 0
    readonly property int drawerWidth: 320
    // Rows are read from disk on every read: only while the drawer shows.
    readonly property bool shown: width > 0.5
    readonly property var singerRows: shown ? (operatorState.remoteSingerRows || []) : []
    readonly property var filteredRows: RemoteRows.venueSingerRows(singerRows, searchField.text, tagField.text,
                                                                    regularOnly.checked)

    signal closeRequested()
    signal addSingerRequested(string name)
    signal manageRequested()

    // Over all rows, read afresh: the index goes into that same list.
    function remoteSingerIndexForKey(key) {
        return RemoteRows.indexOfKey(operatorState.remoteSingerRows, key)
    }

    function setVenueRegular(key, regular) {
        const index = remoteSingerIndexForKey(key)
        if (index >= 0)
            operatorState.setRemoteSingerVenueRegular(index, regular)
    }

    width: open ? drawerWidth : 0
    height: parent ? parent.height : 0
    x: leadingOffset
    clip: true
    visible: shown
    color: operatorState.surfaceColor
    border.width: 1
    border.color: operatorState.borderColor

    Behavior on width {
        NumberAnimation { duration: 160; easing.type: Easing.OutCubic }
    }

    // Laid out at full width so the closing animation only uncovers it.
    ColumnLayout {
        x: 12
        y: 12
        width: root.drawerWidth - 24
        height: Math.max(0, root.height - 24)
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            ThemeText {
                Layout.fillWidth: true
                text: "Venue Singers"
                font.bold: true
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(18, "body")
                color: operatorState.textPrimaryColor
            }
            OperatorButton {
                objectName: "venueSingerManageButton"
                borderless: true
                commandLabelMode: "icon"
                commandIcon: "\u26F6"
                commandText: "Manage Singers"
                Layout.preferredWidth: 34
                Layout.preferredHeight: 30
                onClicked: root.manageRequested()
            }
            OperatorButton {
                objectName: "venueSingerCloseButton"
                borderless: true
                commandLabelMode: "icon"
                commandIcon: "x"
                commandText: "Close"
                Layout.preferredWidth: 34
                Layout.preferredHeight: 30
                onClicked: {
                    root.open = false
                    root.closeRequested()
                }
            }
        }

        OperatorTextField {
            id: searchField
            objectName: "venueSingerSearch"
            Layout.fillWidth: true
            placeholderText: "Search singers or tags"
            selectByMouse: true
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            OperatorSurface {
                id: regularOnly
                objectName: "venueSingerRegularsToggle"

                property bool checked: true
                property bool hovered: toggleHover.hovered
                readonly property color toggleTextColor: operatorState.surfaceTextColor(color)

                Layout.preferredWidth: 96
                Layout.preferredHeight: Math.max(32, toggleLabel.implicitHeight + 8)
                radius: 6
                cornerRadius: 6
                selected: checked
                active: hovered

                ThemeText {
                    id: toggleLabel
                    objectName: "venueSingerRegularsLabel"
                    anchors.centerIn: parent
                    width: Math.max(1, regularOnly.width - 12)
                    horizontalAlignment: Text.AlignHCenter
                    text: regularOnly.checked ? "Regulars" : "All"
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                    color: regularOnly.toggleTextColor
                }
                HoverHandler {
                    id: toggleHover
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: regularOnly.checked = !regularOnly.checked
                }
            }

            OperatorTextField {
                id: tagField
                objectName: "venueSingerTagFilter"
                Layout.fillWidth: true
                placeholderText: "Tag filter"
                selectByMouse: true
            }
        }

        ListView {
            id: singerShelf
            objectName: "singerShelf"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: root.filteredRows
            spacing: 5
            clip: true

            delegate: VenueSingerRow {
                list: singerShelf
                drawer: root
            }
        }
    }
}
