import QtQuick
import QtTest

AudienceTestCase {
    name: "AudienceQrOverlay"

    Item { id: area; width: 1920; height: 1080 }

    Component {
        id: accessComponent
        QtObject {
            property string url: "http://192.168.1.5:8080/request?v=a b"
            property int qrMode: 1
            property int corner: 3
            property int size: 220
            property bool customPosition: false
            property int positionX: 0
            property int positionY: 0
            property var stored: []
            function setPosition(x, y) {
                stored = stored.concat([[x, y]])
                positionX = x
                positionY = y
                customPosition = true
            }
        }
    }

    function createQr(access, performing) {
        const qr = create("audience/AudienceQrOverlay.qml", { access: access, performanceActive: performing === true,
                                                              available: true })
        qr.parent = area
        qr.anchors.fill = area
        return qr
    }

    function test_visibility_data() {
        return [
            { tag: "between songs", mode: 1, performing: false, shown: true },
            { tag: "mode 1 during a song", mode: 1, performing: true, shown: false },
            { tag: "mode 2 during a song", mode: 2, performing: true, shown: true },
            { tag: "off", mode: 0, performing: false, shown: false },
            { tag: "no address", mode: 2, url: "", performing: false, shown: false },
        ]
    }

    function test_visibility(data) {
        const access = createTemporaryObject(accessComponent, this, { qrMode: data.mode })
        if (data.url !== undefined)
            access.url = data.url
        compare(createQr(access, data.performing).visible, data.shown)
        testSupport.takeWarnings()
    }

    function test_corner_card_and_source() {
        const access = createTemporaryObject(accessComponent, this)
        const qr = createQr(access)
        const card = named(qr, "audienceQrCard")
        compare(card.width, 244)
        compare(card.x, 1652)
        compare(card.y + card.height, 1080 - 24)
        const picture = findItem(card, function(node) { return node.sourceSize !== undefined && node.smooth === false })
        compare(picture.width, 220)
        // The whole address travels as one escaped path segment.
        verify(String(picture.source).indexOf("image://kolo-qr/http%3A%2F%2F192.168.1.5%3A8080%2Frequest%3Fv%3Da") === 0,
               String(picture.source))
        testSupport.takeWarnings()
    }

    function test_click_and_nudges_store_the_place() {
        const access = createTemporaryObject(accessComponent, this)
        const qr = createQr(access)
        const card = named(qr, "audienceQrCard")
        mouseClick(card, 10, 10)
        verify(qr.selected)
        compare(access.stored, [[1652, Math.round(1080 - 24 - card.height)]])
        card.y = 1080 - card.height - 3
        keyClick(Qt.Key_Down, Qt.ShiftModifier)
        compare(access.stored[1], [1652, Math.round(1080 - card.height)])
        keyClick(Qt.Key_Escape)
        verify(!qr.selected)
        access.positionX = 5000
        compare(card.x, 1920 - card.width, "a stored place off screen stands at the edge")
        testSupport.takeWarnings()
    }
}
