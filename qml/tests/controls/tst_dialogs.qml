import QtQuick
import QtQuick.Controls
import QtQuick.Window
import QtTest
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "OperatorDialogs"

    Component {
        id: windowComponent
        OperatorDialogWindow {
            property int dismissals: 0
            onDismissRequested: dismissals++
        }
    }

    function dialogWindow(properties) {
        return createTemporaryObject(windowComponent, null, properties || {})
    }

    function setDialogScreen(x, y, width, height) {
        operatorState.dialogScreenX = x
        operatorState.dialogScreenY = y
        operatorState.dialogScreenWidth = width
        operatorState.dialogScreenHeight = height
    }

    function test_boundedWidth_data() {
        return [
            { tag: "wide desktop", available: 1920, width: 1574 },
            { tag: "minimum beats the cap", available: 1920, cap: 700, width: 960 },
            { tag: "hard maximum beats the minimum", available: 900, width: 860 },
            { tag: "tiny desktop keeps 320", available: 200, width: 320 },
            { tag: "half rounds up", available: 1000, ratio: 0.8005, minimum: 0, width: 801 }
        ]
    }

    function test_boundedWidth(data) {
        const window = dialogWindow({ maximumAutoWidth: data.cap || 0 })
        if (data.ratio !== undefined) {
            window.preferredWidthRatio = data.ratio
            window.minimumWidth = data.minimum
        }
        compare(window.minimumWidth, data.minimum !== undefined ? data.minimum : 960)
        compare(window.boundedDialogWidth(data.available), data.width)
    }

    function test_boundedHeight() {
        const window = dialogWindow({ maximumAutoHeight: 500 })
        compare(window.boundedDialogHeight(1040), 500)
        window.maximumAutoHeight = 0
        compare(window.boundedDialogHeight(1040), 936)
        compare(window.boundedDialogHeight(100), 90)
        window.minimumHeight = 300
        compare(window.boundedDialogHeight(100), 260, "the hard maximum beats the minimum")
    }

    function test_textMeasures() {
        const window = dialogWindow()
        const em = KoloThemeLibrary.labelPixelSize
        compare(window.higTextWidth(44), Math.round(em * 44))
        compare(window.higTextWidth(0.5), em)
        compare(window.higDialogWidth(44, 294), 40 + 294 + Math.round(em * 44))
        compare(window.higDialogWidth(44, undefined), 40 + Math.round(em * 44))
        compare(window.higFocusedTaskDialogWidth(294), window.higDialogWidth(44, 294))
        compare(window.higComfortableDialogWidth(0), window.higDialogWidth(52, 0))
        compare(window.higDataDialogWidth(510), window.higDialogWidth(64, 510))
    }

    function test_placement_data() {
        return [
            { tag: "no monitor", screen: [0, 0, 0, 0], geometry: [20, 20, 320, 280] },
            { tag: "320 by 240 monitor", screen: [0, 0, 320, 240], geometry: [20, 20, 320, 280] },
            { tag: "wide monitor", screen: [0, 0, 1920, 1040], geometry: [173, 20, 1574, 936] },
            { tag: "monitor left of the primary", screen: [-1280, 0, 1280, 720], geometry: [-1165, 20, 1050, 648] },
            { tag: "kept size shrinks to fit", screen: [0, 0, 1920, 1080], preserve: true, size: [2000, 1200],
              geometry: [20, 20, 1880, 1040] },
            { tag: "kept size stays", screen: [0, 0, 1920, 1080], preserve: true, size: [1000, 600],
              geometry: [460, 20, 1000, 600] }
        ]
    }

    function test_placement(data) {
        setDialogScreen(data.screen[0], data.screen[1], data.screen[2], data.screen[3])
        const window = dialogWindow({ preserveInitialSize: !!data.preserve })
        if (data.size) {
            window.minimumWidth = 0
            window.width = data.size[0]
            window.height = data.size[1]
        }
        window.applyConfiguredScreen()
        compare([window.x, window.y, window.width, window.height], data.geometry)
    }

    function test_showingPlacesLater() {
        setDialogScreen(0, 0, 1920, 1040)
        const window = dialogWindow({ x: 5, y: 5 })
        window.visible = true
        compare([window.x, window.y], [5, 5], "shown where it was first")
        tryCompare(window, "x", 173)
        compare(window.y, 20)
        tryCompare(window, "active", true)

        window.x = 7
        window.visible = false
        window.maximumAutoWidth = 700
        wait(20)
        compare(window.x, 7, "a hidden dialog is not placed")
        window.visible = true
        tryCompare(window, "width", 960)
        window.maximumAutoWidth = 1200
        tryCompare(window, "width", 1200)
    }

    function test_escape_data() {
        return [
            { tag: "focused", focused: true, child: false, dismissals: 1 },
            { tag: "another window has focus", focused: false, child: false, dismissals: 0 },
            { tag: "a child dialog is open", focused: true, child: true, dismissals: 0 }
        ]
    }

    function test_escape(data) {
        const window = dialogWindow({ childDialogOpen: data.child })
        window.visible = true
        tryCompare(window, "active", true)
        operatorState.focusedWindow = data.focused ? window : testCase.Window.window
        keyClick(Qt.Key_Escape)
        compare(window.dismissals, data.dismissals)
        verify(window.visible, "the window never hides itself")
    }

    function test_escapeWhileHiddenDoesNothing() {
        const window = dialogWindow()
        operatorState.focusedWindow = window
        keyClick(Qt.Key_Escape)
        compare(window.dismissals, 0)
    }

    function test_closeIsRefusedAndAsked() {
        const window = dialogWindow()
        window.visible = true
        window.close()
        compare(window.dismissals, 1)
        verify(window.visible)
    }

    Component {
        id: headerComponent
        DialogHeader { width: 500; title: "Library" }
    }

    function test_header() {
        const header = createTemporaryObject(headerComponent, stage)
        const close = findAll(header, function(item) { return item.objectName === "dialogCloseButton" })[0]
        verify(close)
        compare(close.text, "\u00D7 Close")
        compare(close.width, 96)
        verify(header.implicitHeight >= 34)
        const plainHeight = header.implicitHeight
        header.subtitle = ""
        compare(header.implicitHeight, plainHeight, "an empty subtitle takes no room")
        const spy = createTemporaryObject(spyComponent, stage, { target: header, signalName: "closeRequested" })
        mouseClick(close)
        compare(spy.count, 1)

        operatorState.applyTheme("windowsXP")
        verify(header.implicitHeight >= 44)
        verify(close.destructive)
        compare(header.horizontalPadding, 5)
    }

    function test_headerActionsLandInTheRow() {
        const header = createTemporaryQmlObject(
            "import QtQuick; import KoloQtQuick; DialogHeader { width: 500; title: 'Queue';"
            + " Rectangle { objectName: 'action'; width: 40; height: 60 } }", stage)
        const action = findAll(header, function(item) { return item.objectName === "action" })[0]
        compare(action.parent.spacing, 8)
        compare(header.implicitHeight, 60)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Component {
        id: confirmationComponent
        OperatorConfirmationDialog {
            title: "Quit?"
            property int rejections: 0
            onRejected: rejections++
            contentItem: ThemeText { text: "The show is saved." }
        }
    }

    Component {
        id: focusTarget
        OperatorButton { text: "Keep" }
    }

    function test_defaultFocus_data() {
        return [
            { tag: "yes and no", buttons: Dialog.Yes | Dialog.No, focused: "No" },
            { tag: "ok and cancel", buttons: Dialog.Ok | Dialog.Cancel, focused: "Cancel" },
            { tag: "close and ok", buttons: Dialog.Close | Dialog.Ok, focused: "Close" },
            { tag: "ok alone", buttons: Dialog.Ok, focused: "OK" },
            { tag: "no buttons", buttons: Dialog.NoButton, focused: "dialog" },
            { tag: "initial focus item", buttons: Dialog.Yes | Dialog.No, initial: true, focused: "Keep" }
        ]
    }

    function test_defaultFocus(data) {
        const dialog = createTemporaryObject(confirmationComponent, stage, { standardButtons: data.buttons })
        if (data.initial)
            dialog.initialFocusItem = createTemporaryObject(focusTarget, dialog.contentItem)
        dialog.open()
        tryCompare(dialog, "opened", true)
        tryVerify(function() {
            const item = testCase.Window.window.activeFocusItem
            return item !== null && (data.focused === "dialog" ? dialog.activeFocus : item.text === data.focused)
        }, 2000, "focus on " + data.focused)
        keyClick(Qt.Key_Escape)
        tryCompare(dialog, "visible", false)
        compare(dialog.rejections, 1, "Escape rejects")
    }

    function test_pressOutsideKeepsTheConfirmation() {
        const dialog = createTemporaryObject(confirmationComponent, stage, { standardButtons: Dialog.Ok })
        dialog.open()
        tryCompare(dialog, "opened", true)
        mouseClick(stage, 2, 2)
        verify(dialog.visible)
        dialog.reject()
    }

    function test_attentionLook_data() {
        return [
            { tag: "plain", stripes: false, border: "chromeTrimColor" },
            { tag: "danger", danger: true, stripes: true, border: "danger" },
            { tag: "warning", warning: true, stripes: true, border: "warning" },
            { tag: "danger without a status colour", danger: true, noStatus: true, stripes: true, border: "#D33F3F" }
        ]
    }

    function test_attentionLook(data) {
        operatorState.statusColors = data.noStatus ? {} : { "danger": "#E01010", "warning": "#E0A010" }
        const dialog = createTemporaryObject(confirmationComponent, stage, {
            danger: !!data.danger, warning: !!data.warning, standardButtons: Dialog.Ok
        })
        dialog.open()
        tryCompare(dialog, "opened", true)
        const canvas = dialog.background.children[0]
        compare(canvas.visible, data.stripes)
        const expected = data.border === "chromeTrimColor" ? operatorState.chromeTrimColor
                       : data.noStatus ? data.border : operatorState.statusColors[data.border]
        sameColor(dialog.background.border.color, expected, "border")
        compare(dialog.width, Math.round(Math.min(660, stage.width - 96)))
        dialog.close()
    }
}
