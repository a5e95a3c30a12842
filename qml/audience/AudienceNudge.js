// Arrow-key moves of the things placed on the audience window.
.pragma library

function arrowDelta(key, step) {
    switch (key) {
    case Qt.Key_Left: return { x: -step, y: 0 }
    case Qt.Key_Right: return { x: step, y: 0 }
    case Qt.Key_Up: return { x: 0, y: -step }
    case Qt.Key_Down: return { x: 0, y: step }
    default: return null
    }
}
