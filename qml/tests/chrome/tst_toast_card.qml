import QtQuick
import KoloQtQuick

ChromeTestCase {
    id: testCase
    name: "ToastCard"

    Component { id: hostComponent; Item {} }

    // A card placed in a host of the given width (or in none).
    function cardIn(hostWidth) {
        const component = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/ToastCard.qml")
        if (hostWidth === undefined)
            return createTemporaryObject(component, null)
        const host = createTemporaryObject(hostComponent, testCase, { width: hostWidth, height: 400 })
        return createTemporaryObject(component, host)
    }

    function timerOf(toast) {
        for (let i = 0; i < toast.resources.length; ++i)
            if (toast.resources[i].hasOwnProperty("repeat"))
                return toast.resources[i]
        return null
    }

    function bodyOf(toast) { return toast.children[0] }
    function textOf(toast) { return bodyOf(toast).children[1] }

    function test_hiddenUntilTheFirstToast() {
        const toast = cardIn(1000)
        compare(toast.opacity, 0)
        verify(!toast.visible)
        verify(!timerOf(toast).running)
        operatorState.raiseToast("Singer added")
        compare(toast.opacity, 1, "the first toast ever shows")
        verify(toast.visible)
        compare(textOf(toast).text, "Singer added")
        compare(textOf(toast).textFormat, Text.PlainText)
        verify(timerOf(toast).running)
    }

    // The serial handler must not trust its own copy of the text, which can
    // still hold the toast before when both bindings hear the same signal.
    function test_serialJudgesTheStatesText() {
        const toast = cardIn(1000)
        toast.message = ""
        operatorState.raiseToast("Queue saved")
        compare(toast.opacity, 1)
    }

    function test_sameTextTwiceRestartsTheDisplayTime() {
        const toast = cardIn(1000)
        toast.displayMilliseconds = 400
        operatorState.raiseToast("Saved")
        wait(250)
        operatorState.raiseToast("Saved")
        wait(250)
        compare(toast.opacity, 1, "the second toast started the time over")
        tryCompare(toast, "opacity", 0, 1000)
        verify(!toast.visible)
    }

    function test_emptySerialChangesChangeNothing() {
        const toast = cardIn(1000)
        operatorState.toastSerial += 1
        compare(toast.opacity, 0, "hidden stays hidden")
        operatorState.raiseToast("Shown")
        operatorState.toastMessage = ""
        operatorState.toastSerial += 1
        compare(toast.opacity, 1, "a shown card stays")
        verify(timerOf(toast).running)
    }

    function test_aNewToastTurnsTheFadeAround() {
        operatorState.animationMode = "long"
        const toast = cardIn(1000)
        operatorState.raiseToast("One")
        tryCompare(toast, "opacity", 1, 1000)
        timerOf(toast).triggered()
        tryVerify(function() { return toast.opacity < 0.95 && toast.opacity > 0 }, 1000, "fading out")
        operatorState.raiseToast("Two")
        tryCompare(toast, "opacity", 1, 1000)
        verify(timerOf(toast).running)
        compare(textOf(toast).text, "Two")
    }

    function test_motionByAnimationMode_data() {
        return [
            { tag: "quick", mode: "quick", display: 4200 },
            { tag: "standard", mode: "standard", display: 5000 },
            { tag: "long", mode: "long", display: 5600 },
            { tag: "off", mode: "off", display: 3600 },
            { tag: "subtle", mode: "subtle", display: 4600 },
            { tag: "unknown", mode: "bouncy", display: 4600 }
        ]
    }

    function test_motionByAnimationMode(data) {
        operatorState.animationMode = data.mode
        const toast = cardIn(1000)
        compare(toast.displayMilliseconds, data.display)
        compare(timerOf(toast).interval, data.display)
        operatorState.raiseToast("Mode " + data.mode)
        if (data.mode === "off")
            compare(toast.opacity, 1, "no fade: the card shows at once")
        else
            verify(toast.opacity < 1, "fades in")
        tryCompare(toast, "opacity", 1, 1000)
    }

    function test_cardWidth_data() {
        return [
            { tag: "wide host", host: 1000, width: 520 },
            { tag: "narrow host", host: 400, width: 352 },
            { tag: "fraction dropped", host: 400.6, width: 352 },
            { tag: "minimum", host: 300, width: 280 },
            { tag: "no host", host: undefined, width: 520 }
        ]
    }

    function test_cardWidth(data) {
        const toast = cardIn(data.host)
        compare(toast.cardWidth, data.width)
        compare(toast.width, data.width)
        compare(bodyOf(toast).width, data.width)
    }

    function test_cardGrowsWithItsText() {
        const toast = cardIn(1000)
        operatorState.raiseToast("Short")
        compare(toast.height, 68)
        let wall = ""
        for (let i = 0; i < 1000; ++i)
            wall += "word "
        operatorState.raiseToast(wall)
        compare(toast.width, 520)
        verify(textOf(toast).lineCount > 10)
        compare(toast.height, textOf(toast).implicitHeight + 28)
        verify(textOf(toast).implicitHeight > 60)
    }

    function test_textSize_data() {
        return [
            { tag: "small base font", base: 10, size: 14 },
            { tag: "large base font", base: 20, size: 21 }
        ]
    }

    function test_textSize(data) {
        operatorState.applicationFontSize = data.base
        const toast = cardIn(1000)
        compare(textOf(toast).font.pixelSize, data.size)
    }

    function test_everyInstanceShowsTheToast() {
        const main = cardIn(1000)
        const history = cardIn(600)
        operatorState.raiseToast("Session saved")
        compare([main.opacity, history.opacity], [1, 1])
        compare([textOf(main).text, textOf(history).text], ["Session saved", "Session saved"])
    }
}
