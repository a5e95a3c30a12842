// The theme editor's live sample of panel, highlight, geometry band, curve
// and pins in the current colours and metrics.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: frame

    // The drawer, for its colour and metric lookups.
    required property Item editor
    readonly property real frameRadius: editor.componentMetric("JukeboxDeckFrame", "radius", 10)

    clip: true
    radius: frameRadius
    color: operatorState.canvasColor
    border.width: operatorState.chromeThickness
    border.color: operatorState.chromeTrimColor

    Rectangle {
        anchors.fill: parent
        anchors.margins: Math.max(3, operatorState.chromeThickness + 2)
        radius: Math.max(2, frame.frameRadius - 3)
        color: operatorState.raisedColor
        opacity: 0.96
        border.width: 0
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: operatorState.chromeThickness
        height: Math.max(4, frame.editor.effectValue("highlight", "height", 4))
        radius: frame.frameRadius
        color: "#FFFFFF"
        opacity: frame.editor.effectValue("highlight", "opacity", 0.08)
    }

    Canvas {
        id: geometryPreview
        objectName: "geometryPreview"
        anchors.fill: parent
        anchors.margins: 14

        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        Connections {
            target: operatorState
            function onChanged() { geometryPreview.requestPaint() }
        }

        onPaint: {
            const ctx = getContext("2d")
            const W = width
            const H = height
            ctx.clearRect(0, 0, W, H)
            ctx.globalAlpha = 1
            ctx.lineWidth = 1
            ctx.lineCap = "butt"
            ctx.lineJoin = "miter"
            const a = { "x": 10, "y": 10, "w": Math.max(100, W * 0.42), "h": Math.max(62, H - 20) }
            const bx = Math.max(a.x + a.w + 22, W * 0.62)
            const b = { "x": bx, "y": 24, "w": Math.max(82, W - bx - 10), "h": Math.max(38, H - 48) }
            ctx.fillStyle = operatorState.surfaceColor
            ctx.strokeStyle = operatorState.canvasColor
            KoloCanvasPaths.roundedRectPath(ctx, a.x, a.y, a.w, a.h, 7)
            ctx.fill()
            ctx.stroke()
            ctx.fillStyle = operatorState.raisedColor
            KoloCanvasPaths.roundedRectPath(ctx, b.x, b.y, b.w, b.h, 7)
            ctx.fill()
            ctx.stroke()
            const points = [
                [a.x, a.y + a.h * 0.16], [a.x + a.w, a.y + a.h * 0.58], [a.x + a.w + 36, a.y + a.h * 0.18],
                [b.x - 28, b.y + b.h * 0.42], [b.x, b.y + b.h * 0.54], [b.x + b.w, b.y + b.h * 0.7]
            ]
            const curveColor = frame.editor.tokenColor("geometryCurve")
            ctx.beginPath()
            ctx.moveTo(points[0][0], points[0][1])
            ctx.lineTo(points[1][0], points[1][1])
            ctx.lineTo(points[4][0], points[4][1])
            ctx.lineTo(points[5][0], points[5][1])
            ctx.closePath()
            ctx.globalAlpha = 0.18
            ctx.fillStyle = frame.editor.tokenColor("geometryFill")
            ctx.fill()
            ctx.globalAlpha = 0.55
            ctx.strokeStyle = curveColor
            ctx.lineWidth = 1
            ctx.stroke()
            ctx.beginPath()
            ctx.moveTo(points[1][0], points[1][1])
            ctx.bezierCurveTo(points[2][0], points[2][1], points[3][0], points[3][1], points[4][0], points[4][1])
            ctx.globalAlpha = 0.78
            ctx.lineWidth = 5
            ctx.lineCap = "round"
            ctx.lineJoin = "round"
            ctx.stroke()
            ctx.fillStyle = frame.editor.tokenColor("geometryPin")
            ctx.globalAlpha = 1
            for (let i = 0; i < points.length; ++i) {
                ctx.beginPath()
                ctx.arc(points[i][0], points[i][1], 3, 0, 2 * Math.PI)
                ctx.fill()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 18
        spacing: 5
        ThemeText {
            text: "Singer Queue"
            font.bold: true
            font.pixelSize: KoloThemeLibrary.labelPixelSize
            color: operatorState.surfaceTextColor(operatorState.surfaceColor)
        }
        ThemeText {
            text: "Pinned LCARS band"
            font.pixelSize: KoloThemeLibrary.captionPixelSize
            color: operatorState.surfaceTextColor(operatorState.surfaceColor)
        }
        Rectangle {
            Layout.preferredWidth: 54
            Layout.preferredHeight: 5
            radius: 3
            color: operatorState.accentColor
        }
        Item { Layout.fillHeight: true }
    }
}
