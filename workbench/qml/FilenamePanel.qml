// The copy-filename preview: only the frame the main window lays out yet.
import QtQuick

Item {
    required property QtObject document
    signal providerHelpRequested()
}
