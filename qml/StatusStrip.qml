// Stand-in until the status strip lands.
import QtQuick

Item {
    implicitHeight: 37
}
