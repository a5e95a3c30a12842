// One band of the equaliser: its gain, the live level, the gain handle and
// the A marker. The pointer belongs to the whole row: a sideways drag sets
// every band it crosses.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

ColumnLayout {
    id: band

    required property int index
    required property Item surface
    required property Item bandRow
    readonly property real gain: EqualizerCurves.numberOf(surface.eqGains[index])
    readonly property real level: EqualizerCurves.numberOf(surface.eqMeterLevels[index])
    readonly property bool compareShown: surface.expanded && surface.eqCompareGains.length === surface.eqBandCount

    objectName: "equalizerBand_" + index
    spacing: 3
    Layout.minimumWidth: 0
    Layout.preferredWidth: 1
    Layout.fillWidth: true
    Layout.fillHeight: true

    ThemeText {
        objectName: "bandGainLabel"
        text: EqualizerCurves.gainLabel(band.gain)
        color: band.surface.eqTextColor
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(9, "caption")
        font.family: KoloThemeLibrary.monospaceFont
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.NoWrap
        Layout.fillWidth: true
        Layout.preferredHeight: 12
        Layout.minimumHeight: 12
        Layout.maximumHeight: 12
    }

    Rectangle {
        id: cell

        radius: 4
        clip: true
        color: band.surface.eqBandBackgroundColor(band.index)
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 54

        Rectangle {
            objectName: "bandLevelBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.max(1, cell.height * Math.max(0, Math.min(1, band.level)))
            color: band.surface.eqLiveColor(band.index, band.level)
            opacity: 0.64 + 0.28 * band.surface.eqVibrance
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: cell.height / 2 - 1
            width: cell.width
            height: 2
            color: band.surface.eqCenterLineColor
        }
        Rectangle {
            objectName: "bandGainHandle"
            x: 1
            width: Math.max(1, cell.width - 2)
            height: 3
            radius: 1
            color: band.surface.eqHandleColor
            y: EqualizerCurves.handleY(band.gain, height, cell.height)
        }
        Rectangle {
            objectName: "bandCompareMarker"
            visible: band.compareShown
            x: 2
            width: Math.max(1, cell.width - 4)
            height: 2
            radius: 1
            color: operatorState.themeTextColor("#ffd84d")
            opacity: 0.95
            y: EqualizerCurves.handleY(EqualizerCurves.numberOf(band.surface.eqCompareGains[band.index]), height,
                                       cell.height)
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true

            function rowPoint(mouse) { return mapToItem(band.bandRow, mouse.x, mouse.y) }

            onPressed: function(mouse) {
                const point = rowPoint(mouse)
                band.bandRow.updateBandAt(point.x, point.y)
            }
            onPositionChanged: function(mouse) {
                if (!pressed)
                    return
                const point = rowPoint(mouse)
                band.bandRow.updateBandAt(point.x, point.y)
            }
            onReleased: operatorState.flushControlSettings()
            onCanceled: operatorState.flushControlSettings()
            onDoubleClicked: function(mouse) {
                operatorState.setEqualizerBandGain(band.bandRow.bandIndexAt(rowPoint(mouse).x), 0)
            }
        }
    }

    ThemeText {
        objectName: "bandFrequencyLabel"
        text: EqualizerCurves.frequencyLabel(band.surface.eqBandFrequencies[band.index])
        color: band.surface.eqTextColor
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(9, "caption")
        font.family: KoloThemeLibrary.monospaceFont
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.NoWrap
        Layout.fillWidth: true
        Layout.preferredHeight: 12
        Layout.minimumHeight: 12
        Layout.maximumHeight: 12
    }
}
