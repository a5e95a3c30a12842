// The 15-band karaoke equaliser view: one column per band to drag gains
// on, lock, the singer's default curve and reset; expanded, also the preset
// manager, factory presets, A/B compare and the curve tools.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

Item {
    id: eqLayer

    required property Item surface
    readonly property real contentImplicitHeight: eqContentLayer.implicitHeight
    readonly property bool compact: surface.height < layout.equalizerCompactHeightThreshold

    // Inline components do not see this file's ids; the layer's text colour
    // is the readable one on the canvas.
    component ToolLabel: ThemeText {
        color: operatorState.surfaceTextColor(operatorState.canvasColor)
        font.bold: true
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        Layout.preferredHeight: 30
    }
    component ToolButton: OperatorButton {
        property string role: "button"
        commandText: text
        commandLabelMode: "text"
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, role)
        Layout.preferredHeight: 30
    }
    component ToolRow: RowLayout {
        spacing: 7
        Layout.fillWidth: true
        Layout.preferredHeight: 30
    }
    component PresetButton: OperatorButton {
        property int pixelSize: 10
        commandText: text
        commandLabelMode: "text"
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(pixelSize, "caption")
    }

    anchors.fill: parent
    anchors.leftMargin: layout.equalizerHeatmapPadding
    anchors.topMargin: layout.equalizerHeatmapPadding
    anchors.bottomMargin: layout.equalizerHeatmapPadding
    anchors.rightMargin: layout.equalizerHeatmapPadding + 44
    visible: surface.equalizerVisible

    Rectangle {
        id: eqPresetRail

        objectName: "eqPresetRail"
        visible: eqLayer.surface.expanded
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 256
        radius: 6
        color: operatorState.sunkenSurfaceColor
        border.width: 1
        border.color: operatorState.borderColor

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 8
            spacing: 7

            ThemeText {
                text: "Preset Manager"
                color: eqLayer.surface.eqTextColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                font.bold: true
                Layout.fillWidth: true
            }
            RowLayout {
                spacing: 6
                Layout.fillWidth: true
                Layout.preferredHeight: 30

                OperatorTextField {
                    id: customPresetName

                    objectName: "customPresetName"
                    text: eqLayer.surface.selectedCustomEqPreset
                    placeholderText: "Preset name"
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                    Layout.fillWidth: true
                    Layout.preferredHeight: 30
                    onAccepted: eqLayer.surface.saveCustomEqPreset(text)
                }
                PresetButton {
                    text: "Save"
                    pixelSize: 11
                    Layout.preferredWidth: 58
                    Layout.preferredHeight: 30
                    onClicked: eqLayer.surface.saveCustomEqPreset(customPresetName.text)
                }
            }
            RowLayout {
                spacing: 6
                Layout.fillWidth: true
                Layout.preferredHeight: 24

                ThemeText {
                    text: "Saved Presets"
                    color: eqLayer.surface.eqTextColor
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                    font.bold: true
                    Layout.fillWidth: true
                }
                ThemeText {
                    objectName: "customPresetCount"
                    text: eqLayer.surface.customEqPresets.length + "/8"
                    color: operatorState.textSecondaryColor
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                    horizontalAlignment: Text.AlignRight
                    Layout.preferredWidth: 34
                }
            }
            ListView {
                id: customEqPresetList

                objectName: "customEqPresetList"
                clip: true
                spacing: 5
                model: eqLayer.surface.customEqPresets
                Layout.fillWidth: true
                Layout.fillHeight: true
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                delegate: Rectangle {
                    id: presetRow

                    required property var modelData
                    readonly property bool selected: modelData.name === eqLayer.surface.selectedCustomEqPreset

                    width: ListView.view.width
                    height: 34
                    radius: 4
                    color: selected ? operatorState.raisedColor : operatorState.canvasColor
                    border.width: 1
                    border.color: selected ? operatorState.accentColor : operatorState.borderColor

                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 4
                        spacing: 5

                        OperatorTextField {
                            objectName: "presetRowName"
                            property string originalName: presetRow.modelData.name
                            text: originalName
                            selectByMouse: true
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                            Layout.fillWidth: true
                            Layout.preferredHeight: 26
                            onAccepted: eqLayer.surface.renameCustomEqPreset(originalName, text)
                            onActiveFocusChanged: {
                                if (!activeFocus)
                                    eqLayer.surface.renameCustomEqPreset(originalName, text)
                            }
                        }
                        PresetButton {
                            text: "Load"
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 26
                            onClicked: {
                                customPresetName.text = presetRow.modelData.name
                                eqLayer.surface.applyCustomEqPreset(presetRow.modelData.name)
                            }
                        }
                        PresetButton {
                            text: "Delete"
                            destructive: true
                            Layout.preferredWidth: 54
                            Layout.preferredHeight: 26
                            onClicked: eqLayer.surface.deleteCustomEqPreset(presetRow.modelData.name)
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        id: eqContentLayer

        anchors.top: parent.top
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.left: eqLayer.surface.expanded ? eqPresetRail.right : parent.left
        anchors.leftMargin: eqLayer.surface.expanded ? 10 : 0
        spacing: eqLayer.compact ? layout.equalizerMeterVerticalSpacing : layout.grid

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: eqLayer.compact ? layout.equalizerCompactHeaderMinimumHeight
                                                    : layout.equalizerHeaderMinimumHeight

            ThemeText {
                text: eqLayer.surface.eqBandCount + " BAND EQ"
                color: eqLayer.surface.eqTextColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
                font.bold: true
                Layout.fillWidth: true
            }
            ThemeText {
                objectName: "equalizerAverage"
                readonly property real average: eqLayer.surface.averageGain()
                text: (average >= 0 ? "+" : "") + average.toFixed(1) + " dB AVG"
                color: eqLayer.surface.eqTextColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                font.family: KoloThemeLibrary.monospaceFont
            }
        }

        RowLayout {
            id: equalizerBandRow

            objectName: "equalizerBandRow"
            spacing: layout.equalizerMeterSpacing
            Layout.fillWidth: true
            Layout.fillHeight: true

            function bandIndexAt(rowX) {
                return EqualizerCurves.bandIndexAt(rowX, width, spacing, eqLayer.surface.eqBandCount)
            }
            function gainAt(rowY) { return EqualizerCurves.gainAt(rowY, height) }
            function updateBandAt(rowX, rowY) {
                operatorState.setEqualizerBandGain(bandIndexAt(rowX), gainAt(rowY))
            }

            Repeater {
                model: eqLayer.surface.eqBandCount
                EqualizerBandColumn {
                    surface: eqLayer.surface
                    bandRow: equalizerBandRow
                }
            }
        }

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            OperatorCheckBox {
                objectName: "equalizerLockBox"
                text: "Lock"
                checked: operatorState.equalizerBandsLocked
                foregroundColor: eqLayer.surface.eqTextColor
                onToggled: operatorState.equalizerBandsLocked = checked
            }
            OperatorButton {
                id: singerDefaultButton

                text: "Singer Default"
                commandText: text
                commandLabelMode: "text"
                onClicked: singerDefaultMenu.popup(singerDefaultButton, 0, singerDefaultButton.height)

                OperatorMenu {
                    id: singerDefaultMenu

                    OperatorMenuItem {
                        text: "Save Current"
                        onTriggered: operatorState.saveCurrentEqualizerAsSingerDefault()
                    }
                    OperatorMenuItem {
                        text: "Load"
                        onTriggered: operatorState.loadSingerDefaultEqualizer()
                    }
                    OperatorMenuSeparator {}
                    OperatorMenuItem {
                        text: "Reset Default"
                        onTriggered: operatorState.resetSingerDefaultEqualizer()
                    }
                }
            }
            OperatorButton {
                text: "Reset"
                commandText: text
                commandLabelMode: "text"
                helpText: "Reset the current karaoke EQ to flat."
                Layout.preferredWidth: eqLayer.surface.expanded || uiSmokeMode ? 84 : 60
                onClicked: operatorState.resetEqualizer()
            }
            Item {
                Layout.fillWidth: true
            }
        }

        Rectangle {
            objectName: "equalizerToolsPanel"
            visible: eqLayer.surface.expanded
            radius: 6
            color: operatorState.sunkenSurfaceColor
            border.width: 1
            border.color: operatorState.borderColor
            Layout.fillWidth: true
            Layout.preferredHeight: 116
            Layout.minimumHeight: 108

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 7

                ToolRow {
                    ToolLabel { text: "Factory"; Layout.preferredWidth: 64 }
                    Repeater {
                        model: eqLayer.surface.eqPresetRows
                        ToolButton {
                            required property var modelData
                            text: modelData.name
                            role: "caption"
                            Layout.preferredWidth: Math.max(84, implicitWidth + 18)
                            onClicked: eqLayer.surface.applyPresetGains(modelData.gains)
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
                ToolRow {
                    ToolLabel { text: "Compare"; Layout.preferredWidth: 64 }
                    ToolButton { text: "Store A"; Layout.preferredWidth: 84; onClicked: eqLayer.surface.storeCompareGains() }
                    ToolButton { text: "Swap A/B"; Layout.preferredWidth: 92; onClicked: eqLayer.surface.swapCompareGains() }
                    ToolLabel {
                        objectName: "compareStatus"
                        text: eqLayer.surface.eqCompareGains.length === eqLayer.surface.eqBandCount ? "A stored" : "A empty"
                        color: operatorState.textSecondaryColor
                        font.bold: false
                        Layout.preferredWidth: 72
                    }
                    ToolLabel { text: "Curve"; Layout.preferredWidth: 52 }
                    ToolButton { text: "Smooth"; Layout.preferredWidth: 78; onClicked: eqLayer.surface.smoothEqualizerCurve() }
                    ToolButton { text: "Normalize"; Layout.preferredWidth: 90; onClicked: eqLayer.surface.normalizeEqualizerCurve() }
                    ToolButton { text: "Darker"; Layout.preferredWidth: 76; onClicked: eqLayer.surface.tiltEqualizerCurve(-3) }
                    ToolButton { text: "Brighter"; Layout.preferredWidth: 84; onClicked: eqLayer.surface.tiltEqualizerCurve(3) }
                    Item { Layout.fillWidth: true }
                }
                ToolRow {
                    ToolLabel { text: "Groups"; Layout.preferredWidth: 64 }
                    ToolButton { text: "Low -"; Layout.preferredWidth: 64; onClicked: eqLayer.surface.adjustBandRange(0, 4, -1) }
                    ToolButton { text: "Low +"; Layout.preferredWidth: 64; onClicked: eqLayer.surface.adjustBandRange(0, 4, 1) }
                    ToolButton { text: "Mid -"; Layout.preferredWidth: 64; onClicked: eqLayer.surface.adjustBandRange(5, 9, -1) }
                    ToolButton { text: "Mid +"; Layout.preferredWidth: 64; onClicked: eqLayer.surface.adjustBandRange(5, 9, 1) }
                    ToolButton { text: "High -"; Layout.preferredWidth: 68; onClicked: eqLayer.surface.adjustBandRange(10, 14, -1) }
                    ToolButton { text: "High +"; Layout.preferredWidth: 68; onClicked: eqLayer.surface.adjustBandRange(10, 14, 1) }
                    ToolButton { text: "Tame Ring"; Layout.preferredWidth: 92; onClicked: eqLayer.surface.tameFeedbackHotspot() }
                    ToolLabel { text: "Reset"; Layout.preferredWidth: 42 }
                    ToolButton { text: "Lows"; Layout.preferredWidth: 62; onClicked: eqLayer.surface.resetBandRange(0, 4) }
                    ToolButton { text: "Mids"; Layout.preferredWidth: 62; onClicked: eqLayer.surface.resetBandRange(5, 9) }
                    ToolButton { text: "Highs"; Layout.preferredWidth: 64; onClicked: eqLayer.surface.resetBandRange(10, 14) }
                    Item { Layout.fillWidth: true }
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
