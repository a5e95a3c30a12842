// One deck's graphic equaliser: live level bars, a flat centre line and a
// gain handle per band; press or drag anywhere to set gains, double-click a
// band back to 0 dB.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "MusicRules.js" as MusicRules

Rectangle {
    id: deckEq

    required property bool deckA
    readonly property var bandFrequencies: operatorState.equalizerBandFrequencies || []
    readonly property int bandCount: bandFrequencies.length
    readonly property var gains: (deckA ? operatorState.fillerDeckAEqualizerGains
                                        : operatorState.fillerDeckBEqualizerGains) || []
    readonly property var levels: (deckA ? operatorState.fillerDeckAEqualizerMeterLevels
                                         : operatorState.fillerDeckBEqualizerMeterLevels) || []
    readonly property color centerLineColor: operatorState.borderColor
    readonly property color handleColor: operatorState.surfaceTextColor(color)
    readonly property color labelColor: operatorState.textSecondaryColor

    function frequencyLabel(frequency) { return MusicRules.frequencyLabel(frequency) }
    function bandHue(index) { return MusicRules.bandHue(index, bandCount) }
    function bandColor(index, saturation, lightness) {
        const hue = bandHue(index)
        return Qt.hsla(hue < 0 ? hue + 1 : hue, saturation, lightness, 1)
    }
    function backgroundColor(index) {
        const c = bandColor(index, 0.78, 0.48)
        return Qt.tint(operatorState.sunkenSurfaceColor, Qt.rgba(c.r, c.g, c.b, 0.2))
    }
    function liveColor(index, level) {
        if (level > 0.82)
            return "#ff5f4a"
        if (level > 0.62)
            return "#ffd84d"
        return bandColor(index, 0.96, 0.6 + 0.1 * Math.max(0, Math.min(1, level)))
    }

    objectName: deckA ? "fillerEqA" : "fillerEqB"
    color: operatorState.sunkenSurfaceColor
    radius: 5
    border.width: 0
    clip: true

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 5

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 18

            ThemeText {
                Layout.fillWidth: true
                text: (deckEq.deckA ? "DECK A" : "DECK B") + " EQ"
                font.bold: true
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                color: deckEq.deckA ? operatorState.accentColor : "#00C98B"
            }
            OperatorButton {
                objectName: "fillerEqReset"
                commandText: "Reset"
                commandIcon: ""
                commandLabelMode: "text"
                Layout.preferredWidth: 54
                Layout.preferredHeight: 22
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                onClicked: operatorState.resetFillerDeckEqualizer(!deckEq.deckA)
            }
        }

        RowLayout {
            id: deckEqBandRow
            objectName: "deckEqBandRow"

            // The last band and gain set in this drag: a move inside one band
            // step sends nothing.
            property int lastBand: -1
            property real lastGain: NaN

            function bandIndexAt(x) { return MusicRules.bandIndexAt(x, width, deckEq.bandCount) }
            function gainAt(y) { return MusicRules.gainAt(y, height) }
            function updateBandAt(x, y) {
                const band = bandIndexAt(x)
                const gain = gainAt(y)
                if (band === lastBand && gain === lastGain)
                    return
                lastBand = band
                lastGain = gain
                operatorState.setFillerDeckEqualizerBandGain(!deckEq.deckA, band, gain)
            }

            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 2

            Repeater {
                model: deckEq.bandCount
                delegate: ColumnLayout {
                    id: bandColumn
                    required property int index
                    readonly property real gain: MusicRules.entryOf(deckEq.gains, index)
                    readonly property real level: MusicRules.entryOf(deckEq.levels, index)
                    objectName: "fillerEqBand_" + index
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: 1
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 2

                    Rectangle {
                        id: bandCell
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumHeight: 38
                        radius: 3
                        color: deckEq.backgroundColor(bandColumn.index)
                        clip: true

                        Rectangle {
                            objectName: "levelBar"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            height: Math.max(1, parent.height * Math.max(0, Math.min(1, bandColumn.level)))
                            color: deckEq.liveColor(bandColumn.index, bandColumn.level)
                            opacity: 0.78
                        }
                        Rectangle {
                            width: parent.width
                            height: 2
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: parent.height / 2 - 1
                            color: deckEq.centerLineColor
                        }
                        Rectangle {
                            objectName: "gainHandle"
                            x: 1
                            width: Math.max(1, parent.width - 2)
                            height: 3
                            radius: 1
                            color: deckEq.handleColor
                            y: MusicRules.handleY(bandColumn.gain, parent.height)
                        }
                        MouseArea {
                            anchors.fill: parent
                            preventStealing: true
                            function rowPoint(mouse) { return mapToItem(deckEqBandRow, mouse.x, mouse.y) }
                            onPressed: function(mouse) {
                                deckEqBandRow.lastBand = -1
                                const p = rowPoint(mouse)
                                deckEqBandRow.updateBandAt(p.x, p.y)
                            }
                            onPositionChanged: function(mouse) {
                                if (!pressed)
                                    return
                                const p = rowPoint(mouse)
                                deckEqBandRow.updateBandAt(p.x, p.y)
                            }
                            onReleased: operatorState.flushControlSettings()
                            onCanceled: operatorState.flushControlSettings()
                            onDoubleClicked: function(mouse) {
                                const p = rowPoint(mouse)
                                operatorState.setFillerDeckEqualizerBandGain(!deckEq.deckA,
                                                                             deckEqBandRow.bandIndexAt(p.x), 0)
                            }
                        }
                    }
                    ThemeText {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 10
                        text: deckEq.frequencyLabel(deckEq.bandFrequencies[bandColumn.index])
                        color: deckEq.labelColor
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(8, "caption")
                        font.family: KoloThemeLibrary.monospaceFont
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
            }
        }
    }
}
