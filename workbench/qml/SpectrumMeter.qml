// 24 band columns of 12 segments; floor(12 × level) light from the bottom.
// No timer of its own: it repaints when the document publishes bands.
import QtQuick

Item {
    id: meter
    objectName: "spectrumMeter"

    required property QtObject document

    readonly property bool live: document.playing && document.spectrumAvailable

    function litSegments(level) {
        return live ? Math.max(0, Math.min(12, Math.floor(level * 12 + 1e-9))) : 0
    }

    Accessible.role: Accessible.Indicator
    Accessible.name: "Audio frequency spectrum"
    Accessible.description: document.spectrumAvailable ? "Live decoded audio, 24 bands" : "Idle"

    Row {
        anchors.fill: parent
        spacing: 3
        Repeater {
            model: 24
            Item {
                id: band
                required property int index
                readonly property int lit: meter.litSegments(Number((meter.document.bands || [])[index]) || 0)
                width: (meter.width - 69) / 24
                height: meter.height
                Column {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 58
                    spacing: 2
                    Repeater {
                        model: 12
                        Rectangle {
                            required property int index
                            width: band.width
                            height: 3
                            color: Theme.accent
                            opacity: 12 - index <= band.lit ? 0.8 : 0.06
                        }
                    }
                }
            }
        }
    }
}
