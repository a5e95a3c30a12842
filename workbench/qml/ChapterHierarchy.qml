// The one tree view of chapter structure: the file, optionally a structure
// report's container branch, then the contents and chapter records. Rows and
// walk stack are bounded so any chapter data, cycles included, draws fast.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ColumnLayout {
    id: hierarchy
    objectName: "chapterStructureGraph"

    required property var document
    property int selectedRecord: -1
    property int graphHeight: 260
    property var structureReport: ({})
    readonly property var nodes: build(document.chapters || [], document.filePath || "",
                                       document.tagVersionLabel || "", structureReport || {})
    readonly property bool hasContainer: !!(structureReport && structureReport.container)

    signal recordSelected(int index)

    function showBranch(prefix) {
        for (let i = 0; i < nodes.length; ++i) {
            if (nodes[i].label.startsWith(prefix)) {
                list.positionViewAtIndex(i, ListView.Beginning)
                return
            }
        }
    }

    function build(records, filePath, tagLabel, report) {
        const limit = 2048
        const rows = []
        const add = (label, depth, parent, problem, index) => {
            rows.push({ "label": label, "depth": depth, "index": index === undefined ? -1 : index,
                        "parent": parent, "problem": !!problem })
            return rows.length - 1
        }
        const fixed = value => Number(value || 0).toFixed(3)
        const withDetail = detail => detail ? " · " + detail : ""

        add(filePath !== "" ? filePath : "No file", 0, -1, false)
        let metadataDepth = 1
        let metadataParent = 0

        const container = report.container
        if (container) {
            const layout = report.containerLayout || {}
            const timeline = report.chapterTimeline || {}
            const samples = report.chapterSamples || {}
            const conflict = timeline.conflictIndex === undefined ? -1 : timeline.conflictIndex
            const containerRow = add("Container: " + (container.format || "Unknown") + " · " + container.status, 1, 0,
                                     container.status !== "passed" || layout.status === "failed")
            const models = layout.chapterModels || []
            if (models.length > 0) {
                const locations = add("Chapter locations · " + models.length + " representation(s)", 2, containerRow, false)
                for (const model of models) {
                    const kind = model.kind === "nero-chpl" ? "Chapter list"
                               : model.kind === "quicktime-track-reference" ? "Chapter track reference" : model.kind
                    const modelRow = add(kind + " · " + model.path + " · " + model.status + withDetail(model.detail), 3,
                                         locations, model.status !== "parsed" && model.status !== "references-only")
                    const chapters = model.chapters || []
                    for (let c = 0; c < chapters.length; ++c)
                        add("Chapter: " + (chapters[c].title || "Untitled") + " · "
                            + (Number(chapters[c].start100ns || 0) / 10000000).toFixed(3) + " s", 4, modelRow,
                            model.kind === "nero-chpl" && c === conflict)
                    for (const id of (model.trackIds || []))
                        add("Referenced chapter track ID " + id, 4, modelRow, false)
                }
            }
            if (report.chapterTimeline) {
                const timelineRow = add("Demuxed chapter timeline · " + timeline.status
                                        + (timeline.status === "failed" ? withDetail(timeline.detail) : ""), 2,
                                        containerRow, timeline.status !== "passed")
                const entries = timeline.entries || []
                for (let e = 0; e < entries.length; ++e)
                    add("Chapter: " + (entries[e].title || "Untitled") + " · " + fixed(entries[e].startTime) + "–"
                        + fixed(entries[e].endTime) + " s", 3, timelineRow, e === conflict)
            }
            const sampleList = samples.samples || []
            if (report.chapterSamples && samples.status !== "absent") {
                const samplesRow = add("Referenced text samples · " + samples.status + " · " + (samples.detail || ""), 2,
                                       containerRow, samples.status !== "passed")
                for (const sample of sampleList)
                    add("Chapter " + (sample.index + 1) + ": " + (sample.title || "Damaged text") + " · "
                        + fixed(sample.startTime) + " s · byte " + sample.offset + " + " + sample.size
                        + withDetail(sample.detail), 3, samplesRow, sample.status !== "passed")
            }
            const layoutNodes = layout.nodes || []
            if (layout.scope && layoutNodes.length > 0) {
                const layoutRow = add("Atom layout · " + layout.status
                                      + (layout.status !== "passed" ? " · " + (layout.detail || "") : ""), 2,
                                      containerRow, layout.status !== "passed")
                const table = samples.sampleTable || null
                let tableParent = null
                if (table) {
                    const stsz = layoutNodes.find(node => node.type === "stsz" && node.offset === table.stszOffset)
                    tableParent = stsz ? stsz.parent : null
                }
                const rowOfNode = {}
                for (const node of layoutNodes) {
                    const parentRow = node.parent < 0 || rowOfNode[node.parent] === undefined
                                    ? layoutRow : rowOfNode[node.parent]
                    const depth = 3 + (node.depth || 0)
                    const row = add((node.label || node.type) + withDetail(node.detail), depth, parentRow, node.problem === true)
                    rowOfNode[node.id] = row
                    if (tableParent !== null && node.id === tableParent) {
                        const mapRow = add("Chapter sample map · " + samples.status + " · stts + stsc + stsz + "
                                           + (table.chunkOffsetType || "chunk offsets") + " → mdat", 4 + (node.depth || 0),
                                           row, samples.status !== "passed")
                        for (const sample of sampleList)
                            add("Chapter " + (sample.index + 1) + ": " + (sample.title || "Damaged text") + " · "
                                + fixed(sample.startTime) + " s → mdat byte " + sample.offset + " + " + sample.size
                                + " · " + sample.status + withDetail(sample.detail), 5 + (node.depth || 0), mapRow,
                                sample.status !== "passed")
                    }
                }
            }
            for (const stream of (report.streams || []))
                add("Stream " + stream.index + ": " + (stream.chapterTrack ? "chapter text track" : stream.type) + " · "
                    + stream.codec, 2, containerRow, false)
            const decode = (report.audioDecode || {}).status
            add("Audio decode · " + decode, 2, containerRow, decode !== "passed")
            metadataDepth = 2
            metadataParent = containerRow
        }

        const metadataRow = add((tagLabel !== "" ? tagLabel : "Metadata") + " · chapter structure", metadataDepth,
                                metadataParent, !!report.chapterWarning)

        const carriers = {}
        const listed = {}
        for (let i = 0; i < records.length; ++i) {
            const id = records[i].elementId || ""
            if (id !== "")
                (carriers[id] = carriers[id] || []).push(i)
            for (const child of (records[i].children || []))
                listed[child] = true
        }
        const shown = new Array(records.length).fill(false)
        const onPath = (path, index) => {
            for (let link = path; link; link = link.next)
                if (link.index === index)
                    return true
            return false
        }
        const walk = start => {
            const stack = [{ "index": start, "depth": metadataDepth + 1, "parent": metadataRow, "path": null }]
            while (stack.length > 0 && rows.length < limit) {
                const entry = stack.pop()
                const record = records[entry.index] || {}
                const id = record.elementId || ""
                let label = (record.kind === "toc" ? "Contents: " : "Chapter: ")
                            + (record.title || id || "Unreadable record")
                const cycle = onPath(entry.path, entry.index)
                const shared = shown[entry.index]
                const duplicate = id !== "" && carriers[id].length > 1
                if (record.readOnly)
                    label = "Protected · " + (record.reason || label)
                else if (cycle)
                    label += " · Cycle"
                else if (duplicate)
                    label += " · Duplicate ID " + id
                else if (shared)
                    label += " · Shared reference"
                const row = add(label, entry.depth, entry.parent, record.readOnly || cycle || duplicate, entry.index)
                shown[entry.index] = true
                if (cycle || shared || record.readOnly)
                    continue
                const path = { "index": entry.index, "next": entry.path }
                const children = record.children || []
                for (let c = children.length - 1; c >= 0 && rows.length < limit; --c) {
                    const targets = carriers[children[c]]
                    if (!targets) {
                        add("Missing reference: " + children[c], entry.depth + 1, row, true)
                        continue
                    }
                    for (let t = targets.length - 1; t >= 0 && stack.length < limit; --t)
                        stack.push({ "index": targets[t], "depth": entry.depth + 1, "parent": row, "path": path })
                }
            }
        }
        for (let i = 0; i < records.length && rows.length < limit; ++i) {
            const id = records[i].elementId || ""
            if (records[i].topLevel || id === "" || !listed[id] || records[i].readOnly)
                walk(i)
        }
        for (let i = 0; i < records.length && rows.length < limit; ++i)
            if (!shown[i])
                walk(i)
        if (rows.length >= limit)
            add("Graph display limit reached; all records remain preserved.", 1, 0, true)
        return rows
    }

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: hierarchy.hasContainer
              ? "File → container → chapter locations / text samples / demuxed timeline / full atom layout → metadata"
              : "File → metadata → contents → chapters"
        color: Theme.secondary
        font.pixelSize: Theme.fontSize(12)
        wrapMode: Text.Wrap
    }

    ListView {
        id: list
        objectName: "chapterHierarchy"
        Layout.fillWidth: true
        Layout.preferredHeight: hierarchy.graphHeight
        Layout.minimumHeight: 120
        clip: true
        model: hierarchy.nodes
        ScrollBar.vertical: ScrollBar {}

        delegate: Item {
            id: row
            required property var modelData
            readonly property int indent: Math.min(12, modelData.depth) * 18
            width: ListView.view.width
            height: Theme.controlHeight(36)

            Rectangle {
                visible: row.modelData.depth > 0
                x: row.indent - 9
                width: 1
                height: 18
                color: Theme.border
            }
            Rectangle {
                visible: row.modelData.depth > 0
                x: row.indent - 9
                y: 18
                width: 9
                height: 1
                color: Theme.border
            }

            Button {
                id: button
                x: row.indent
                width: Math.max(40, row.width - row.indent)
                height: row.height
                enabled: row.modelData.index >= 0
                hoverEnabled: true
                Accessible.name: row.modelData.label
                Accessible.description: "Hierarchy level " + row.modelData.depth
                ToolTip.visible: hovered
                ToolTip.text: row.modelData.label
                onClicked: hierarchy.recordSelected(row.modelData.index)
                contentItem: Text {
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    color: row.modelData.problem ? Theme.warning : Theme.text
                    font.pixelSize: Theme.fontSize(13)
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: 5
                    color: row.modelData.index >= 0 && row.modelData.index === hierarchy.selectedRecord ? Theme.selection
                           : button.hovered ? Theme.entry : "transparent"
                    border.width: button.activeFocus ? 1 : 0
                    border.color: Theme.accent
                }
            }
        }
    }
}
