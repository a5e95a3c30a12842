// Modal confirmation inside a window: themed card, danger or warning look,
// and a safe default focus (No before Cancel before Ok before Yes).
import QtQuick
import QtQuick.Controls
import KoloQtQuick

Dialog {
    id: confirmation

    property bool danger: false
    property bool warning: false
    property Item initialFocusItem: null
    readonly property color dangerGlowColor: operatorState.statusColors && operatorState.statusColors.danger
                                             ? operatorState.statusColors.danger : "#D33F3F"
    readonly property color warningGlowColor: operatorState.statusColors && operatorState.statusColors.warning
                                              ? operatorState.statusColors.warning : "#D29922"
    readonly property bool attention: danger || warning
    readonly property color attentionGlowColor: danger ? dangerGlowColor : warningGlowColor

    function focusDefaultItem() {
        if (initialFocusItem) {
            initialFocusItem.forceActiveFocus()
            return
        }
        const order = [Dialog.No, Dialog.Cancel, Dialog.Close, Dialog.Ok, Dialog.Yes]
        for (let i = 0; i < order.length; ++i) {
            const button = standardButton(order[i])
            if (button) {
                button.forceActiveFocus()
                return
            }
        }
        confirmation.forceActiveFocus()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    padding: 40
    closePolicy: Popup.CloseOnEscape
    width: Math.round(Math.min(660, (parent ? parent.width : Screen.width) - 96))

    onOpened: Qt.callLater(confirmation.focusDefaultItem)

    header: DialogHeader {
        implicitHeight: 76
        horizontalPadding: 34
        verticalPadding: 16
        titlePixelSize: 25
        width: confirmation.width
        title: confirmation.title
        onCloseRequested: confirmation.reject()
    }

    background: Rectangle {
        color: operatorState.surfaceColor
        radius: 8
        border.width: 1
        border.color: confirmation.attention ? confirmation.attentionGlowColor : operatorState.chromeTrimColor

        Canvas {
            anchors.fill: parent
            visible: confirmation.attention
            opacity: 0.045
            onWidthChanged: requestPaint()
            onHeightChanged: requestPaint()
            onVisibleChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.clearRect(0, 0, width, height)
                ctx.strokeStyle = confirmation.attentionGlowColor
                ctx.lineWidth = 8
                for (let x = -height; x < width + height; x += 48) {
                    ctx.beginPath()
                    ctx.moveTo(x, height)
                    ctx.lineTo(x + height, 0)
                    ctx.stroke()
                }
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignHCenter
        spacing: 20
        padding: 36
        background: Item {}
    }
}
