// A separator that OperatorMenu may hide when nothing stands beside it.
import QtQuick
import QtQuick.Controls

MenuSeparator {
    readonly property bool menuSeparator: true
}
