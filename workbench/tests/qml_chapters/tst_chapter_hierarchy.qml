import QtQuick
import QtTest
import KoloSonmill
import "../qml_fakes/find.js" as Find

Item {
    id: stage
    width: 800
    height: 600

    Component {
        id: hierarchyComponent
        ChapterHierarchy { width: 700 }
    }

    TestCase {
        name: "ChapterHierarchy"
        when: windowShown

        function cleanup() {
            compare(testSupport.takeWarnings(), [], "QML warnings")
        }

        function toc(id, children, extra) {
            return Object.assign({ "kind": "toc", "elementId": id, "title": "", "children": children,
                                   "topLevel": false }, extra || {})
        }
        function chapter(id, title, extra) {
            return Object.assign({ "kind": "chapter", "elementId": id, "title": title, "children": [] }, extra || {})
        }

        function rowsOf(records, report, tagLabel) {
            const view = createTemporaryObject(hierarchyComponent, stage, {
                "document": { "chapters": records, "filePath": "/m/a.mp3",
                              "tagVersionLabel": tagLabel === undefined ? "ID3v2.4" : tagLabel },
                "structureReport": report || {} })
            return view.nodes
        }

        function labels(rows) {
            return rows.map(row => "  ".repeat(row.depth) + row.label + (row.problem ? " !" : ""))
        }

        function test_record_graphs_data() {
            return [
                { tag: "nothing", records: [], label: "", rows: ["/m/a.mp3", "  Metadata · chapter structure"] },
                { tag: "contents lists itself", records: [toc("t", ["t"], { "topLevel": true })], rows: [
                    "/m/a.mp3", "  ID3v2.4 · chapter structure", "    Contents: t", "      Contents: t · Cycle !"] },
                { tag: "duplicate ids", records: [toc("t", ["c"], { "topLevel": true }), chapter("c", "A"), chapter("c", "B")],
                  rows: ["/m/a.mp3", "  ID3v2.4 · chapter structure", "    Contents: t",
                         "      Chapter: A · Duplicate ID c !", "      Chapter: B · Duplicate ID c !"] },
                { tag: "shared chapter and contents",
                  records: [toc("t1", ["c", "s"], { "topLevel": true }), toc("t2", ["c", "s"], { "topLevel": true }),
                            chapter("c", "C"), toc("s", [])],
                  rows: ["/m/a.mp3", "  ID3v2.4 · chapter structure", "    Contents: t1", "      Chapter: C",
                         "      Contents: s", "    Contents: t2", "      Chapter: C · Shared reference",
                         "      Contents: s · Shared reference"] },
                { tag: "missing references first, in reverse",
                  records: [toc("t", ["a", "x", "b", "y"], { "topLevel": true }), chapter("a", "A"), chapter("b", "B")],
                  rows: ["/m/a.mp3", "  ID3v2.4 · chapter structure", "    Contents: t",
                         "      Missing reference: y !", "      Missing reference: x !",
                         "      Chapter: A", "      Chapter: B"] },
                { tag: "unlisted chapter is a root",
                  records: [toc("t", [], { "topLevel": true }), chapter("c", "")],
                  rows: ["/m/a.mp3", "  ID3v2.4 · chapter structure", "    Contents: t", "    Chapter: c"] },
                { tag: "protected record",
                  records: [chapter("c", "C", { "readOnly": true, "reason": "Compressed frame" })],
                  rows: ["/m/a.mp3", "  ID3v2.4 · chapter structure", "    Protected · Compressed frame !"] },
            ]
        }

        function test_record_graphs(data) {
            compare(labels(rowsOf(data.records, {}, data.label)), data.rows)
        }

        function test_parents_point_at_rows() {
            const rows = rowsOf([toc("t", ["a"], { "topLevel": true }), chapter("a", "A")])
            compare(rows.map(row => row.parent), [-1, 0, 1, 2])
            compare(rows.map(row => row.index), [-1, -1, 0, 1])
        }

        function test_container_without_chapter_data() {
            const report = { "container": { "format": "mov,mp4,m4a", "status": "passed" },
                             "streams": [{ "index": 0, "type": "audio", "codec": "aac" },
                                         { "index": 1, "type": "data", "codec": "text", "chapterTrack": true }],
                             "audioDecode": { "status": "passed" } }
            compare(labels(rowsOf([], report)), [
                "/m/a.mp3", "  Container: mov,mp4,m4a · passed", "    Stream 0: audio · aac",
                "    Stream 1: chapter text track · text", "    Audio decode · passed",
                "    ID3v2.4 · chapter structure"])
        }

        function test_container_branches() {
            const report = {
                "container": { "format": "mp4", "status": "passed" },
                "containerLayout": { "status": "passed", "scope": "whole file",
                    "chapterModels": [{ "kind": "nero-chpl", "path": "moov/udta/chpl", "status": "parsed",
                                        "chapters": [{ "title": "One", "start100ns": 0 },
                                                     { "title": "", "start100ns": 15000000 }] }],
                    "nodes": [{ "id": 0, "parent": -1, "depth": 0, "type": "moov", "label": "", "offset": 0 },
                              { "id": 1, "parent": 0, "depth": 1, "type": "stsz", "label": "stsz", "offset": 80 }] },
                "chapterTimeline": { "status": "failed", "detail": "Start differs", "conflictIndex": 1,
                                     "entries": [{ "title": "One", "startTime": 0, "endTime": 1.5 },
                                                 { "title": "Two", "startTime": 1.5, "endTime": 3 }] },
                "chapterSamples": { "status": "passed", "detail": "",
                                    "samples": [{ "index": 0, "title": "One", "startTime": 0, "offset": 900,
                                                  "size": 5, "status": "passed" }],
                                    "sampleTable": { "stszOffset": 80, "chunkOffsetType": "stco" } },
                "audioDecode": { "status": "failed" }, "chapterWarning": "Odd" }
            compare(labels(rowsOf([], report)), [
                "/m/a.mp3", "  Container: mp4 · passed",
                "    Chapter locations · 1 representation(s)",
                "      Chapter list · moov/udta/chpl · parsed",
                "        Chapter: One · 0.000 s", "        Chapter: Untitled · 1.500 s !",
                "    Demuxed chapter timeline · failed · Start differs !",
                "      Chapter: One · 0.000–1.500 s", "      Chapter: Two · 1.500–3.000 s !",
                "    Referenced text samples · passed · ",
                "      Chapter 1: One · 0.000 s · byte 900 + 5",
                "    Atom layout · passed",
                "      moov",
                "        Chapter sample map · passed · stts + stsc + stsz + stco → mdat",
                "          Chapter 1: One · 0.000 s → mdat byte 900 + 5 · passed",
                "        stsz",
                "    Audio decode · failed !",
                "    ID3v2.4 · chapter structure !"])
        }

        function test_row_limit() {
            const records = []
            for (let i = 0; i < 3000; ++i)
                records.push(chapter("c" + i, "Chapter " + i))
            const rows = rowsOf(records)
            compare(rows.length, 2049)
            compare(rows[2048].label, "Graph display limit reached; all records remain preserved.")
            compare(rows[2048].depth, 1)
            verify(rows[2048].problem)
        }

        function test_deep_chain_is_bounded() {
            const records = [toc("t0", ["t1"], { "topLevel": true })]
            for (let i = 1; i < 3000; ++i)
                records.push(toc("t" + i, ["t" + (i + 1)]))
            const rows = rowsOf(records)
            compare(rows.length, 2049)
        }

        function test_clicks_select_records_only() {
            const view = createTemporaryObject(hierarchyComponent, stage, {
                "document": { "chapters": [chapter("c", "C")], "filePath": "/m/a.mp3", "tagVersionLabel": "" } })
            const picked = []
            view.recordSelected.connect(index => picked.push(index))
            const list = Find.named(view, "chapterHierarchy")
            tryVerify(() => list.itemAtIndex(2) !== null)
            mouseClick(list.itemAtIndex(0))
            mouseClick(list.itemAtIndex(2))
            compare(picked, [0])
        }
    }
}
