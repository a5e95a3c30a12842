// The scrolling page of one settings area; its children go into the grid.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

ScrollView {
    id: pane

    default property alias content: grid.data
    readonly property var dialog: Window.window

    padding: dialog && dialog.roomyPanePadding !== undefined ? dialog.roomyPanePadding : 26
    clip: true
    contentWidth: availableWidth
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    background: OperatorSurface {
        tone: "surface"
        cornerRadius: 8
        drawTrim: false
    }

    SettingsGrid {
        id: grid
        width: pane.availableWidth
    }
}
