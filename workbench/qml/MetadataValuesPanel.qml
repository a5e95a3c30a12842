// Value lists and custom fields: only the frame the metadata card holds yet.
import QtQuick
import QtQuick.Controls

Item {
    required property QtObject document
    property bool customMode: false
    readonly property bool modalOpen: false
}
