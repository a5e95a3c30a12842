// One group of keyboard shortcuts, an editor per action. A refused sequence
// leaves the row cache as it was, so each field re-reads its own sequence.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

ColumnLayout {
    id: group

    required property string groupId
    required property string title
    readonly property var dialog: Window.window
    readonly property var rows: dialog && dialog.shortcutGroupRowCache !== undefined
                                ? (dialog.shortcutGroupRowCache[groupId] || []) : []

    objectName: "settingsShortcutGroup_" + groupId
    Layout.fillWidth: true
    spacing: 0

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 34
        radius: 5
        color: operatorState.raisedColor
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            ThemeText {
                Layout.fillWidth: true
                text: group.title
                font.bold: true
                font.pixelSize: KoloThemeLibrary.labelPixelSize
                color: operatorState.textPrimaryColor
            }
            ThemeText {
                text: String(group.rows.length)
                font.family: KoloThemeLibrary.monospaceFont
                font.pixelSize: KoloThemeLibrary.smallPixelSize
                color: operatorState.textSecondaryColor
            }
        }
    }

    Repeater {
        model: group.rows
        delegate: Rectangle {
            id: actionRow

            required property var modelData
            required property int index
            readonly property color raised: operatorState.raisedColor
            readonly property color rule: operatorState.borderColor

            Layout.fillWidth: true
            implicitHeight: Math.max(52, actionContent.implicitHeight + 12)
            color: index % 2 === 0 ? operatorState.surfaceColor
                                   : Qt.tint(operatorState.surfaceColor, Qt.rgba(raised.r, raised.g, raised.b, 0.34))

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: actionRow.rule
                opacity: 0.42
            }

            RowLayout {
                id: actionContent
                anchors.fill: parent
                anchors.leftMargin: 18
                anchors.rightMargin: 18
                spacing: 14
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    ThemeText {
                        Layout.fillWidth: true
                        text: actionRow.modelData.title || ""
                        font.bold: true
                        font.pixelSize: KoloThemeLibrary.labelPixelSize
                        color: operatorState.textPrimaryColor
                    }
                    ThemeText {
                        Layout.fillWidth: true
                        text: actionRow.modelData.detail || ""
                        font.pixelSize: KoloThemeLibrary.captionPixelSize
                        color: operatorState.textSecondaryColor
                    }
                }
                OperatorTextField {
                    id: sequenceField
                    objectName: "shortcutField_" + actionRow.modelData.id
                    Layout.preferredWidth: 128
                    Layout.preferredHeight: 34
                    horizontalAlignment: TextInput.AlignHCenter
                    font.family: KoloThemeLibrary.monospaceFont
                    font.pixelSize: KoloThemeLibrary.smallPixelSize
                    placeholderText: "Unassigned"
                    text: actionRow.modelData.sequence || ""
                    ToolTip.visible: hovered
                    ToolTip.text: group.dialog ? group.dialog.shortcutSequenceLabel(actionRow.modelData.sequence) : ""
                    onEditingFinished: {
                        // An accepted change rebuilds the rows and may drop this one.
                        const id = actionRow.modelData.id
                        const state = operatorState
                        state.setHotkeySequence(id, text)
                        text = state.hotkeySequence(id)
                    }
                }
                OperatorButton {
                    objectName: "shortcutReset_" + actionRow.modelData.id
                    Layout.preferredHeight: 34
                    Layout.preferredWidth: typeof uiSmokeMode !== "undefined" && uiSmokeMode === true ? 100 : 34
                    commandIcon: "↺"
                    commandText: "Reset"
                    commandLabelMode: "icon"
                    onClicked: operatorState.resetHotkeySequence(actionRow.modelData.id)
                }
            }
        }
    }
}
