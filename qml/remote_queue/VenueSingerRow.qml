// One known singer of the venue in the drawer: a click or a drag onto the
// singers panel puts them in tonight's rotation, unless they are in it.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "RemoteRows.js" as RemoteRows

HoverRow {
    id: shelfRow

    required property var modelData
    required property int index
    required property ListView list
    required property Item drawer

    readonly property string singerKey: RemoteRows.textOf(modelData ? modelData.key : "")
    readonly property string singerName: RemoteRows.textOf(modelData ? modelData.name : "")
    readonly property bool venueRegular: modelData ? modelData.venueRegular === true : false
    readonly property bool alreadyInRotation: modelData ? modelData.inRotation === true : false
    // What the singers panel's drop areas read.
    readonly property string dragKind: alreadyInRotation ? "blockedVenueSinger" : "venueSinger"
    readonly property string dragSingerName: singerName
    readonly property bool dragActive: rowMouse.dragActive

    objectName: "venueSingerRow" + index
    width: list.width
    height: Math.max(60, content.implicitHeight + 16)
    radius: 6
    evenColor: operatorState.raisedColor
    oddColor: operatorState.surfaceColor
    rowIndex: index
    opacity: dragActive ? 0.62 : 1

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        Rectangle {
            objectName: "venueSingerBadge"
            Layout.preferredWidth: 34
            Layout.preferredHeight: Math.max(34, initial.implicitHeight + 8)
            radius: 6
            color: shelfRow.venueRegular ? "#197a45" : operatorState.accentColor

            ThemeText {
                id: initial
                objectName: "venueSingerInitial"
                anchors.centerIn: parent
                width: Math.max(1, parent.width - 12)
                horizontalAlignment: Text.AlignHCenter
                text: RemoteRows.initialOf(shelfRow.singerName)
                color: "#ffffff"
                font.bold: true
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(15, "small")
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                ThemeText {
                    objectName: "venueSingerName"
                    Layout.fillWidth: true
                    text: shelfRow.singerName
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                    color: operatorState.textPrimaryColor
                }
                ThemeText {
                    objectName: "venueSingerRegularMark"
                    visible: shelfRow.venueRegular
                    Layout.alignment: Qt.AlignVCenter
                    text: "Regular"
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                    color: operatorState.themeTextColor("#63d471")
                }
            }
            ThemeText {
                objectName: "venueSingerDetail"
                Layout.fillWidth: true
                readonly property string tags: RemoteRows.textOf(shelfRow.modelData ? shelfRow.modelData.tagText : "")
                text: tags !== "" ? tags
                    : shelfRow.modelData && shelfRow.modelData.hasCode === true ? "Remote code set" : "Code not set"
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                color: operatorState.textSecondaryColor
            }
        }

        OperatorButton {
            objectName: "venueSingerAdd"
            borderless: true
            commandLabelMode: "icon"
            commandIcon: "+"
            commandText: "Add"
            Layout.preferredWidth: 32
            Layout.preferredHeight: 30
            enabled: !shelfRow.alreadyInRotation
            opacity: enabled ? 1 : 0.35
            onClicked: {
                if (!shelfRow.alreadyInRotation)
                    shelfRow.drawer.addSingerRequested(shelfRow.singerName)
            }
        }
    }

    Item {
        id: drawerDragProxy
        x: rowMouse.dragX
        y: rowMouse.dragY
        width: 1
        height: 1
        Drag.source: shelfRow
        Drag.keys: shelfRow.alreadyInRotation ? [] : ["kolo/venue-singer"]
        Drag.supportedActions: Qt.CopyAction
        Drag.dragType: Drag.Internal
    }

    MouseArea {
        id: rowMouse
        objectName: "venueSingerMouse"

        property bool dragActive: false
        property real pressX: 0
        property real pressY: 0
        property real dragX: 0
        property real dragY: 0

        function finishDrag() {
            if (!dragActive)
                return
            drawerDragProxy.Drag.drop()
            drawerDragProxy.Drag.active = false
            dragActive = false
        }

        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        // The add button keeps the right-hand strip.
        width: Math.max(0, parent.width - 42)
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: shelfRow.alreadyInRotation ? Qt.ForbiddenCursor
                   : dragActive ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        preventStealing: dragActive

        onPressed: function(mouse) {
            if (mouse.button === Qt.RightButton) {
                singerContextMenu.popup()
                return
            }
            pressX = mouse.x
            pressY = mouse.y
            dragX = mouse.x
            dragY = mouse.y
        }
        onPositionChanged: function(mouse) {
            if ((mouse.buttons & Qt.RightButton) || shelfRow.alreadyInRotation)
                return
            dragX = mouse.x
            dragY = mouse.y
            if ((mouse.buttons & Qt.LeftButton) && !dragActive && Math.hypot(mouse.x - pressX, mouse.y - pressY) >= 8) {
                dragActive = true
                drawerDragProxy.Drag.active = true
            }
        }
        onReleased: function(mouse) {
            if (dragActive) {
                finishDrag()
                return
            }
            if (mouse.button !== Qt.LeftButton || shelfRow.alreadyInRotation)
                return
            shelfRow.drawer.addSingerRequested(shelfRow.singerName)
        }
        onCanceled: finishDrag()
    }

    OperatorContextMenu {
        id: singerContextMenu
        objectName: "venueSingerMenu" + shelfRow.index

        OperatorMenuItem {
            objectName: "venueSingerManage"
            text: "Manage Singer"
            onTriggered: operatorState.showRemoteSingerManagementForSinger(shelfRow.singerName)
        }
        OperatorMenuSeparator {}
        OperatorMenuItem {
            objectName: "venueSingerRegularToggle"
            text: shelfRow.venueRegular ? "Remove from Regulars" : "Add to Regulars"
            onTriggered: shelfRow.drawer.setVenueRegular(shelfRow.singerKey, !shelfRow.venueRegular)
        }
    }

    ToolTip {
        id: duplicateTip
        objectName: "venueSingerDuplicateTip"
        text: "Already in Singers"
        delay: 250
        timeout: 2200
        visible: shelfRow.alreadyInRotation && shelfRow.rowHovered && !singerContextMenu.visible
        background: Rectangle {
            radius: 6
            color: operatorState.raisedColor
            border.color: operatorState.themeTextColor("#ffcc66")
        }
        contentItem: ThemeText {
            text: duplicateTip.text
            color: operatorState.textPrimaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
        }
    }
}
