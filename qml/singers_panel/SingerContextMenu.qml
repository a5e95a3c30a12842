// The singer menu, centred over the panel.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: menu
    objectName: "singerContextMenu"

    required property Item panel
    readonly property int core: panel.singerContextCoreIndex
    readonly property var row: panel.singerRowAt(panel.singerContextIndex)
    readonly property string rowState: row && row.state !== undefined && row.state !== null ? String(row.state) : ""

    // Each entry takes the menu's singer before closing it: closing resets it.
    function run(action) {
        const index = panel.singerContextIndex
        const core = panel.singerContextCoreIndex
        const name = panel.singerContextName
        panel.closeContextMenu()
        action(index, core, name)
    }

    visible: panel.singerContextVisible
    focus: visible
    onVisibleChanged: if (visible) forceActiveFocus()
    Keys.onEscapePressed: function(event) {
        event.accepted = true
        panel.closeContextMenu()
    }
    z: 200
    width: Math.min(330, Math.max(240, panel.width - 24))
    height: menuColumn.implicitHeight + 16
    x: Math.round((panel.width - width) / 2)
    y: Math.round((panel.height - height) / 2)
    color: operatorState.raisedColor
    radius: 8
    border.width: 1
    border.color: operatorState.accentColor

    component Separator: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: operatorState.borderColor
    }
    component Entry: OperatorButton {
        Layout.fillWidth: true
        Layout.preferredHeight: 36
        contextMenuItem: true
    }

    ColumnLayout {
        id: menuColumn
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        ThemeText {
            objectName: "singerContextHeading"
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            text: menu.panel.singerContextName
            font.bold: true
            font.pixelSize: Math.max(12, operatorState.applicationFontSize)
            color: operatorState.textSecondaryColor
            verticalAlignment: Text.AlignVCenter
        }
        Separator {}
        Entry {
            objectName: "singerManageAction"
            text: "Manage"
            onClicked: menu.run(function(index, core, name) { operatorState.showRemoteSingerManagementForSinger(name) })
        }
        Entry {
            objectName: "singerRenameAction"
            text: "Rename"
            onClicked: menu.run(function(index) { menu.panel.requestRename(index) })
        }
        Entry {
            objectName: "singerAddSongAction"
            text: "Add Song"
            onClicked: menu.run(function(index, core) {
                operatorState.selectedSingerIndex = core
                menu.panel.addSongRequested()
            })
        }
        Separator {}
        Entry {
            objectName: "singerUpAction"
            text: "Up"
            enabled: menu.core > 0
            onClicked: menu.run(function(index, core) { operatorState.moveSinger(core, -1) })
        }
        Entry {
            objectName: "singerDownAction"
            text: "Down"
            enabled: menu.core >= 0 && menu.core + 1 < menu.panel.singerProjection.length
            onClicked: menu.run(function(index, core) { operatorState.moveSinger(core, 1) })
        }
        Separator {}
        Entry {
            objectName: "singerAwayAction"
            text: "Away"
            enabled: menu.core >= 0
            onClicked: menu.run(function(index, core) { operatorState.updateSingerState(core, "Away") })
        }
        Entry {
            objectName: "singerSkipAction"
            text: "Skip"
            enabled: menu.core >= 0
            onClicked: menu.run(function(index, core) { operatorState.updateSingerState(core, "Skipped") })
        }
        Entry {
            objectName: "singerReturnAction"
            text: "Return"
            visible: menu.rowState === "Away" || menu.rowState === "Skipped"
            onClicked: menu.run(function(index, core) { operatorState.updateSingerState(core, "Ready") })
        }
        Separator {}
        Entry {
            objectName: "singerClearQueueAction"
            text: "Clear Queue"
            destructive: true
            onClicked: menu.run(function(index) { menu.panel.requestClear(index) })
        }
        Entry {
            objectName: "singerDeleteAction"
            text: "Delete"
            destructive: true
            onClicked: menu.run(function(index) { menu.panel.requestDelete(index) })
        }
    }
}
