// The audience window's own keys: Control+Shift (Meta+Shift on macOS) with
// A hides the window and with F flips fullscreen; Alt does not matter.
.pragma library

function shortcutAction(key, modifiers, platformOs) {
    const held = modifiers & ~Qt.KeypadModifier
    if (!(held & Qt.ShiftModifier))
        return ""
    if (!(held & Qt.ControlModifier) && !(platformOs === "osx" && (held & Qt.MetaModifier)))
        return ""
    if (key === Qt.Key_A)
        return "hide"
    if (key === Qt.Key_F)
        return "fullscreen"
    return ""
}
