// The ID3 compatibility review: only the frame the metadata card holds yet.
import QtQuick

Item {
    required property QtObject document
    implicitHeight: document.legacyConversionRequired ? 500 : 340
}
