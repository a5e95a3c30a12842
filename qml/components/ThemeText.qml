// The common label: theme fonts, wraps rather than elides, plain text unless
// a caller opts into markup.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Text {
    property bool heading: font.bold && font.pixelSize >= 16

    textFormat: Text.PlainText
    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    elide: Text.ElideNone
    font.family: heading ? KoloThemeLibrary.titleFont : KoloThemeLibrary.bodyFont
    font.pixelSize: KoloThemeLibrary.bodyPixelSize
    Layout.minimumHeight: Math.max(implicitHeight, contentHeight)
}
