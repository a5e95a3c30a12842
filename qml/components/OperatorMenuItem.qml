// A menu entry whose enabled state follows its action. Entries can carry
// data (venue names), so the label is plain text.
import QtQuick
import QtQuick.Controls

MenuItem {
    id: entry

    enabled: action ? action.enabled : true

    contentItem: Text {
        readonly property real arrowPadding: entry.subMenu && entry.arrow ? entry.arrow.width + entry.spacing : 0
        readonly property real indicatorPadding: entry.checkable && entry.indicator
                                                 ? entry.indicator.width + entry.spacing : 0

        leftPadding: entry.mirrored ? arrowPadding : indicatorPadding
        rightPadding: entry.mirrored ? indicatorPadding : arrowPadding
        text: entry.text
        textFormat: Text.PlainText
        font: entry.font
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: entry.down || entry.highlighted ? entry.palette.highlightedText : entry.palette.windowText
    }
}
