// Placing message cards: snapping to the edges and guide lines, the card
// width estimate and the keypad nudges.
.pragma library

const snapThreshold = 16
const guideFractions = [0.25, 0.5, 0.75]

// Edges win over guides; the nearest guide wins, ties go to the earlier one.
function snappedTopLeft(value, size, extent) {
    const far = Math.max(0, extent - size)
    if (value <= snapThreshold)
        return 0
    if (Math.abs(far - value) <= snapThreshold)
        return far
    let result = value
    let best = snapThreshold + 1
    const centre = value + size / 2
    for (const fraction of guideFractions) {
        const guide = extent * fraction
        const distance = Math.abs(centre - guide)
        if (distance <= snapThreshold && distance < best) {
            best = distance
            result = guide - size / 2
        }
    }
    return Math.max(0, Math.min(result, far))
}

function cardWidth(text, pixelSize, contentWidth) {
    return Math.min(Math.max(120, contentWidth - 24), Math.max(260, String(text).length * pixelSize * 0.58 + 52))
}

// Keypad keys with at most Shift move a selected card by 10 pixels.
function keypadNudge(key, modifiers) {
    if (!(modifiers & Qt.KeypadModifier) || (modifiers & ~(Qt.KeypadModifier | Qt.ShiftModifier)))
        return null
    switch (key) {
    case Qt.Key_4: case Qt.Key_Left: return { x: -10, y: 0 }
    case Qt.Key_6: case Qt.Key_Right: return { x: 10, y: 0 }
    case Qt.Key_8: case Qt.Key_Up: return { x: 0, y: -10 }
    case Qt.Key_2: case Qt.Key_Down: return { x: 0, y: 10 }
    default: return null
    }
}
