// A confirmation whose question arrives as text; a later request replaces
// the text of an open one.
import QtQuick
import QtQuick.Controls
import KoloQtQuick

OperatorConfirmationDialog {
    id: confirmation

    property string text: ""
    property int textWidth: 440

    ThemeText {
        padding: 18
        width: confirmation.textWidth
        text: confirmation.text
        color: operatorState.textPrimaryColor
        font.pixelSize: KoloThemeLibrary.scaledPixelSize(14, "small")
    }
}
