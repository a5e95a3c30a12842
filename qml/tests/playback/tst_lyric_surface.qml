import QtQuick
import QtTest
import Kolo.Lyrics

PlaybackTestCase {
    name: "LyricSurface"

    // A projection stand-in whose rows the test writes.
    Component {
        id: projectionComponent
        QtObject {
            property var rows: []
            property var voiceNames: []
            property string selectionKey: ""
        }
    }

    function row(text, voice, start, end, upcoming) {
        return { text: text, voice: voice || "", upcoming: upcoming === true,
                 highlight: { start: start || 0, end: end || 0 } }
    }

    function surfaceWith(properties) {
        return create("playback/LyricSurface.qml", Object.assign({ width: 600, height: 400 }, properties || {}))
    }

    function test_empty_surface() {
        const surface = surfaceWith()
        compare(surface.rowModel.count, 0)
        verify(!named(surface, "lyricSingerLegend").visible)
        verify(!named(surface, "lyricCueText"))
    }

    function test_colours_by_singer_data() {
        return [
            { tag: "known singer", voice: "Bob", colours: ["#111111", "#222222"], expected: "#222222" },
            { tag: "no colour for the singer", voice: "Cy", colours: ["#111111", "#222222"], expected: "#ffffff" },
            { tag: "unknown singer", voice: "Zed", colours: ["#111111", "#222222", "#333333"], expected: "#ffffff" },
            { tag: "no singer takes the first colour", voice: "", colours: ["#111111"], expected: "#111111" },
            { tag: "no singer and no colours", voice: "", colours: [], expected: "#ffffff" }
        ]
    }
    function test_colours_by_singer(data) {
        const projection = projectionComponent.createObject(this, { voiceNames: ["Ann", "Bob", "Cy"] })
        const surface = surfaceWith({ projection: projection, singerColors: data.colours, textColor: "#ffffff" })
        sameColor(surface.colorForVoice(data.voice), data.expected)
        projection.destroy()
    }

    function test_legend_data() {
        return [
            { tag: "one singer", names: ["Ann"], visible: false, entries: 1 },
            { tag: "two singers", names: ["Ann", "Bob"], visible: true, entries: 2 },
            { tag: "at most five", names: ["A", "B", "C", "D", "E", "F", "G"], visible: true, entries: 5 }
        ]
    }
    function test_legend(data) {
        const projection = projectionComponent.createObject(this, { voiceNames: data.names })
        const surface = surfaceWith({ projection: projection })
        const legend = named(surface, "lyricSingerLegend")
        compare(legend.visible, data.visible)
        compare(findAll(legend, function(node) { return node.spacing === 6 }).length, data.entries)
        projection.destroy()
    }

    function test_rows_are_updated_in_place() {
        const projection = projectionComponent.createObject(this, { voiceNames: ["Ann", "Bob"] })
        const surface = surfaceWith({ projection: projection, textSize: 40 })
        projection.rows = [row("one", "Ann", 0, 2), row("two", "", 0, 0, true), row("three", "Bob")]
        projection.rowsChanged()
        compare(surface.rowModel.count, 3)
        const cues = findAll(surface, function(node) { return node.objectName === "lyricCueText" })
        compare(cues.length, 3)
        compare(cues[1].pixelSize, 30, "an upcoming row at three quarters")
        compare(cues[0].pixelSize, 40)
        const captions = findAll(surface, function(node) { return node.objectName === "lyricVoiceText" })
        compare(captions[0].font.pixelSize, 20)
        verify(!captions[1].visible, "no caption without a singer")

        // A highlight change rewrites the row but keeps every delegate.
        projection.rows = [row("one", "Ann", 0, 3), row("two", "", 0, 0, true)]
        projection.rowsChanged()
        compare(surface.rowModel.count, 2)
        const after = findAll(surface, function(node) { return node.objectName === "lyricCueText" })
        compare(after[0], cues[0], "the first delegate stays")
        compare(after[0].highlightEnd, 3)
    }

    function test_only_changed_roles_are_written() {
        const surface = surfaceWith()
        const rows = [row("one", "", 0, 1), row("two")]
        surface.publishRows(rows)
        let writes = 0
        const spy = function() { writes += 1 }
        surface.rowModel.dataChanged.connect(spy)
        surface.publishRows(rows)
        compare(writes, 0, "the same rows again write nothing")
        surface.publishRows([row("one", "", 0, 2), row("two")])
        compare(writes, 1)
        surface.rowModel.dataChanged.disconnect(spy)
    }

    function test_tall_rows_shrink_to_fit() {
        const surface = surfaceWith({ height: 120, textSize: 60 })
        const projection = projectionComponent.createObject(this)
        surface.projection = projection
        projection.rows = [row("one"), row("two"), row("three"), row("four")]
        projection.rowsChanged()
        const column = named(surface, "lyricCueText").parent.parent
        tryVerify(function() { return column.scale < 1 }, 1000, "rows taller than the area")
        surface.height = 2000
        compare(column.scale, 1)
        projection.destroy()
    }

    function test_back_to_the_local_projection() {
        const projection = projectionComponent.createObject(this)
        const surface = surfaceWith({ projection: projection })
        projection.rows = [row("external")]
        projection.rowsChanged()
        compare(surface.rowModel.count, 1)
        surface.projection = null
        compare(surface.rowModel.count, surface.displayRows.length, "republished from the local projection")
        projection.destroy()
    }
}
