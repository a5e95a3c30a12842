// Stand-in until its window lands: follows its visibility flag.
import QtQuick
import QtQuick.Window

Window {
    title: "Diagnostics"
    width: 640
    height: 480
    color: operatorState.canvasColor
    visible: operatorState.diagnosticsVisible
}
