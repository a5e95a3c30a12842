import QtQuick
import QtTest
import Kolo.Lyrics 1.0

TestCase {
    id: testCase
    name: "LyricsModule"
    when: windowShown
    width: 400
    height: 200

    Component { id: projectionComponent; LyricProjection {} }
    Component { id: textComponent; CachedLyricText { width: 300 } }
    Component { id: clockComponent; PresentationClock {} }

    function test_typesAreCreatableAndReadable() {
        var projection = createTemporaryObject(projectionComponent, null)
        verify(projection !== null)
        compare(projection.cues.length, 0)
        compare(projection.sourceTime, 0)
        compare(projection.synchronizedLyrics, true)
        compare(projection.rows.length, 0)
        compare(projection.voiceNames.length, 0)
        compare(projection.selectionKey, "")
        compare(projection.selectionRevision, 0)
        compare(projection.visitedNodes, 0)

        var text = createTemporaryObject(textComponent, testCase)
        verify(text !== null)
        compare(text.text, "")
        compare(text.pixelSize, 32)
        compare(text.highlightStart, -1)
        compare(text.highlightEnd, -1)
        verify(text.layoutRevision >= 0)
        verify(text.rasterRevision >= 0)
        verify(text.contentHeight >= 0)
        compare(text.color, Qt.rgba(1, 1, 1, 1))

        var clock = createTemporaryObject(clockComponent, null)
        verify(clock !== null)
        compare(clock.sourceTime, 0)
        compare(clock.advancing, false)
    }

    function test_projectionPublishesRowsForCues() {
        var projection = createTemporaryObject(projectionComponent, null)
        projection.cues = [{ "text": "la la", "voice": "", "startMs": 1000, "hasEnd": false, "words": [] }]
        compare(projection.selectionKey, "0:-2,")
        projection.sourceTime = 1500
        compare(projection.rows.length, 1)
        compare(projection.rows[0].rich, "<u>la la</u>")
    }

    function test_clockFollowsAnchorsWhileStopped() {
        var clock = createTemporaryObject(clockComponent, null)
        clock.anchor(5000, 1.0, false, 60000)
        compare(clock.sourceTime, 5000)
        clock.reset(70000)
        compare(clock.sourceTime, 60000)
    }

    function test_readOnlyPropertiesRefuseWrites() {
        var projection = createTemporaryObject(projectionComponent, null)
        var clock = createTemporaryObject(clockComponent, null)
        var text = createTemporaryObject(textComponent, testCase)
        var refused = 0
        var writes = [
            function() { projection.rows = [] },
            function() { projection.selectionKey = "x" },
            function() { clock.sourceTime = 5 },
            function() { clock.advancing = true },
            function() { text.rasterRevision = 9 },
            function() { text.contentHeight = 9 }
        ]
        for (var i = 0; i < writes.length; ++i) {
            try { writes[i]() } catch (e) { ++refused }
        }
        compare(refused, writes.length)
        compare(projection.selectionKey, "")
        compare(clock.sourceTime, 0)
    }

    function test_textLaysOutWhenShown() {
        var text = createTemporaryObject(textComponent, testCase, { "text": "sing along", "pixelSize": 20 })
        tryVerify(function() { return text.layoutRevision > 0 && text.contentHeight > 0 })
        var raster = text.rasterRevision
        text.highlightStart = 0
        text.highlightEnd = 4
        wait(50)
        compare(text.rasterRevision, raster)
    }
}
