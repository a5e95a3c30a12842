// A minimum-count filter: minus, value, plus and a preset. It only reports
// presses; the owner binds `value`.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: pill

    property string label: ""
    property int value: 0
    property string presetText: "20+"
    property int tinyFontSize: KoloThemeLibrary.scaledPixelSize(16, "body")
    property int smallFontSize: KoloThemeLibrary.scaledPixelSize(17, "body")
    readonly property bool unlocked: operatorState.auditAdminUnlocked === true

    signal decrease()
    signal increase()
    signal preset()

    color: operatorState.surfaceColor
    radius: 8
    border.width: value > 0 ? 1 : 0
    border.color: operatorState.selectionColor
    Layout.preferredWidth: 270
    Layout.preferredHeight: 62
    Accessible.role: Accessible.Grouping
    Accessible.name: label + " " + value

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.topMargin: 6
        anchors.bottomMargin: 8
        spacing: 4

        ThemeText {
            text: pill.label
            font.bold: true
            font.pixelSize: pill.tinyFontSize
            color: operatorState.textSecondaryColor
            Layout.fillWidth: true
        }

        RowLayout {
            spacing: 10
            Layout.fillWidth: true
            Layout.fillHeight: true

            OperatorButton {
                objectName: "countFilterDecrease"
                text: "-"
                borderless: true
                helpText: "Decrease " + pill.label
                enabled: pill.unlocked && pill.value > 0
                font.pixelSize: pill.smallFontSize
                Layout.preferredWidth: 44
                Layout.fillHeight: true
                onClicked: pill.decrease()
            }
            ThemeText {
                objectName: "countFilterValue"
                text: String(pill.value)
                font.bold: true
                font.pixelSize: pill.smallFontSize
                color: operatorState.textPrimaryColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
            OperatorButton {
                objectName: "countFilterIncrease"
                text: "+"
                borderless: true
                helpText: "Increase " + pill.label
                enabled: pill.unlocked
                font.pixelSize: pill.smallFontSize
                Layout.preferredWidth: 44
                Layout.fillHeight: true
                onClicked: pill.increase()
            }
            OperatorButton {
                objectName: "countFilterPreset"
                text: pill.presetText
                borderless: true
                helpText: "Set " + pill.label + " to 20"
                selected: pill.value >= 20
                enabled: pill.unlocked
                font.pixelSize: pill.smallFontSize
                Layout.preferredWidth: 66
                Layout.fillHeight: true
                onClicked: pill.preset()
            }
        }
    }
}
