// The label of a settings row: trim colour and bold while the search finds it.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

ThemeText {
    property bool matched: false
    property bool dimmed: false
    property int labelWidth: 160

    Layout.preferredWidth: labelWidth
    Layout.maximumWidth: labelWidth
    Layout.minimumWidth: 0
    Layout.alignment: Qt.AlignVCenter
    font.pixelSize: KoloThemeLibrary.labelPixelSize
    font.bold: matched
    color: dimmed ? operatorState.textSecondaryColor
                  : matched ? operatorState.chromeTrimColor : operatorState.textPrimaryColor
}
