import QtQuick
import QtTest
import KoloListenerSupport

AudienceTestCase {
    name: "AudienceCustomOverlay"

    readonly property string wide: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAIAAAB7QOjdAAAADUlEQVR4nGP4z8AARAAI/gH/xp559wAAAABJRU5ErkJggg=="

    LocalListener { id: listener }

    function layers(window) {
        return findAll(window.contentItem, function(node) { return node.objectName === "audienceCustomOverlay" })
    }

    function test_layers_on_the_stage() {
        const hostile = "<img src=\"http://127.0.0.1:" + listener.port + "/x.png\"><font size=7>X"
        operatorState.audienceOverlayFields = [
            { id: "a", type: "text", text: hostile, x: 9000, y: -5, width: 300, fontSize: 20, color: "#ffffff",
              enabled: true },
            { id: "b", type: "image", url: wide, x: 10, y: 10, width: 5000, enabled: true },
            { id: "c", type: "video", x: 0, y: 0, width: 100, enabled: true },
            { id: "d", type: "text", text: "off", width: 100, enabled: false },
        ]
        const window = createWindow()
        showWindow(window)
        const found = layers(window)
        compare(found.length, 4)
        const content = named(window.contentItem, "audienceContentArea")
        const text = named(found[0], "audienceCustomOverlayText")
        compare(text.textFormat, Text.PlainText)
        compare(text.text, hostile)
        compare(found[0].x, content.width - 300, "kept inside on the right")
        compare(found[0].y, 0)
        tryCompare(found[1], "height", content.width / 2)
        compare(Qt.point(found[1].x, found[1].width), Qt.point(0, content.width))
        verify(found[2].visible, "an unknown type is still there to drag")
        verify(!found[3].visible)
        perform()
        verify(!found[0].visible && !found[0].selected)
        wait(200)
        compare(listener.connections, 0)
    }

    Item { id: area; width: 800; height: 500 }

    function test_nudges_store_rounded_positions() {
        operatorState.audienceOverlayFields = [{ id: "a", type: "text", text: "Hi", x: 10.4, y: 10, width: 200,
                                                 fontSize: 20, enabled: true }]
        const layer = create("audience/AudienceCustomOverlay.qml", { settings: operatorState.audienceOverlayFields[0] })
        layer.parent = area
        layer.settings = Qt.binding(function() { return operatorState.audienceOverlayFields[0] })
        mouseClick(layer, 5, 5)
        verify(layer.selected)
        compare(operatorState.takeRecorded().pop(), 'updateAudienceOverlayField(["a",{"x":10,"y":10}])')
        layer.x = 597.4
        keyClick(Qt.Key_Right, Qt.ShiftModifier)
        compare(operatorState.takeRecorded(), ['updateAudienceOverlayField(["a",{"x":600,"y":10}])'])
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), [])
        keyClick(Qt.Key_Escape)
        verify(!layer.selected)
        operatorState.audienceOverlayFields = [Object.assign({}, operatorState.audienceOverlayFields[0], { x: 40 })]
        compare(layer.x, 40, "follows the record after a commit")
    }

    function test_one_selection_on_the_stage() {
        operatorState.audienceOverlayFields = [
            { id: "a", type: "text", text: "A", x: 0, y: 0, width: 200, fontSize: 20, enabled: true },
            { id: "b", type: "text", text: "B", x: 300, y: 0, width: 200, fontSize: 20, enabled: true },
        ]
        operatorState.audienceImageOverlay = { x: 0, y: 300, width: 100, url: wide, path: "/b/logo.png", enabled: true }
        const window = createWindow()
        showWindow(window)
        const found = layers(window)
        const picture = named(window.contentItem, "audienceImageOverlay")
        tryVerify(function() { return picture.imageReady }, 3000)
        mouseClick(found[0], 5, 5)
        mouseClick(found[1], 5, 5)
        verify(!found[0].selected && found[1].selected)
        mouseClick(picture, 5, 5)
        verify(picture.selected && !found[1].selected)
        mouseClick(found[0], 5, 5)
        verify(!picture.selected && found[0].selected)
    }
}
