// Stand-in until the theme frame lands: the insets the window lays out by.
import QtQuick

Item {
    property real railWidth: 0
    property real rightInset: 0
    property real verticalInset: 0
}
