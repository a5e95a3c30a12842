// One song of the results page: selection by mouse, the actions button, the
// right-click menu, and a drag of the song towards the queue and singers.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "LibraryRules.js" as LibraryRules

HoverRow {
    id: row

    required property int index
    required property var modelData
    property var list: null
    property var window: null
    readonly property var song: modelData || ({})
    readonly property string songTitle: LibraryRules.text(song.title)
    readonly property string songArtist: LibraryRules.text(song.artist)
    readonly property string songFormat: LibraryRules.text(song.format)
    readonly property string songProvider: LibraryRules.text(song.provider).trim()
    readonly property string songPreflight: LibraryRules.text(song.preflight)
    readonly property string dragKind: "song"
    readonly property int dragSongId: LibraryRules.songId(song)
    readonly property bool preflightVisible: LibraryRules.preflightHasResult(songPreflight)
    readonly property bool dragging: rowDrag.active || Drag.active
    readonly property int inputRightInset: list.actionsColumnWidth + list.tableMargin
    readonly property alias actionButton: resultActionButton

    objectName: "libraryResultRow" + index
    rowIndex: index
    selected: window.selectedRowMap[index] === true
    current: list.activeFocus && ListView.isCurrentItem
    evenColor: operatorState.raisedColor
    oddColor: operatorState.surfaceColor
    hoverColor: operatorState.raisedColor
    width: list.width
    height: Math.max(44, content.implicitHeight + 8)
    radius: 0
    opacity: dragging ? 0.64 : 1

    // The song leaves this window: only a drag of the window system reaches
    // the queue and singer panels of the operator window. It is started, not
    // bound: the window system's drag takes the pointer from the handler, and
    // ends itself on the drop.
    Drag.source: row
    Drag.keys: ["kolo/song"]
    Drag.mimeData: ({ "kolo/song": String(dragSongId) })
    Drag.supportedActions: Qt.CopyAction
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2
    Drag.dragType: Drag.Automatic

    Accessible.role: Accessible.ListItem
    Accessible.name: (selected ? "Selected. " : "") + songTitle + ", " + songArtist + ". Format " + songFormat
                     + (songPreflight !== "" ? ". Preflight: " + songPreflight : "")

    RowLayout {
        id: content
        z: 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: row.list.tableMargin
        anchors.rightMargin: row.list.tableMargin
        spacing: row.list.tableColumnSpacing

        ThemeText {
            text: row.selected ? "\u2611" : "\u2610"
            color: row.selected ? operatorState.textPrimaryColor : operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(15, "small")
            wrapMode: Text.NoWrap
            Layout.preferredWidth: row.list.checkboxColumnWidth
            Layout.minimumWidth: row.list.checkboxColumnWidth
            Layout.maximumWidth: row.list.checkboxColumnWidth
        }

        Column {
            spacing: 0
            Layout.preferredWidth: row.list.titleColumnWidth
            Layout.minimumWidth: row.list.titleColumnWidth
            Layout.maximumWidth: row.list.titleColumnWidth

            ThemeText {
                objectName: "libraryResultTitle"
                width: parent.width
                text: row.songTitle
                font.bold: true
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(14, "small")
                color: operatorState.textPrimaryColor
            }
            ThemeText {
                width: parent.width
                text: row.songArtist
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                color: operatorState.textSecondaryColor
            }
        }

        ThemeText {
            visible: row.list.providerColumnVisible
            text: row.songProvider !== "" ? "[" + row.songProvider + "]" : ""
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
            Accessible.name: row.songProvider !== "" ? "Karaoke Provider " + row.songProvider : "Provider unknown"
            Layout.preferredWidth: row.list.providerColumnWidth
            Layout.minimumWidth: row.list.providerColumnWidth
            Layout.maximumWidth: row.list.providerColumnWidth
        }

        Rectangle {
            id: formatBadge
            radius: 6
            opacity: 0.95
            color: row.window.formatBadgeColor(row.songFormat)
            Layout.preferredHeight: Math.max(24, formatText.implicitHeight + 8)
            Layout.preferredWidth: row.list.formatColumnWidth
            Layout.minimumWidth: row.list.formatColumnWidth
            Layout.maximumWidth: row.list.formatColumnWidth

            ThemeText {
                id: formatText
                anchors.centerIn: parent
                width: Math.max(1, formatBadge.width - 12)
                text: row.songFormat
                font.bold: true
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                color: "#ffffff"
                horizontalAlignment: Text.AlignHCenter
            }
        }

        Row {
            visible: row.list.preflightColumnVisible && row.preflightVisible
            spacing: 7
            Layout.preferredWidth: row.list.preflightColumnWidth
            Layout.minimumWidth: row.list.preflightColumnWidth
            Layout.maximumWidth: row.list.preflightColumnWidth

            Rectangle {
                width: 9
                height: 9
                radius: 5
                anchors.verticalCenter: parent.verticalCenter
                color: row.window.preflightBad(row.songPreflight) ? operatorState.themeTextColor("#ff4d4d")
                     : row.window.preflightGood(row.songPreflight) ? operatorState.themeTextColor("#22c55e")
                     : operatorState.textSecondaryColor
            }
            ThemeText {
                width: row.list.preflightColumnWidth - 16
                text: row.songPreflight
                color: row.window.preflightBad(row.songPreflight) ? operatorState.themeTextColor("#ff7b72")
                                                                  : operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
            }
        }

        Item {
            visible: row.list.preflightColumnVisible && !row.preflightVisible
            Layout.preferredWidth: row.list.preflightColumnWidth
            Layout.minimumWidth: row.list.preflightColumnWidth
            Layout.maximumWidth: row.list.preflightColumnWidth
        }

        Item {
            Layout.preferredWidth: row.list.actionsColumnWidth
            Layout.minimumWidth: row.list.actionsColumnWidth
            Layout.maximumWidth: row.list.actionsColumnWidth
            Layout.preferredHeight: resultActionButton.height

            OperatorButton {
                id: resultActionButton
                objectName: "resultActionButton"
                commandText: "Song actions"
                commandIcon: "..."
                commandLabelMode: "icon"
                helpText: "Open song actions"
                borderless: true
                width: row.list.smokeMode ? 120 : 42
                height: 30
                Accessible.name: "Song actions for " + row.songTitle
                onClicked: row.window.openResultMenu(row.index, resultActionButton, 0, resultActionButton.height)
            }
        }
    }

    MouseArea {
        id: rowMouse
        objectName: "libraryResultRowMouse"
        z: 1
        anchors.fill: parent
        anchors.rightMargin: row.inputRightInset
        acceptedButtons: Qt.LeftButton
        onClicked: function(mouse) {
            row.list.forceActiveFocus()
            row.list.currentIndex = row.index
            if (mouse.modifiers & Qt.ShiftModifier)
                row.window.selectLibraryRow(row.index, true)
            else if (mouse.modifiers & Qt.ControlModifier)
                row.window.toggleLibraryRow(row.index)
            else
                row.window.selectLibraryRow(row.index, false)
        }
        onDoubleClicked: row.window.queueContextResult(row.index)

        DragHandler {
            id: rowDrag
            target: null
            acceptedButtons: Qt.LeftButton
            onActiveChanged: if (active) row.Drag.active = true
        }
    }

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: function(eventPoint) {
            row.list.forceActiveFocus()
            row.list.currentIndex = row.index
            row.window.openResultMenu(row.index, row, eventPoint.position.x, eventPoint.position.y)
        }
    }
}
