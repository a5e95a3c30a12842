// One media folder source: its active flag, name and path, and removal.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "LibraryRules.js" as LibraryRules

HoverRow {
    id: mediaSourceRow

    required property var modelData
    property var window: null
    readonly property var source: modelData || ({})
    readonly property bool activeSource: source.active === true
    readonly property int sourceIndex: Number(source.index)

    rowIndex: sourceIndex
    selected: source.primary === true
    current: false
    evenColor: operatorState.raisedColor
    oddColor: operatorState.raisedColor
    hoverColor: operatorState.surfaceColor
    height: Math.max(58, targetContent.implicitHeight + 8)
    radius: 6

    RowLayout {
        id: targetContent
        z: 2
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.leftMargin: 10
        anchors.rightMargin: 8
        spacing: 8

        OperatorCheckBox {
            objectName: "mediaSourceActive"
            Layout.preferredWidth: 28
            Layout.preferredHeight: 30
            checked: mediaSourceRow.activeSource
            helpText: mediaSourceRow.activeSource ? "Active media target" : "Inactive media target"
            onToggled: mediaSourceRow.window.library.setMediaFolderSourceActive(mediaSourceRow.sourceIndex, checked)
        }
        Column {
            spacing: 1
            Layout.fillWidth: true

            ThemeText {
                width: parent.width
                text: LibraryRules.text(mediaSourceRow.source.name)
                font.bold: true
                color: operatorState.textPrimaryColor
            }
            ThemeText {
                width: parent.width
                text: LibraryRules.text(mediaSourceRow.source.path)
                color: mediaSourceRow.window.fileItemColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                font.family: mediaSourceRow.window.monospaceFont
            }
        }
        OperatorButton {
            objectName: "mediaSourceRemove"
            commandText: "Remove"
            commandIcon: "\u2212"
            commandLabelMode: "icon"
            borderless: true
            helpText: "Remove media target"
            enabled: !mediaSourceRow.window.library.indexing
            Layout.preferredWidth: 34
            Layout.preferredHeight: 30
            onClicked: mediaSourceRow.window.library.removeMediaFolderSource(mediaSourceRow.sourceIndex)
        }
    }
}
