// Every configurable key of the operator window in one table: change a key,
// reset one or all, learn the function row. The keys, their checks and the
// status sentence are the operator state's; the window only edits.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys

OperatorDialogWindow {
    id: shortcutsWindow

    title: "Kolo Keyboard Shortcuts"
    height: 680
    minimumHeight: 520
    // The four fixed columns, the reset column's gap and the scroll bar.
    maximumAutoWidth: higDataDialogWidth(592)
    visible: operatorState.shortcutsDialogVisible === true
    color: operatorState.canvasColor
    onDismissRequested: operatorState.hideShortcutsDialog()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: shortcutsWindow.dialogMargin
        spacing: 10

        DialogHeader {
            title: "Keyboard Shortcuts"
            Layout.fillWidth: true
            onCloseRequested: operatorState.hideShortcutsDialog()

            OperatorButton {
                text: "Learn Row"
                Layout.preferredWidth: 92
                onClicked: operatorState.startActionKeyLearning()
            }
            OperatorButton {
                text: "Clear Learned"
                Layout.preferredWidth: 118
                enabled: operatorState.actionKeyAliasCount > 0
                onClicked: operatorState.clearActionKeyAliases()
            }
            OperatorButton {
                text: "Reset All"
                Layout.preferredWidth: 94
                onClicked: operatorState.resetAllHotkeys()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 34
            color: operatorState.surfaceColor
            border.width: 0

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 10

                Repeater {
                    model: [{ title: "Action", width: 210 }, { title: "Key", width: 180 }, { title: "Scope", width: 70 },
                            { title: "Behavior", width: -1 }]
                    delegate: ThemeText {
                        required property var modelData
                        text: modelData.title
                        Layout.preferredWidth: modelData.width
                        Layout.fillWidth: modelData.width < 0
                        font.bold: true
                        color: operatorState.textSecondaryColor
                        font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                    }
                }
                Item { Layout.preferredWidth: 62 }
            }
        }

        ListView {
            id: shortcutList
            objectName: "shortcutList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            cacheBuffer: Math.max(2 * height, 240)
            model: operatorState.hotkeyRows
            spacing: 2
            activeFocusOnTab: true
            ScrollBar.vertical: ScrollBar {}
            Keys.onPressed: function(event) { AccessibleListKeys.handleNavigation(shortcutList, event) }
            delegate: ShortcutRow {}
        }

        ThemeText {
            Layout.fillWidth: true
            text: "Fixed: type to search; Up/Down move focused list rows; Enter loads; Ctrl+Enter plays; Delete removes."
            color: operatorState.themeTextColor("#7f8b9c")
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            wrapMode: Text.Wrap
        }
    }
}
