// One header cell of the results table.
import QtQuick
import KoloQtQuick

ThemeText {
    height: parent ? parent.height : 32
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignLeft
    wrapMode: Text.NoWrap
    font.bold: true
    font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
    color: operatorState.textSecondaryColor
}
