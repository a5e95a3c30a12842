import QtQuick
import QtTest

AudienceTestCase {
    name: "AudienceImageOverlay"

    readonly property string wide: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAIAAAB7QOjdAAAADUlEQVR4nGP4z8AARAAI/gH/xp559wAAAABJRU5ErkJggg=="
    readonly property string tall: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAAECAIAAADAusJtAAAADklEQVR4nGP4z8DAgIQBI+wD/TXZ3PwAAAAASUVORK5CYII="

    Item { id: area; width: 800; height: 500 }

    function createOverlay(record) {
        const overlay = create("audience/AudienceImageOverlay.qml", { settings: record })
        overlay.parent = area
        return overlay
    }

    function test_box_follows_record_and_picture_data() {
        return [
            { tag: "wide picture", record: { x: 100, y: 50, width: 300, url: wide },
              box: Qt.rect(100, 50, 300, 150) },
            { tag: "wider than the area", record: { x: 100, y: 0, width: 2000, url: wide },
              box: Qt.rect(0, 0, 800, 400) },
            { tag: "taller than the area", record: { x: 0, y: 0, width: 300, url: tall },
              box: Qt.rect(0, 0, 300, 500) },
            { tag: "negative and off-screen place", record: { x: -50, y: 9000, width: 200, url: wide },
              box: Qt.rect(0, 400, 200, 100) },
            { tag: "broken picture stays a square", record: { x: 0, y: 0, width: 200, url: "data:image/png;base64,AAAA" },
              box: Qt.rect(0, 0, 200, 200) },
        ]
    }

    function test_box_follows_record_and_picture(data) {
        const overlay = createOverlay(data.record)
        const picture = named(overlay, "audienceOverlayPicture")
        tryVerify(function() { return picture.status !== Image.Loading }, 3000)
        compare(Qt.rect(overlay.x, overlay.y, overlay.width, overlay.height), data.box)
        testSupport.takeWarnings()
    }

    function test_keys_nudge_and_save() {
        operatorState.audienceImageOverlay = { x: 5, y: 20, width: 200, url: wide }
        const overlay = createOverlay(operatorState.audienceImageOverlay)
        overlay.settings = Qt.binding(function() { return operatorState.audienceImageOverlay })
        tryVerify(function() { return overlay.imageReady }, 3000)
        overlay.selected = true
        overlay.forceActiveFocus()
        operatorState.takeRecorded()
        keyClick(Qt.Key_Left, Qt.ShiftModifier)
        compare(overlay.x, 0)
        keyClick(Qt.Key_Down)
        compare(overlay.y, 21)
        compare(operatorState.takeRecorded(), ['updateAudienceImageOverlay([{"x":0,"y":20},true])',
                                               'updateAudienceImageOverlay([{"x":0,"y":21},true])'])
        keyClick(Qt.Key_Return)
        compare(operatorState.takeRecorded(), [])
        keyClick(Qt.Key_Escape)
        compare(overlay.selected, false)
    }

    function test_drag_commits_unrounded_and_settles() {
        operatorState.audienceImageOverlay = { x: 0, y: 0, width: 200, url: wide }
        const overlay = createOverlay(operatorState.audienceImageOverlay)
        overlay.settings = Qt.binding(function() { return operatorState.audienceImageOverlay })
        let picked = 0
        overlay.selectedByPointer.connect(function() { ++picked })
        tryVerify(function() { return overlay.imageReady }, 3000)
        mousePress(overlay, 10, 10)
        mouseMove(overlay, 40, 30)
        mouseMove(overlay, 80.5, 60)
        mouseRelease(overlay, 80.5, 60)
        compare(picked, 1)
        verify(overlay.selected)
        const stored = operatorState.audienceImageOverlay
        compare(Qt.point(overlay.x, overlay.y), Qt.point(stored.x, stored.y))
        verify(stored.x > 0 && stored.y > 0)
        operatorState.audienceImageOverlay = Object.assign({}, stored, { x: 300 })
        compare(overlay.x, 300, "follows the record again after the drag")
    }

    function test_window_hides_it_during_a_song_and_an_ad() {
        operatorState.audienceImageOverlay = { x: 0, y: 0, width: 200, url: wide, path: "/b/logo.png", enabled: true }
        const window = createWindow()
        showWindow(window)
        const overlay = named(window.contentItem, "audienceImageOverlay")
        verify(overlay.visible)
        operatorState.activeScheduledAudienceAd = true
        verify(!overlay.visible)
        operatorState.activeScheduledAudienceAd = false
        perform()
        verify(!overlay.visible)
    }
}
