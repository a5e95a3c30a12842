// One profile card of the start-up chooser, drawn in that profile's theme.
import QtQuick
import KoloQtQuick

Rectangle {
    id: profileRow

    required property var modelData
    required property int index

    readonly property bool highlighted: ListView.isCurrentItem
    readonly property color cardColor: highlighted ? modelData.themeAccent : "transparent"
    readonly property color cardTextColor: highlighted ? operatorState.surfaceTextColor(modelData.themeAccent)
                                                       : modelData.themeText

    signal picked()
    signal chosen()

    objectName: "profileRow" + index
    height: Math.max(60, content.implicitHeight + 16)
    radius: 7
    border.width: 0
    color: cardColor
    opacity: enabled ? 1 : 0.48

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: profileRow.modelData.themeRaised
        opacity: profileRow.highlighted ? 0 : 0.3
    }

    Rectangle {
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 8
        width: profileRow.highlighted ? 0 : 4
        radius: 2
        color: profileRow.modelData.themeAccent
    }

    Column {
        id: content
        objectName: "textFitContent1"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: profileRow.highlighted ? 18 : 20
        anchors.rightMargin: 12
        anchors.topMargin: 8
        spacing: 1

        Row {
            width: parent.width
            spacing: 8

            ThemeText {
                objectName: "profileRowName"
                width: parent.width - lockedTag.width - parent.spacing
                text: profileRow.modelData.name
                font.bold: true
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(15, "small")
                color: profileRow.cardTextColor
            }
            ThemeText {
                id: lockedTag
                objectName: "profileRowLockedTag"
                wrapMode: Text.NoWrap
                text: profileRow.modelData.isProtected ? "Locked" : ""
                opacity: 0.78
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                color: profileRow.cardTextColor
            }
        }
        ThemeText {
            width: parent.width
            text: profileRow.modelData.themeName || ""
            opacity: 0.74
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            color: profileRow.cardTextColor
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        height: profileRow.highlighted ? 3 : 0
        radius: 2
        color: profileRow.cardTextColor
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            profileRow.ListView.view.currentIndex = profileRow.index
            profileRow.picked()
        }
        onDoubleClicked: profileRow.chosen()
    }
}
