// Stand-in until the typography preview lands.
import QtQuick
import QtQuick.Window

Window {
    title: "Typography Preview"
    width: 480
    height: 360
    color: operatorState.canvasColor
}
