// Recording stand-in of the session vault launcher.
import QtQuick

QtObject {
    property int opened: 0
    function openWindow() { opened += 1 }
}
