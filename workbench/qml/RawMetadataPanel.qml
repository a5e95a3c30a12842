// The read-only report of the file's original metadata. Every list and
// value is bounded, so a huge or hostile tag cannot flood the view.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

ColumnLayout {
    id: raw

    required property QtObject document

    // Cuts to a length without splitting a surrogate pair.
    function cut(value, length) {
        const text = String(value)
        if (text.length <= length)
            return text
        const code = text.charCodeAt(length - 1)
        return text.slice(0, code >= 0xD800 && code <= 0xDBFF ? length - 1 : length)
    }

    function reportText() {
        const original = document.originalMetadata || {}
        const lines = []
        const converting = original.requiresConversion === true
        if (converting) {
            lines.push("Original ID3v2." + original.sourceVersion + " · header flags " + original.sourceFlags)
            lines.push("Values and frame sizes below are decoded projections. Original physical bytes remain preserved until an explicit conversion is saved.")
            for (const note of (original.normalizationNotes || []))
                lines.push("Structure: " + note)
        }
        for (const warning of (original.warnings || []).slice(0, 128))
            lines.push("Warning: " + warning)
        const multiple = original.multiple || {}
        for (const key of Object.keys(multiple)) {
            const values = multiple[key] || []
            if (values.length > 0)
                lines.push(key + ": " + JSON.stringify(values.slice(0, 64).map(value => cut(value, 4096))))
        }
        const trailer = original.id3v1 || {}
        if (trailer.present === true) {
            lines.push("")
            lines.push("Trailing ID3v" + trailer.version + " · Latin-1 interpretation · " + trailer.bytes + " bytes")
            const leading = original.fields || {}
            const fields = trailer.fields || {}
            for (const key of Object.keys(fields))
                lines.push(key + ": " + JSON.stringify(fields[key]) + (fields[key] !== leading[key] ? " · differs from leading tag" : ""))
            for (const warning of (trailer.warnings || []))
                lines.push("ID3v1 warning: " + warning)
            lines.push("Trailing ID3v1 remains unchanged during ordinary metadata writes.")
        }
        const custom = original.custom || []
        if (custom.length > 0) {
            lines.push("")
            lines.push("Custom text values")
            for (const entry of custom.slice(0, 512))
                lines.push(entry.key + ": " + cut(entry.value, 1024))
        }
        lines.push("")
        lines.push("Raw items / frames")
        const items = (original.raw || []).slice(0, 512)
        const frameIds = original.sourceFrameIds || []
        for (let i = 0; i < items.length; ++i) {
            const item = items[i]
            let line = (converting ? frameIds[i] + " → " : "") + item.key
            if (item.bytes !== undefined)
                line += " · " + item.bytes + " bytes"
            if (item.flags !== undefined)
                line += " · flags " + JSON.stringify(item.flags)
            if (item.value !== undefined)
                line += "\n  " + cut(item.value, 4096)
            if (item.dataTypes !== undefined)
                line += " · types " + item.dataTypes.join(", ") + " · " + item.nativeValueCount + " values"
            if (item.readOnly === true)
                line += " · read only"
            lines.push(line)
        }
        return lines.join("\n")
    }

    spacing: 10

    Label {
        text: "Original metadata"
        color: Theme.text
        font.pixelSize: Theme.fontSize(16)
        font.weight: Font.DemiBold
    }
    Label {
        Layout.fillWidth: true
        text: "Read-only snapshot from the file. Raw items and multiple values refresh after Write Metadata or Save Copy; draft changes remain in their editing pages. Raw/custom previews show up to 512 entries; long previews are bounded."
        color: Theme.secondary
        font.pixelSize: Theme.fontSize(12)
        wrapMode: Text.Wrap
    }
    Flickable {
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        ScrollBar.vertical: ScrollBar {}
        TextArea.flickable: TextArea {
            objectName: "rawMetadataText"
            readOnly: true
            text: raw.document.loaded ? raw.reportText() : "Open a file to inspect its metadata."
            textFormat: TextEdit.PlainText
            color: Theme.text
            font.family: "monospace"
            font.pixelSize: Theme.fontSize(12)
            padding: 12
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            Accessible.name: "Original raw metadata and warnings"
            background: Surface { tone: "sunken" }
        }
    }
}
