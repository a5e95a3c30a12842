// A label of the music settings sheet.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

ThemeText {
    Layout.fillWidth: true
    color: operatorState.textSecondaryColor
    font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
}
