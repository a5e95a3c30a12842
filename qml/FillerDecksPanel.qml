// The music decks: two deck players, the shared progress reports and the
// spectral meters that only run while someone can see them.
import QtQuick

Item {
    id: panel

    property bool dialogActive: false
    readonly property real crossfadePosition: Math.max(0, Math.min(1, ((operatorState.fillerCrossfader || 0) + 1) / 2))
    readonly property real deckAFader: operatorState.fillerCrossfaderCurve === "linear"
                                       ? 1 - crossfadePosition : Math.cos(crossfadePosition * Math.PI / 2)
    readonly property real deckBFader: operatorState.fillerCrossfaderCurve === "linear"
                                       ? crossfadePosition : Math.sin(crossfadePosition * Math.PI / 2)
    readonly property bool revealed: operatorState.fillerPanelCollapsed !== true
    readonly property bool spectralMeterVisibleA: deckEqualizerVisible(true)
                                                  && ((visible && revealed) || operatorState.fillerDialogVisible === true)
    readonly property bool spectralMeterVisibleB: deckEqualizerVisible(false)
                                                  && ((visible && revealed) || operatorState.fillerDialogVisible === true)
    property alias deckAPlayer: deckA.player
    property alias deckBPlayer: deckB.player
    property alias deckAAudio: deckA.audio
    property alias deckBAudio: deckB.audio

    function deckViewMode() {
        const shown = operatorState.showFillerDeckEqualizer === true
        const a = operatorState.fillerDeckAEqualizerVisible === true
        const b = operatorState.fillerDeckBEqualizerVisible === true
        if (shown && b && !a)
            return "bEq"
        if (shown && a && !b)
            return "aEq"
        return "dual"
    }
    function deckEqualizerVisible(forDeckA) { return deckViewMode() === (forDeckA ? "aEq" : "bEq") }

    onSpectralMeterVisibleAChanged: deckA.processorCall("setSpectralMeterEnabled", spectralMeterVisibleA)
    onSpectralMeterVisibleBChanged: deckB.processorCall("setSpectralMeterEnabled", spectralMeterVisibleB)

    FillerDeckPlayer { id: deckA; deckA: true; fader: panel.deckAFader }
    FillerDeckPlayer { id: deckB; deckA: false; fader: panel.deckBFader }

    Timer {
        id: progressTimer
        objectName: "fillerProgressTimer"
        interval: 100
        repeat: true
        running: deckA.active || deckB.active
        onTriggered: {
            operatorState.updateFillerDeckProgress(true, deckA.player.position, deckA.player.duration)
            operatorState.updateFillerDeckProgress(false, deckB.player.position, deckB.player.duration)
        }
    }

    Component.onCompleted: {
        deckA.processorCall("setSpectralMeterEnabled", spectralMeterVisibleA)
        deckB.processorCall("setSpectralMeterEnabled", spectralMeterVisibleB)
    }
}
