// A header button of the queue and singers panels: fixed scaled width, bottom-aligned.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

OperatorButton {
    property real baseWidth: 0
    readonly property int scaledWidth: Math.round(baseWidth * operatorState.interfaceControlWidthScale)

    Layout.alignment: Qt.AlignBottom
    Layout.preferredHeight: operatorState.interfaceControlHeight
    Layout.preferredWidth: scaledWidth
    Layout.minimumWidth: scaledWidth
    allowTextElide: false
    font.pixelSize: operatorState.interfacePanelControlFontSize - 1
}
