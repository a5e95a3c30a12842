// "Learn Function Row": shown while the operator state learns the action row.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

OperatorConfirmationDialog {
    id: dialog

    title: "Learn Function Row"
    width: Math.min(480, root.width - 64)
    // Follows the flag without a binding the popup's own closing would break.
    readonly property bool shownByState: operatorState.actionKeyLearningVisible
    onShownByStateChanged: shownByState ? open() : close()
    Component.onCompleted: if (shownByState) open()
    background: ConfirmationFrame {}
    onRejected: operatorState.cancelActionKeyLearning()

    ColumnLayout {
        focus: true
        implicitWidth: 432
        spacing: 14

        Keys.onPressed: function(event) {
            if (event.key === Qt.Key_Escape) {
                dialog.reject()
                event.accepted = true
            }
        }

        ThemeText {
            Layout.fillWidth: true
            leftPadding: 22
            rightPadding: 22
            topPadding: 22
            text: "Press physical " + operatorState.actionKeyLearningTarget
            font.bold: true
            color: operatorState.textPrimaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(17, "small")
        }
        ThemeText {
            Layout.fillWidth: true
            leftPadding: 22
            rightPadding: 22
            text: operatorState.actionKeyLearningProgress
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
        }
        ThemeText {
            Layout.fillWidth: true
            leftPadding: 22
            rightPadding: 22
            text: "Kolo will remember action-row keys as the matching function keys. Real function keys just advance the learner."
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            Layout.bottomMargin: 22
            spacing: 10

            OperatorButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Cancel"
                onClicked: dialog.reject()
            }
            OperatorButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Clear Learned"
                enabled: operatorState.actionKeyAliasCount > 0
                onClicked: operatorState.clearActionKeyAliases()
            }
        }
    }
}
