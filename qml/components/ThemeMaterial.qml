// The theme's material finish inside a surface. The finish itself is not
// painted yet; surfaces already hand over everything it will need.
import QtQuick

Item {
    property string materialLayer: "raised"
    property string motionResponse: "responsive"
    property real cornerRadius: 0
    property real rail: 3
    property bool pressed: false
    property bool drawTrim: false
    property bool cacheLayer: false
}
