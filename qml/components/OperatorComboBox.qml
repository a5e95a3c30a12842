// Choice list on an operator surface; its entries exist only while open.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

ComboBox {
    id: control

    property string helpText: ""

    readonly property color inputSurfaceColor: KoloThemeLibrary.luna ? operatorState.raisedColor
                                                                      : operatorState.sunkenSurfaceColor
    readonly property color inputTextColor: operatorState.contrastColor(operatorState.textPrimaryColor, inputSurfaceColor)
    readonly property color inputIndicatorColor: operatorState.contrastColor(operatorState.textPrimaryColor,
                                                                             inputSurfaceColor, 3.05)

    topPadding: 6
    bottomPadding: 6
    implicitHeight: {
        const labelHeight = Math.max(comboLabel.implicitHeight, comboLabel.contentHeight)
        return Math.max(operatorState.interfaceControlHeight,
                        (isNaN(labelHeight) ? 0 : labelHeight) + topPadding + bottomPadding)
    }
    Layout.minimumHeight: implicitHeight
    font.family: KoloThemeLibrary.bodyFont
    font.pixelSize: KoloThemeLibrary.labelPixelSize
    palette.text: inputTextColor
    palette.buttonText: inputTextColor
    palette.base: inputSurfaceColor
    palette.button: inputSurfaceColor
    palette.highlight: operatorState.selectionColor
    palette.highlightedText: operatorState.textPrimaryColor

    ToolTip.delay: 700
    ToolTip.text: helpText
    ToolTip.visible: hovered && helpText !== ""
    Accessible.name: helpText !== "" ? helpText : displayText

    background: OperatorSurface {
        implicitWidth: 120
        implicitHeight: 34
        tone: KoloThemeLibrary.luna ? "raised" : "sunken"
        active: control.hovered
        pressed: control.down
        focusRing: control.activeFocus
        cornerRadius: KoloThemeLibrary.luna ? 2 : 5
        drawTrim: control.activeFocus || control.hovered || control.down
    }

    contentItem: ThemeText {
        id: comboLabel
        text: control.displayText
        font: control.font
        color: control.palette.text
        leftPadding: 8
        rightPadding: comboIndicator.width + control.spacing
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideNone
    }

    indicator: ThemeText {
        id: comboIndicator
        width: 20
        height: 20
        x: control.width - width - 6
        y: (control.height - height) / 2
        text: "\u2304"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: control.inputIndicatorColor
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(20, "body")
    }

    delegate: ItemDelegate {
        id: comboDelegate

        required property int index
        readonly property color delegateSurfaceColor: highlighted ? operatorState.selectionColor
                                                                  : control.inputSurfaceColor
        readonly property color delegateTextColor: operatorState.contrastColor(operatorState.textPrimaryColor,
                                                                               delegateSurfaceColor)

        width: control.width
        implicitHeight: {
            const labelHeight = Math.max(delegateLabel.implicitHeight, delegateLabel.contentHeight)
            return Math.max(operatorState.interfaceControlHeight,
                            (isNaN(labelHeight) ? 0 : labelHeight) + topPadding + bottomPadding)
        }
        highlighted: control.highlightedIndex === index
        contentItem: ThemeText {
            id: delegateLabel
            text: control.textAt(comboDelegate.index)
            font: control.font
            color: comboDelegate.delegateTextColor
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideNone
        }
        background: Rectangle {
            color: comboDelegate.delegateSurfaceColor
        }
    }

    popup: Popup {
        y: control.height
        width: control.width
        padding: 1

        background: OperatorSurface {
            tone: KoloThemeLibrary.luna ? "raised" : "sunken"
            cornerRadius: KoloThemeLibrary.luna ? 2 : 5
            drawTrim: false
        }

        contentItem: ListView {
            clip: true
            implicitHeight: Math.min(contentHeight, 320)
            currentIndex: control.highlightedIndex
            // No delegates exist for a closed box.
            model: control.popup.visible ? control.delegateModel : null
            ScrollIndicator.vertical: ScrollIndicator {}
        }
    }
}
