// A section heading inside dialogs: accent bar, title and rule line.
import QtQuick
import KoloQtQuick

Item {
    id: sectionHeader

    property alias text: sectionTitle.text

    implicitHeight: Math.max(24, sectionTitle.implicitHeight + 8)

    Rectangle {
        readonly property color trim: operatorState.chromeTrimColor
        width: 3
        radius: 2
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.leftMargin: 2
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        color: Qt.rgba(trim.r, trim.g, trim.b, 0.72)
    }

    Rectangle {
        readonly property color rule: operatorState.borderColor
        height: 1
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 12
        color: Qt.rgba(rule.r, rule.g, rule.b, 0.42)
    }

    ThemeText {
        id: sectionTitle
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 8
        verticalAlignment: Text.AlignVCenter
        font.bold: false
        elide: Text.ElideNone
        color: operatorState.textPrimaryColor
        font.pixelSize: KoloThemeLibrary.sectionTitlePixelSize
    }
}
