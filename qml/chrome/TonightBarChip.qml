// One readiness row of the tonight bar: state dot, label, value and an
// optional fix button; both the chip and the fix button open the row's target.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

OperatorSurface {
    id: chip

    required property var modelData
    readonly property string rowId: String(modelData.id || "")
    readonly property string label: String(modelData.label || "")
    readonly property string value: String(modelData.value || "")
    readonly property string fixLabel: String(modelData.fixLabel || "")
    property color stateColor: "transparent"

    signal targetRequested()

    objectName: "tonightBarChip_" + rowId
    width: chipBody.implicitWidth + 22
    height: Math.max(34, chipBody.implicitHeight + 8)
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    radius: 7
    active: chipHover.hovered
    pressed: chipMouse.pressed
    drawMaterial: false
    Accessible.role: Accessible.Button
    Accessible.name: label + ": " + value + ". " + fixLabel
    Accessible.onPressAction: targetRequested()

    RowLayout {
        id: chipBody
        anchors.fill: parent
        anchors.leftMargin: 11
        anchors.rightMargin: 11
        spacing: 7

        Rectangle {
            Layout.preferredWidth: 8
            Layout.preferredHeight: 8
            radius: 4
            color: chip.stateColor
        }
        ThemeText {
            text: chip.label
            color: operatorState.textSecondaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
            font.bold: true
            wrapMode: Text.NoWrap
        }
        ThemeText {
            text: chip.value
            color: operatorState.textPrimaryColor
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
            font.bold: true
            elide: Text.ElideNone
            Layout.maximumWidth: 230
        }
        OperatorSurface {
            id: targetSurface
            readonly property color targetTextColor: operatorState.surfaceTextColor(color)
            objectName: "tonightBarTarget_" + chip.rowId
            visible: chip.modelData.fixVisible === true
            Layout.preferredWidth: visible ? Math.max(42, targetLabel.implicitWidth + 16) : 0
            Layout.preferredHeight: Math.max(24, targetLabel.implicitHeight + 8)
            radius: 5
            active: targetHover.hovered
            pressed: targetMouse.pressed
            drawMaterial: false
            z: 2
            Accessible.role: Accessible.Button
            Accessible.name: chip.fixLabel + " " + chip.label
            Accessible.onPressAction: chip.targetRequested()

            ThemeText {
                id: targetLabel
                anchors.centerIn: parent
                width: Math.max(1, targetSurface.width - 12)
                horizontalAlignment: Text.AlignHCenter
                text: chip.fixLabel
                color: targetSurface.targetTextColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                font.bold: true
                wrapMode: Text.NoWrap
            }
            MouseArea {
                id: targetMouse
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: chip.targetRequested()
            }
            HoverHandler { id: targetHover }
        }
    }
    // Below the content, so a click on the fix button is handled once.
    MouseArea {
        id: chipMouse
        anchors.fill: parent
        z: -1
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.targetRequested()
    }
    HoverHandler { id: chipHover }
}
