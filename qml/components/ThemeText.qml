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
    // The theme's family for the current weight and size. Applied a turn
    // later: switching the family changes the font the heading test reads.
    property string themeFamily: KoloThemeLibrary.bodyFont
    Binding on themeFamily {
        value: heading ? KoloThemeLibrary.titleFont : KoloThemeLibrary.bodyFont
        delayed: true
    }

    font.family: themeFamily
    font.pixelSize: KoloThemeLibrary.bodyPixelSize
    Layout.minimumHeight: Math.max(implicitHeight, contentHeight)
}
