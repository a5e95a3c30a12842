// Animation timings of one control; they follow the operator's fade length.
import QtQuick

QtObject {
    readonly property string mode: operatorState.animationMode
    readonly property bool enabled: mode !== "off"
    readonly property int quickDuration: duration(90, 130, 180, 260)
    readonly property int fadeDuration: duration(130, 190, 260, 380)
    readonly property int slowDuration: duration(180, 260, 360, 520)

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
