// A chooser field: sunken, borderless, the last typed character shown briefly.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

OperatorTextField {
    id: field

    Layout.fillWidth: true
    passwordMaskDelay: 600
    selectByMouse: true
    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 36
        radius: KoloThemeLibrary.luna ? 2 : 6
        border.width: 0
        color: operatorState.sunkenSurfaceColor
    }
}
