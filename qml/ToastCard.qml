// Stand-in until the toast card lands.
import QtQuick

Item {
    implicitWidth: 0
    implicitHeight: 0
}
