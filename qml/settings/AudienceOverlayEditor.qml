// The audience window's additional text and image overlays. Each change of
// an overlay saves all settings, so its sliders commit on release.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import KoloQtQuick

ColumnLayout {
    id: editor

    readonly property var dialog: Window.window
    readonly property var fields: operatorState.audienceOverlayFields || []
    readonly property int maximumOverlays: 32

    function update(id, changes) { operatorState.updateAudienceOverlayField(id, changes) }

    objectName: "audienceOverlayEditor"
    Layout.fillWidth: true
    spacing: 14

    RowLayout {
        Layout.fillWidth: true
        ThemeText {
            Layout.fillWidth: true
            text: "Additional text and image overlays"
            font.pixelSize: KoloThemeLibrary.labelPixelSize
            color: operatorState.textPrimaryColor
        }
        OperatorButton {
            id: addButton
            objectName: "audienceAddOverlay"
            text: "+"
            Accessible.name: "Add audience text or image overlay"
            enabled: editor.fields.length < editor.maximumOverlays
            onClicked: addMenu.popup(addButton, addButton.width - addMenu.width, addButton.height)
        }
    }

    OperatorMenu {
        id: addMenu
        objectName: "audienceAddOverlayMenu"
        OperatorMenuItem {
            objectName: "audienceAddTextField"
            text: "Text field"
            onTriggered: operatorState.addAudienceOverlayField("text")
        }
        OperatorMenuItem {
            objectName: "audienceAddImageField"
            text: "Image overlay…"
            onTriggered: overlayImageDialog.open()
        }
    }

    FileDialog {
        id: overlayImageDialog
        objectName: "audienceOverlayFieldDialog"
        title: "Add Audience Image Overlay"
        fileMode: FileDialog.OpenFile
        nameFilters: ["Images (*.png *.jpg *.jpeg *.webp *.bmp)"]
        onAccepted: operatorState.addAudienceOverlayField("image", selectedFile.toString())
    }

    ThemeText {
        Layout.fillWidth: true
        text: "Add messages or images, then drag them on the Audience window. Arrow keys move a selected overlay; Shift moves 10 pixels. Overlays appear between performances and hide during scheduled ads."
        color: operatorState.textSecondaryColor
    }

    Repeater {
        model: editor.fields.length
        delegate: ColumnLayout {
            id: block
            required property int index
            readonly property var field: editor.fields[index] || ({})
            readonly property bool isText: field.type === "text"

            objectName: "audienceOverlayBlock" + index
            Layout.fillWidth: true
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                ThemeText {
                    Layout.fillWidth: true
                    text: (block.isText ? "Text field " : "Image overlay ") + (block.index + 1)
                    font.bold: true
                    color: operatorState.textPrimaryColor
                }
                OperatorButton {
                    objectName: "audienceOverlayRemove" + block.index
                    text: "Remove"
                    onClicked: operatorState.removeAudienceOverlayField(block.field.id)
                }
            }
            SettingsCheckRow {
                label: "Show overlay"
                checked: block.field.enabled === true
                commitChecked: value => editor.update(block.field.id, { enabled: value })
            }
            SettingsTextRow {
                visible: block.isText
                label: "Message"
                currentText: block.field.text || ""
                commitText: text => editor.update(block.field.id, { text: text })
            }
            ThemeText {
                visible: !block.isText
                Layout.fillWidth: true
                text: block.field.path || ""
                color: operatorState.textSecondaryColor
            }
            SettingsSliderRow {
                label: "Width"
                minimumValue: 40
                maximumValue: 4096
                currentValue: block.field.width || 40
                normalizeValue: value => Math.round(value)
                valueText: Math.round(currentValue) + " px"
                commitWhileMoving: false
                commitValue: value => editor.update(block.field.id, { width: value })
            }
            SettingsSliderRow {
                visible: block.isText
                label: "Font size"
                minimumValue: 12
                maximumValue: 220
                currentValue: block.field.fontSize || 12
                normalizeValue: value => Math.round(value)
                valueText: Math.round(currentValue) + " pt"
                commitWhileMoving: false
                commitValue: value => editor.update(block.field.id, { fontSize: value })
            }
            SettingsColorTextRow {
                visible: block.isText
                label: "Text colour"
                currentColor: block.field.color || "#ffffff"
                commitColor: text => editor.update(block.field.id, { color: text })
            }
            SettingsPositionRow {
                label: "Position"
                xValue: block.field.x || 0
                yValue: block.field.y || 0
                commitPosition: (x, y) => editor.update(block.field.id, { x: x, y: y })
                resetPosition: () => editor.update(block.field.id, { x: 40, y: 40 })
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: operatorState.borderColor
            }
        }
    }
}
