import QtQuick
import QtQuick.Controls

// One spoke per visible session around a dark centre; thicker spokes grew
// more since the night before, dots mark nights with newcomers.
Item {
    id: radial

    required property var dashboard

    Canvas {
        id: canvas

        objectName: "radialCanvas"
        anchors.centerIn: parent
        width: Math.max(1, Math.min(radial.width - 28, radial.height - 64))
        height: width

        onPaint: {
            const ctx = getContext("2d")
            const rows = pulseAnalytics.visibleSessionRows
            const n = rows.length
            const m = Math.max(1, pulseAnalytics.maxMetricValue)
            const w = width
            const c = w / 2
            const base = w * 0.2
            ctx.reset()
            ctx.clearRect(0, 0, w, w)
            for (let i = 0; i < n; ++i) {
                const row = rows[i]
                const angle = i / Math.max(1, n) * 2 * Math.PI - Math.PI / 2
                const length = base + row.metricValue / m * w * 0.29
                const dx = Math.cos(angle)
                const dy = Math.sin(angle)
                ctx.strokeStyle = radial.dashboard.tempColor(row.temperature)
                ctx.globalAlpha = 0.22 + row.metricValue / m * 0.72
                ctx.lineWidth = 2 + Math.max(0, row.delta) / m * 12
                ctx.beginPath()
                ctx.moveTo(c + dx * base, c + dy * base)
                ctx.lineTo(c + dx * length, c + dy * length)
                ctx.stroke()
                if (row.newSingers > 0) {
                    ctx.globalAlpha = 0.65
                    ctx.fillStyle = "#fff8e8"
                    ctx.beginPath()
                    ctx.arc(c + dx * (length + 7), c + dy * (length + 7), 2.5, 0, 2 * Math.PI)
                    ctx.fill()
                }
            }
            ctx.globalAlpha = 1
            ctx.fillStyle = "#101214"
            ctx.beginPath()
            ctx.arc(c, c, w * 0.17, 0, 2 * Math.PI)
            ctx.fill()
        }

        Connections {
            target: pulseAnalytics
            function onChanged() { canvas.requestPaint() }
        }
    }

    Label {
        textFormat: Text.PlainText
        objectName: "radialCount"
        anchors.centerIn: canvas
        horizontalAlignment: Text.AlignHCenter
        text: pulseAnalytics.filteredSessionCount + "\nshown"
        color: "#fff8e8"
        font.pixelSize: 26
        font.bold: true
    }
}
