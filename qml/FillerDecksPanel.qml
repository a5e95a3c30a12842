// Stand-in until the music decks panel lands.
import QtQuick

Item {
    property bool dialogActive: false
}
