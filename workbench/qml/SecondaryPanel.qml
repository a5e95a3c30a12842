// The trailing ID3v1 review: only the frame the metadata card holds yet.
import QtQuick

Item {
    required property QtObject document
}
