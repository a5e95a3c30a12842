// A padded frame on a Surface; it may shrink to nothing inside layouts.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Frame {
    id: card

    property string tone: "base"
    property bool active: false

    padding: Theme.padding
    Layout.minimumWidth: 0
    background: Surface {
        tone: card.tone
        active: card.active
    }
}
