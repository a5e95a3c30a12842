// Top-level window of every operator dialog: sized from the desktop, placed
// at the top of the dialog monitor on each showing, and never hiding itself:
// Escape and the window manager's close only ask the owner.
import QtQuick
import QtQuick.Window
import KoloQtQuick

Window {
    id: dialogWindow

    property bool childDialogOpen: false
    property real preferredWidthRatio: 0.82
    property real preferredHeightRatio: 0.9
    property int maximumAutoWidth: 0
    property int maximumAutoHeight: 0
    property bool preserveInitialSize: false
    readonly property int dialogMargin: 20
    readonly property int dialogSpacing: 14
    readonly property int panePadding: 18

    signal dismissRequested()

    function boundedSize(available, ratio, cap, minimum, floor) {
        const hardMaximum = Math.max(floor, available - 40)
        let preferred = Math.round(available * ratio)
        if (cap > 0)
            preferred = Math.min(preferred, cap)
        return Math.min(hardMaximum, Math.max(minimum, preferred))
    }

    function boundedDialogWidth(availableWidth) {
        return boundedSize(availableWidth, preferredWidthRatio, maximumAutoWidth, minimumWidth, 320)
    }

    function boundedDialogHeight(availableHeight) {
        return boundedSize(availableHeight, preferredHeightRatio, maximumAutoHeight, minimumHeight, 260)
    }

    function higTextWidth(emUnits) {
        return Math.round(KoloThemeLibrary.labelPixelSize * Math.max(1, emUnits))
    }

    function higDialogWidth(textEmUnits, fixedChromeWidth) {
        return Math.round(2 * dialogMargin + Math.max(0, fixedChromeWidth || 0) + higTextWidth(textEmUnits))
    }

    function higFocusedTaskDialogWidth(fixedChromeWidth) {
        return higDialogWidth(layout.higFocusedTaskDialogTextEmWidth, fixedChromeWidth)
    }

    function higComfortableDialogWidth(fixedChromeWidth) {
        return higDialogWidth(layout.higComfortableDialogTextEmWidth, fixedChromeWidth)
    }

    function higDataDialogWidth(fixedChromeWidth) {
        return higDialogWidth(layout.higDataDialogTextEmWidth, fixedChromeWidth)
    }

    function placementBounds() {
        return {
            x: operatorState.dialogScreenX || 0,
            y: operatorState.dialogScreenY || 0,
            width: Math.max(360, operatorState.dialogScreenWidth || 0),
            height: Math.max(320, operatorState.dialogScreenHeight || 0)
        }
    }

    function placeAtMonitorTop(bounds) {
        const m = dialogMargin
        const w = Math.min(width, Math.max(320, bounds.width - 2 * m))
        const h = Math.min(height, Math.max(260, bounds.height - 2 * m))
        let left = bounds.x + Math.max(m, Math.round((bounds.width - w) / 2))
        let top = bounds.y + m
        // The lower bound wins when a window does not fit.
        left = Math.max(bounds.x + m, Math.min(left, bounds.x + bounds.width - w - m))
        top = Math.max(bounds.y + m, Math.min(top, bounds.y + bounds.height - h - m))
        width = w
        height = h
        x = left
        y = top
    }

    function applyConfiguredScreen() {
        const bounds = placementBounds()
        if (!preserveInitialSize) {
            width = boundedDialogWidth(bounds.width)
            height = boundedDialogHeight(bounds.height)
        }
        placeAtMonitorTop(bounds)
    }

    function queuePlacement() {
        Qt.callLater(function() { dialogWindow.applyConfiguredScreen() })
    }

    width: boundedDialogWidth(Screen.desktopAvailableWidth)
    height: boundedDialogHeight(Screen.desktopAvailableHeight)
    minimumWidth: Math.max(0, Math.min(layout.standardDialogMinWidth, Screen.desktopAvailableWidth - 40))
    color: operatorState.canvasColor

    // Shown at its current place first; placed once the event loop turns.
    onVisibleChanged: {
        if (!visible)
            return
        queuePlacement()
        raise()
        requestActivate()
    }
    onMaximumAutoWidthChanged: {
        if (visible && maximumAutoWidth > 0 && !preserveInitialSize)
            queuePlacement()
    }
    onMaximumAutoHeightChanged: {
        if (visible && maximumAutoHeight > 0 && !preserveInitialSize)
            queuePlacement()
    }
    onClosing: function(close) {
        close.accepted = false
        dialogWindow.dismissRequested()
    }

    Shortcut {
        sequence: "Esc"
        context: Qt.ApplicationShortcut
        enabled: dialogWindow.visible && operatorState.focusedWindow === dialogWindow && !dialogWindow.childDialogOpen
        onActivated: dialogWindow.dismissRequested()
    }
}
