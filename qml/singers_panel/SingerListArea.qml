// The rotation table: empty state, column headers, rows and drop targets.
import QtQuick
import QtQuick.Controls
import KoloQtQuick
import "../components/AccessibleListKeys.js" as AccessibleListKeys

Item {
    id: area

    required property Item panel
    readonly property alias list: singerList
    readonly property alias scroller: singerScroller
    readonly property bool empty: panel.singerProjection.length === 0

    DropArea {
        id: emptyVenueSingerDrop
        objectName: "emptyVenueSingerDrop"
        anchors.fill: parent
        enabled: area.empty
        keys: ["kolo/venue-singer"]
        onDropped: function(drop) {
            if (drop.source && String(drop.source.dragKind) === "venueSinger") {
                drop.accept()
                area.panel.addVenueSingerToRotation(drop.source.dragSingerName)
            }
        }
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: operatorState.accentColor
            visible: emptyVenueSingerDrop.containsDrag
        }
    }

    MouseArea {
        anchors.fill: parent
        visible: area.empty
        enabled: area.empty
        acceptedButtons: Qt.LeftButton
        onDoubleClicked: area.panel.showAddEntry()
    }

    Column {
        objectName: "emptySingersState"
        anchors.centerIn: parent
        visible: area.empty
        z: 2
        spacing: 0
        ThemeText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "+"
            font.bold: true
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(34, "title")
            color: operatorState.textSecondaryColor
            horizontalAlignment: Text.AlignHCenter
        }
        OperatorButton {
            objectName: "emptyAddSingerButton"
            commandIcon: "+"
            commandText: "Add Singer"
            commandLabelMode: operatorState.singerCommandLabelMode
            helpText: "Add a singer to tonight's rotation."
            width: 112
            height: area.panel.headerControlHeight
            font.pixelSize: area.panel.headerControlFontSize - 1
            onClicked: area.panel.showAddEntry()
        }
    }

    Flickable {
        id: singerScroller
        objectName: "singerScroller"
        anchors.fill: parent
        clip: true
        flickableDirection: Flickable.HorizontalFlick
        contentWidth: area.panel.tableWidth
        contentHeight: height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

        Row {
            id: columnHeaders
            objectName: "singerColumnHeaders"
            x: 0
            height: Math.max(30, implicitHeight)

            component HeaderCell: ThemeText {
                font.bold: true
                font.pixelSize: area.panel.timingFontSize
                color: operatorState.textSecondaryColor
                verticalAlignment: Text.AlignVCenter
                rightPadding: 4
                wrapMode: Text.NoWrap
                height: Math.max(30, contentHeight + 8)
            }
            HeaderCell {
                text: "Singer"
                width: area.panel.nameColumnWidth
                leftPadding: area.panel.singerChitAreaWidth + 8
            }
            Repeater {
                model: ["Length", "Next", "Last", "Entered"]
                HeaderCell {
                    required property string modelData
                    text: modelData
                    width: area.panel.timeColumnWidth
                    horizontalAlignment: Text.AlignRight
                    leftPadding: 4
                }
            }
            TapHandler {
                acceptedButtons: Qt.LeftButton
                onDoubleTapped: area.panel.showAddEntry()
            }
        }

        ListView {
            id: singerList
            objectName: "singerList"
            y: columnHeaders.height
            width: area.panel.tableWidth
            height: singerScroller.height - columnHeaders.height
            visible: !area.empty
            clip: true
            spacing: 2
            cacheBuffer: Math.max(2 * height, 240)
            // The in-place model keeps delegates (and a drag) across the estimate tick.
            model: operatorState.singerRowModel ? operatorState.singerRowModel : area.panel.singerProjection
            currentIndex: area.panel.singerDisplayIndex(operatorState.selectedSingerIndex)
            activeFocusOnTab: true
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds

            delegate: SingerRow {
                panel: area.panel
                list: singerList
            }

            footer: Item {
                width: singerList.width
                height: 18
                DropArea {
                    id: singerEndDrop
                    objectName: "singerEndDrop"
                    anchors.fill: parent
                    keys: ["kolo/singer", "kolo/venue-singer"]
                    onDropped: function(drop) {
                        if (area.panel.dropOnSingerEnd(drop.source))
                            drop.accept()
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 2
                    color: operatorState.accentColor
                    visible: singerEndDrop.containsDrag
                }
            }

            Keys.onPressed: function(event) {
                if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                    event.accepted = area.panel.openFocusedSingerContextMenu()
                    return
                }
                AccessibleListKeys.handleNavigation(singerList, event, {
                    select: function(row) { operatorState.selectedSingerIndex = area.panel.singerCoreIndex(row) }
                })
            }
        }
        // Presses on the empty part below the rows, and wheel scrolling.
        MouseArea {
            x: singerList.x
            y: singerList.y
            width: singerList.width
            height: singerList.height
            visible: singerList.visible
            z: 5
            acceptedButtons: Qt.LeftButton
            propagateComposedEvents: true
            onPressed: function(mouse) {
                mouse.accepted = singerList.indexAt(mouse.x, mouse.y + singerList.contentY) < 0
            }
            onDoubleClicked: area.panel.showAddEntry()
            onWheel: function(wheel) {
                const step = wheel.pixelDelta.y !== 0 ? 1.8 * wheel.pixelDelta.y : (wheel.angleDelta.y / 120) * 90
                singerList.contentY = Math.max(0, Math.min(Math.max(0, singerList.contentHeight - singerList.height),
                                                           singerList.contentY - step))
                wheel.accepted = true
            }
        }
    }
}
