// The clip tiles of the soundboard window: play, select, rename in place,
// reorder by drag and drop, and the clip and background menus. Selection and
// the in-place edit live as indexes in the window, not in the tiles.
import QtQuick
import QtQuick.Controls
import KoloQtQuick
import "../components/AccessibleListKeys.js" as AccessibleListKeys

Item {
    id: root

    required property var dialog
    readonly property var soundboard: operatorState.soundboard
    readonly property alias grid: grid
    readonly property alias clipMenu: clipMenu
    readonly property alias backgroundMenu: backgroundMenu
    readonly property alias labelMeasurements: labelMeasurements

    // Where a drop lands: the dragged clip's index, and where it goes.
    function dropMove(from, targetIndex, leftHalf) {
        const insertion = leftHalf ? targetIndex : targetIndex + 1
        return { from: from, to: from < insertion ? insertion - 1 : insertion }
    }

    function handleDrop(drop, tile) {
        const source = drop.source
        if (!source || source.dragKind !== "soundboard")
            return
        const move = dropMove(source.dragSourceIndex, tile.index, drop.x < tile.width / 2)
        drop.acceptProposedAction()
        // The drag still holds the tiles; they are rebuilt only after it ends.
        Qt.callLater(function() {
            root.dialog.selectedClip = -1
            root.soundboard.moveClip(move.from, move.to)
        })
    }

    function tileClicked(index, button) {
        if (button === Qt.RightButton) {
            dialog.editClip(index)
            clipMenu.popup()
        } else if (dialog.editMode) {
            dialog.editClip(index)
        } else {
            operatorState.playSoundboardClip(index)
        }
    }

    function startInlineEdit(index) {
        dialog.editClip(index)
        dialog.inlineEditIndex = index
        grid.positionViewAtIndex(index, GridView.Contain)
        const tile = grid.itemAtIndex(index)
        if (tile)
            tile.beginInlineEdit()
    }

    function applyInlineName(index, field) {
        // The field reports finishing again as it hides; that second report does nothing.
        if (dialog.inlineEditIndex !== index)
            return
        if (field.text.trim() === "") {
            field.forceActiveFocus()
            return
        }
        const name = field.text
        const path = soundboard.clipPath(index)
        dialog.inlineEditIndex = -1
        soundboard.editClip(index, name, path)
        if (dialog.selectedClip === index)
            dialog.resetButtonName()
        grid.forceActiveFocus()
    }

    function cancelInlineEdit() {
        dialog.inlineEditIndex = -1
        dialog.resetButtonName()
        grid.forceActiveFocus()
    }

    function activateCurrent() {
        if (grid.currentIndex < 0)
            return false
        if (dialog.editMode)
            dialog.editClip(grid.currentIndex)
        else
            operatorState.playSoundboardClip(grid.currentIndex)
        return true
    }

    // Right clicks beside the tiles.
    MouseArea {
        objectName: "soundboardGridBackground"
        anchors.fill: grid
        acceptedButtons: Qt.RightButton
        onClicked: backgroundMenu.popup()
    }

    GridView {
        id: grid

        readonly property real tileHeight: {
            void root.dialog.labelMeasurementRevision
            let height = layout.soundboardTileMinHeight
            for (let i = 0; i < labelMeasurements.count; ++i) {
                const label = labelMeasurements.itemAt(i)
                if (label)
                    height = Math.max(height, Math.ceil(label.implicitHeight) + 12)
            }
            return height
        }

        objectName: "soundboardClipGrid"
        anchors.fill: parent
        clip: true
        activeFocusOnTab: true
        // By count: a rename or move updates the names in place instead of
        // rebuilding every tile in the cache.
        model: root.dialog.clips.length
        cellWidth: Math.max(layout.soundboardTileMinWidth,
                            Math.min(layout.soundboardTileMaxWidth,
                                     width / Math.max(1, Math.floor(width / layout.soundboardTileMinWidth))))
        cellHeight: tileHeight + layout.grid
        cacheBuffer: Math.max(2 * height, 240)
        ScrollBar.vertical: ScrollBar {}

        Binding on currentIndex { value: root.dialog.selectedClip }

        Keys.onPressed: function(event) {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                if (root.activateCurrent())
                    event.accepted = true
                return
            }
            AccessibleListKeys.handleNavigation(grid, event, {
                select: function(index) { root.dialog.selectedClip = index }
            })
        }

        delegate: HoverRow {
            id: tile

            required property int index
            readonly property string clipName: root.dialog.clips[index] === undefined ? "" : root.dialog.clips[index]
            readonly property bool dragActive: soundDrag.active
            readonly property string dragKind: "soundboard"
            readonly property int dragSourceIndex: index
            readonly property alias inlineField: inlineName

            function beginInlineEdit() {
                inlineName.text = clipName
                inlineName.forceActiveFocus()
                inlineName.selectAll()
            }

            objectName: "soundboardClip" + index
            width: grid.cellWidth - layout.grid
            height: grid.tileHeight
            rowIndex: index
            current: grid.currentIndex === index
            selected: root.dialog.selectedClip === index
            evenColor: operatorState.raisedColor
            oddColor: operatorState.surfaceColor
            opacity: dragActive ? 0.64 : 1

            Rectangle {
                objectName: "soundboardActiveBar" + tile.index
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 3
                // By name: two clips of one name light up together.
                color: String(root.soundboard.activeClip || "") === tile.clipName ? operatorState.accentColor
                                                                                 : operatorState.borderColor
            }

            ThemeText {
                objectName: "soundboardLabel" + tile.index
                anchors.fill: parent
                anchors.margins: 6
                text: tile.clipName
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: operatorState.textPrimaryColor
            }

            OperatorTextField {
                id: inlineName
                objectName: "soundboardInlineName" + tile.index
                anchors.fill: parent
                anchors.margins: 3
                z: 2
                horizontalAlignment: TextInput.AlignHCenter
                selectByMouse: true
                visible: root.dialog.inlineEditIndex === tile.index
                onTextEdited: root.dialog.setButtonNameText(text)
                onEditingFinished: root.applyInlineName(tile.index, inlineName)
                // Taken here: a Return passed on would reach the grid's own Return.
                Keys.onReturnPressed: function(event) {
                    event.accepted = true
                    root.applyInlineName(tile.index, inlineName)
                }
                Keys.onEnterPressed: function(event) {
                    event.accepted = true
                    root.applyInlineName(tile.index, inlineName)
                }
                Keys.onEscapePressed: function(event) {
                    event.accepted = true
                    root.cancelInlineEdit()
                }
            }

            Item {
                id: dragProxy
                width: 1
                height: 1
                x: soundDrag.centroid.position.x
                y: soundDrag.centroid.position.y
                Drag.keys: ["kolo/soundboard"]
                Drag.supportedActions: Qt.MoveAction
                Drag.dragType: Drag.Internal
                Drag.source: tile
            }

            DropArea {
                id: soundDrop
                objectName: "soundboardDrop" + tile.index
                anchors.fill: parent
                keys: ["kolo/soundboard"]
                z: 3
                onDropped: function(drop) { root.handleDrop(drop, tile) }

                Rectangle {
                    objectName: "soundboardDropMarker" + tile.index
                    width: 2
                    height: tile.height
                    x: soundDrop.drag.x < tile.width / 2 ? -5 : tile.width + 3
                    color: operatorState.accentColor
                    visible: soundDrop.containsDrag
                }
            }

            MouseArea {
                anchors.fill: parent
                z: 1
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                cursorShape: tile.dragActive ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                onClicked: function(mouse) { root.tileClicked(tile.index, mouse.button) }
                onDoubleClicked: function(mouse) {
                    if (mouse.button === Qt.LeftButton)
                        root.startInlineEdit(tile.index)
                }
            }

            DragHandler {
                id: soundDrag
                target: null
                acceptedButtons: Qt.LeftButton
                cursorShape: Qt.ClosedHandCursor
                enabled: root.dialog.inlineEditIndex < 0
                onActiveChanged: {
                    if (active) {
                        dragProxy.Drag.active = true
                    } else {
                        dragProxy.Drag.drop()
                        dragProxy.Drag.active = false
                    }
                }
            }
        }
    }

    ThemeText {
        objectName: "soundboardEmpty"
        anchors.centerIn: parent
        visible: root.dialog.clips.length === 0
        text: "Add an MP3 to start this set."
        color: operatorState.textSecondaryColor
    }

    // Hidden labels as wide as a tile's label: the tallest sets every tile's height.
    Item {
        visible: false

        Repeater {
            id: labelMeasurements
            model: root.dialog.clips.length
            onItemAdded: root.dialog.labelMeasurementRevision += 1
            onItemRemoved: root.dialog.labelMeasurementRevision += 1

            delegate: ThemeText {
                required property int index
                width: Math.max(1, grid.cellWidth - layout.grid - 12)
                text: root.dialog.clips[index] === undefined ? "" : root.dialog.clips[index]
                font.bold: true
            }
        }
    }

    OperatorContextMenu {
        id: clipMenu
        objectName: "soundboardClipMenu"

        OperatorMenuItem {
            text: "Play / Stop"
            onTriggered: operatorState.playSoundboardClip(root.dialog.selectedClip)
        }
        OperatorMenuItem {
            text: "Edit name"
            onTriggered: root.dialog.editSelectedName()
        }
        OperatorMenuItem {
            text: "Replace MP3\u2026"
            onTriggered: root.dialog.openPicker(root.dialog.selectedClip)
        }
        OperatorMenuSeparator {}
        OperatorMenuItem {
            objectName: "soundboardMoveLeft"
            text: "Move left"
            enabled: root.dialog.selectedClip > 0
            onTriggered: root.dialog.moveSelected(-1)
        }
        OperatorMenuItem {
            objectName: "soundboardMoveRight"
            text: "Move right"
            enabled: root.dialog.selectedClip >= 0 && root.dialog.selectedClip < root.dialog.clips.length - 1
            onTriggered: root.dialog.moveSelected(1)
        }
        OperatorMenuItem {
            text: "Delete button"
            onTriggered: root.dialog.deleteSelected()
        }
        OperatorMenuSeparator {}
        OperatorMenuItem {
            text: "Add button\u2026"
            onTriggered: root.dialog.openPicker(-1)
        }
    }

    OperatorContextMenu {
        id: backgroundMenu
        objectName: "soundboardBackgroundMenu"

        OperatorMenuItem {
            text: "Add button\u2026"
            onTriggered: root.dialog.openPicker(-1)
        }
        OperatorMenuItem {
            text: "Browse sounds"
            onTriggered: operatorState.browseSoundboardCatalog()
        }
        OperatorMenuItem {
            text: "Open sound folder"
            onTriggered: operatorState.openSoundboardFolder()
        }
    }
}
