// Technical facts of the current file: only the frame the rail holds yet.
import QtQuick

Item {
    required property QtObject document
}
