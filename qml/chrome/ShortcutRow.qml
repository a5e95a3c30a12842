// One action of the shortcuts table: its name, an editable key, scope,
// behaviour and a reset. The key is written when editing finishes.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

HoverRow {
    id: row

    required property var modelData
    required property int index
    readonly property string actionId: String(modelData.id || "")

    // Runs again when the rebuilt table destroys the focused field; the field
    // then holds the stored key, which the state takes as no change.
    function commitKey(text) {
        operatorState.setHotkeySequence(actionId, text)
        keyField.text = operatorState.hotkeySequence(actionId)
    }

    rowIndex: index
    selected: ListView.isCurrentItem
    current: ListView.isCurrentItem
    evenColor: operatorState.raisedColor
    oddColor: operatorState.surfaceColor
    width: ListView.view ? ListView.view.width : implicitWidth
    height: Math.max(48, textFitContent1.implicitHeight + 8)

    RowLayout {
        id: textFitContent1
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 10

        ThemeText {
            text: String(row.modelData.title || "")
            Layout.preferredWidth: 210
            font.bold: true
            color: operatorState.textPrimaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
            elide: Text.ElideNone
        }
        OperatorTextField {
            id: keyField
            Layout.preferredWidth: 180
            text: String(row.modelData.sequence || "")
            placeholderText: "Unassigned"
            selectByMouse: true
            onEditingFinished: row.commitKey(text)
        }
        ThemeText {
            text: String(row.modelData.scope || "")
            Layout.preferredWidth: 70
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
        }
        ThemeText {
            text: String(row.modelData.detail || "")
            Layout.fillWidth: true
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        OperatorButton {
            text: "Reset"
            Layout.preferredWidth: 62
            onClicked: operatorState.resetHotkeySequence(row.actionId)
        }
    }
}
