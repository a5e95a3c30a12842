import QtQuick
import QtTest

MusicCase {
    id: testCase
    name: "DeckCard"

    Component {
        id: playerComponent
        QtObject {
            property bool reachedEnd: true
            property var seeks: []
            function setPosition(ms) { seeks = seeks.concat([ms]) }
        }
    }
    Component {
        id: processorComponent
        QtObject {
            property real peakAmplitude: 0.25
            property int resets: 0
            function reset() { ++resets }
        }
    }

    property var player: null

    function createCard(properties) {
        player = playerComponent.createObject(testCase)
        operatorState.fillerAudioPipelineA = processorComponent.createObject(testCase)
        const base = { compact: false, deckName: "DECK A", trackTitle: "", deckStatus: "idle",
                       togglePlayback: function() { operatorState.record("toggle") }, deckA: true,
                       deckPlayer: player, positionMilliseconds: 0, durationMilliseconds: 200000,
                       width: 600, height: 200 }
        for (const key in properties || {})
            base[key] = properties[key]
        return createFrom("music/FillerDeckCard.qml", base)
    }

    function test_timesAndSliderRange_data() {
        return [
            { tag: "no length yet", position: 0, duration: 0, elapsed: "0:00", total: "0:00", to: 1, enabled: false },
            { tag: "negative position", position: -400, duration: 65000, elapsed: "0:00", total: "1:05", to: 65000,
              enabled: true },
            { tag: "long track", position: 4530000, duration: 4600000, elapsed: "75:30", total: "76:40",
              to: 4600000, enabled: true },
        ]
    }
    function test_timesAndSliderRange(data) {
        const card = createCard({ positionMilliseconds: data.position, durationMilliseconds: data.duration })
        compare(find(card, "elapsedTime").text, data.elapsed)
        compare(find(card, "totalTime").text, data.total)
        compare(find(card, "progressSlider").to, data.to)
        compare(find(card, "progressSlider").enabled, data.enabled)
    }

    function test_manyMovesSeekOnceThenOnRelease() {
        const card = createCard()
        const slider = find(card, "progressSlider")
        const y = slider.height / 2
        mousePress(slider, 10, y)
        for (let x = 20; x < 200; x += 10)
            mouseMove(slider, x, y)
        compare(player.seeks.length, 0)
        const dragged = slider.value
        card.positionMilliseconds = 5000  // progress during the drag does not move the handle
        compare(slider.value, dragged)
        tryVerify(function() { return player.seeks.length === 1 }, 500, "one seek per 40 ms")
        compare(player.seeks[0], dragged)
        mouseMove(slider, 300, y)
        const released = slider.value
        mouseRelease(slider, 300, y)
        compare(player.seeks.length, 2)
        compare(player.seeks[1], released)
        compare(player.reachedEnd, false)
        compare(operatorState.fillerAudioPipelineA.resets, 2)
        compare(flushCalls(), 1)
        card.positionMilliseconds = 1234
        compare(slider.value, 1234)
    }

    function test_pendingSeekDroppedOnTrackChange_data() {
        return [
            { tag: "path change", change: "path", seeks: 0 },
            { tag: "source signal for this deck", change: "signalA", seeks: 0 },
            { tag: "source signal for the other deck", change: "signalB", seeks: 1 },
        ]
    }
    function test_pendingSeekDroppedOnTrackChange(data) {
        const card = createCard()
        const slider = find(card, "progressSlider")
        const y = slider.height / 2
        mousePress(slider, 10, y)
        mouseMove(slider, 100, y)
        mouseMove(slider, 120, y)
        if (data.change === "path")
            operatorState.fillerDeckAPath = "/m/next.mp3"
        else
            operatorState.fillerMediaSourceChanged(data.change === "signalA")
        wait(80)
        mouseRelease(slider, 120, y)
        compare(player.seeks.length, data.seeks)
    }

    function test_labelModes_data() {
        return [
            { tag: "compact is icons only", compact: true, width: 800, mode: "icon" },
            { tag: "narrow card", compact: false, width: 439, mode: "icon" },
            { tag: "wide card follows the setting", compact: false, width: 440, mode: "text" },
        ]
    }
    function test_labelModes(data) {
        operatorState.fillerCommandLabelMode = "text"
        const card = createCard({ compact: data.compact, width: data.width })
        compare(card.effectiveCommandLabelMode, data.mode)
    }

    function test_compactHidesStopAndEject() {
        const card = createCard({ compact: true, showTransportControls: true })
        verify(!find(card, "cardTransport_stop").visible)
        verify(!find(card, "cardTransport_eject").visible)
        mouseClick(find(card, "cardTransport_previous"))
        mouseClick(find(card, "cardTransport_play"))
        mouseClick(find(card, "cardTransport_next"))
        compare(operatorState.takeRecorded(), ['previousFillerTrackForDeck([true])', "toggle",
                                               'nextFillerTrackForDeck([true])'])
    }

    function test_runningDeckOffersPause() {
        const card = createCard({ deckStatus: "fadingOut" })
        compare(find(card, "cardTransport_play").commandText, "Pause")
        card.deckStatus = "paused"
        compare(find(card, "cardTransport_play").commandText, "Play")
    }

    function test_deckBMirrorsAndKeepsItsColour() {
        operatorState.accentColor = "#FF0000"
        const card = createCard({ deckA: false, deckName: "DECK B" })
        const meter = find(card, "fillerCardVolumeB")
        compare(meter.x, card.width - meter.width - 10)
        const heading = findChild(card, "trackTitleViewport").parent.children[0]
        compare(heading.color, Qt.color("#00C98B"))
    }

    function test_gainMovesWriteTheDeck() {
        const card = createCard({ deckA: false, deckName: "DECK B" })
        const meter = find(card, "fillerCardVolumeB")
        const moved = []
        card.gainMoved.connect(function(v) { moved.push(v) })
        mouseClick(meter, meter.width / 2, meter.height / 4)
        compare(moved.length, 1)
        compare(operatorState.fillerDeckBGain, moved[0])
        verify(moved[0] > 0.7 && moved[0] < 0.8)
    }

    function test_marquee_data() {
        return [
            { tag: "empty", title: "", runs: false },
            { tag: "fits", title: "Short", runs: false },
            { tag: "too long", title: "A very long title that never fits ".repeat(6), runs: true },
        ]
    }
    function test_marquee(data) {
        const card = createCard({ trackTitle: data.title })
        const viewport = find(card, "trackTitleViewport")
        const text = find(card, "trackTitleText")
        wait(50)
        compare(viewport.marqueeNeeded, data.runs)
        compare(text.x, 0)
        if (!data.runs)
            return
        tryVerify(function() { return text.x < -5 }, 4000, "scrolls left after the pause")
        card.trackTitle = "Another very long title that does not fit either ".repeat(6)
        wait(50)
        compare(text.x, 0)
    }
}
