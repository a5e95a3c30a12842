import QtQuick
import QtTest

MusicCase {
    id: testCase
    name: "DeckEqualizer"

    function createPanel(deckA, properties) {
        const eq = createFrom("music/DeckEqualizerPanel.qml", { deckA: deckA, width: 320, height: 240 })
        return eq
    }

    function bandCalls() { return operatorState.recordedNamed("setFillerDeckEqualizerBandGain") }

    // The bottom dead band lies under the labels: only a drag reaches it.
    function test_pointerSetsTheGainUnderIt_data() {
        return [
            { tag: "top dead band", press: 5, release: 5, gains: [12] },
            { tag: "half-way", press: -1, release: -1, gains: [0] },
            { tag: "dragged to the bottom", press: -1, release: 10000, gains: [0, -12] },
            { tag: "dragged above the row", press: -1, release: -50, gains: [0, 12] },
        ]
    }
    function test_pointerSetsTheGainUnderIt(data) {
        const eq = createPanel(true)
        const row = find(eq, "deckEqBandRow")
        const at = function(y) { return y === -1 ? row.height / 2 : y }
        mousePress(row, 5, at(data.press))
        mouseMove(row, 5, at(data.release))
        mouseRelease(row, 5, at(data.release))
        compare(bandCalls(), data.gains.map(g => 'setFillerDeckEqualizerBandGain([false,0,' + g + '])'))
        compare(flushCalls(), 1)
    }

    function test_sidewaysDragSetsEachBandOnceAndFlushesOnRelease() {
        const eq = createPanel(false)
        const row = find(eq, "deckEqBandRow")
        const y = row.height / 2
        mousePress(row, 2, y)
        for (let x = 2; x <= row.width + 40; x += 4)
            mouseMove(row, x, y)
        mouseMove(row, row.width + 60, -50)
        compare(flushCalls(), 0)
        mouseRelease(row, row.width + 60, -50)
        const calls = bandCalls()
        compare(calls.length, 6)
        for (let band = 0; band < 5; ++band)
            compare(calls[band], 'setFillerDeckEqualizerBandGain([true,' + band + ',0])')
        compare(calls[5], 'setFillerDeckEqualizerBandGain([true,4,12])')
        compare(flushCalls(), 1)
    }

    function test_doubleClickResetsOneBand() {
        const eq = createPanel(true)
        const row = find(eq, "deckEqBandRow")
        operatorState.takeRecorded()
        mouseDoubleClickSequence(row, row.width - 3, 20)
        const calls = bandCalls()
        compare(calls[calls.length - 1], 'setFillerDeckEqualizerBandGain([false,4,0])')
    }

    function test_resetActsOnItsOwnDeck() {
        const eq = createPanel(false)
        mouseClick(find(eq, "fillerEqReset"))
        compare(operatorState.takeRecorded(), ['resetFillerDeckEqualizer([true])'])
    }

    function test_badGainListsShowFlat() {
        operatorState.fillerDeckAEqualizerGains = [12, null]
        operatorState.fillerDeckAEqualizerMeterLevels = [0.9, 0.7, NaN]
        const eq = createPanel(true)
        const first = find(eq, "fillerEqBand_0")
        const second = find(eq, "fillerEqBand_1")
        compare(second.gain, 0)
        compare(find(eq, "fillerEqBand_4").gain, 0)
        compare(findChild(first, "gainHandle").y, 0)
        const cell = findChild(second, "gainHandle").parent
        fuzzyCompare(findChild(second, "gainHandle").y, cell.height / 2 - 1.5, 0.01)
        compare(findChild(first, "levelBar").color, Qt.color("#ff5f4a"))
        compare(findChild(second, "levelBar").color, Qt.color("#ffd84d"))
        compare(find(eq, "fillerEqBand_2").level, 0)
    }

    function test_noFrequenciesShowsOnlyTheHeader() {
        operatorState.equalizerBandFrequencies = []
        const eq = createPanel(true)
        compare(findChild(eq, "fillerEqBand_0"), null)
        compare(eq.bandCount, 0)
    }
}
