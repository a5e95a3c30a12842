// The bundle's CD+G frame card: only the frame the main window lays out yet.
import QtQuick

SurfaceCard {
    required property QtObject session
    implicitWidth: 320
    implicitHeight: 256
}
