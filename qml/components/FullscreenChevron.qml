// The full-screen glyph: two corner strokes, out at the box's corners to
// enter full screen and in at its centre to leave it. Drawing only; the
// control around it takes the input.
import QtQuick

Item {
    id: root

    property bool exitFullscreen: false
    property color color: "#FFFFFF"
    readonly property real strokeWidth: Math.max(1.35, 0.08 * Math.min(width, height))

    // Each stroke as its arm end, corner and other arm end.
    function strokes(w, h, exit) {
        const m = Math.min(w, h)
        const arm = 0.34 * m
        const corner = function(x, y, sx, sy) {
            return [{ x: x + arm * sx, y: y }, { x: x, y: y }, { x: x, y: y + arm * sy }]
        }
        if (exit) {
            const gap = 0.2 * m
            return [corner(w / 2 - gap, h / 2 - gap, -1, -1), corner(w / 2 + gap, h / 2 + gap, 1, 1)]
        }
        const inset = Math.max(2, 0.16 * m)
        return [corner(inset, inset, 1, 1), corner(w - inset, h - inset, -1, -1)]
    }

    implicitWidth: 18
    implicitHeight: 18

    onExitFullscreenChanged: canvas.requestPaint()
    onColorChanged: canvas.requestPaint()
    onStrokeWidthChanged: canvas.requestPaint()
    onWidthChanged: canvas.requestPaint()
    onHeightChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent

        onPaint: {
            const ctx = getContext("2d")
            ctx.clearRect(0, 0, root.width, root.height)
            ctx.strokeStyle = root.color
            ctx.lineWidth = root.strokeWidth
            ctx.lineCap = "square"
            ctx.lineJoin = "miter"
            const paths = root.strokes(root.width, root.height, root.exitFullscreen)
            for (let i = 0; i < paths.length; ++i) {
                const points = paths[i]
                ctx.beginPath()
                ctx.moveTo(points[0].x, points[0].y)
                ctx.lineTo(points[1].x, points[1].y)
                ctx.lineTo(points[2].x, points[2].y)
                ctx.stroke()
            }
        }
    }
}
