// Animation timings of one control; they follow the operator's animation mode.
import QtQuick

QtObject {
    readonly property string mode: operatorState.animationMode
    readonly property bool enabled: mode !== "off"
    readonly property int quickDuration: duration(90, 130, 180, 260)
    readonly property int fadeDuration: duration(130, 190, 260, 380)
    readonly property int slowDuration: duration(180, 260, 360, 520)
    // Holds and displays still last a moment with motion off, so they can be read.
    readonly property int splashHoldMilliseconds: enabled ? duration(420, 650, 900, 1250) : 120
    readonly property int toastDisplayMilliseconds: enabled ? duration(4200, 4600, 5000, 5600) : 3600

    function duration(quick, subtle, standard, longer) {
        switch (mode) {
        case "quick": return quick
        case "standard": return standard
        case "long": return longer
        case "off": return 0
        default: return subtle
        }
    }
}
