// Area 7: the audience window's display, request QR code, background, image
// overlay and additional overlays; the lyric and message sections follow.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    id: audienceSettingsPane

    readonly property var remote: operatorState.remoteAccess
    readonly property var overlay: operatorState.audienceImageOverlay || ({})
    readonly property bool hasOverlay: String(overlay.path || "") !== ""
    readonly property string backgroundPath: operatorState.audienceBackgroundImagePath || ""

    function updateOverlay(changes) { operatorState.updateAudienceImageOverlay(changes, true) }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 20

        SettingsSectionHeader { text: "Audience Window" }

        RowLayout {
            spacing: 10
            OperatorButton {
                objectName: "openAudienceButton"
                text: "Open Audience"
                Layout.preferredWidth: 132
                onClicked: operatorState.showAudience()
            }
            OperatorButton {
                objectName: "audienceFullscreenButton"
                text: "Toggle Fullscreen"
                Layout.preferredWidth: 150
                onClicked: operatorState.toggleAudienceFullscreen()
            }
            OperatorButton {
                objectName: "audienceNextDisplayButton"
                text: "Move to Next Display"
                Layout.preferredWidth: 170
                onClicked: operatorState.cycleAudienceDisplay()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SettingsRowLabel { text: "Audience display" }
            OperatorComboBox {
                objectName: "audienceDisplayCombo"
                Layout.fillWidth: true
                model: operatorState.audienceScreenNames || []
                helpText: "Audience display"
                currentIndex: operatorState.audienceScreenIndex
                onActivated: index => {
                    currentIndex = Qt.binding(() => operatorState.audienceScreenIndex)
                    operatorState.audienceScreenIndex = index
                }
            }
        }

        SettingsSectionHeader {
            text: "Request QR code"
            searchTags: "scan remote sharing"
        }

        SettingsCheckRow {
            label: "Show QR code"
            objectName: "audienceQrToggle"
            checked: audienceSettingsPane.remote.qrMode > 0
            commitChecked: value => audienceSettingsPane.remote.qrMode = value ? 1 : 0
        }

        OperatorComboBox {
            objectName: "audienceQrVisibility"
            Layout.fillWidth: true
            model: ["Off", "Between performances", "Always"]
            Accessible.name: "Audience QR visibility"
            currentIndex: audienceSettingsPane.remote.qrMode
            onActivated: index => {
                currentIndex = Qt.binding(() => audienceSettingsPane.remote.qrMode)
                audienceSettingsPane.remote.qrMode = index
            }
        }

        SettingsPositionRow {
            label: "QR position"
            xValue: audienceSettingsPane.remote.positionX || 0
            yValue: audienceSettingsPane.remote.positionY || 0
            commitPosition: (x, y) => audienceSettingsPane.remote.setPosition(x, y)
            resetPosition: () => audienceSettingsPane.remote.resetPosition()
        }

        ThemeText {
            objectName: "audienceQrHint"
            Layout.fillWidth: true
            text: String(audienceSettingsPane.remote.url || "") !== ""
                  ? "Drag the QR on the Audience window to position it."
                  : "Enable local Wi-Fi sharing and start the server in Remote to display a QR code."
            color: operatorState.textSecondaryColor
        }

        AudienceOverlayEditor {}

        SettingsSectionHeader { text: "Audience Background" }

        SettingsColorTextRow {
            label: "Background colour"
            currentColor: operatorState.audienceBackgroundColor
            commitColor: text => operatorState.audienceBackgroundColor = text
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SettingsRowLabel { text: "Background image" }
            ThemeText {
                objectName: "audienceBackgroundPath"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 0
                text: audienceSettingsPane.backgroundPath !== "" ? audienceSettingsPane.backgroundPath
                                                                 : "No image selected"
                font.pixelSize: KoloThemeLibrary.smallPixelSize
                color: audienceSettingsPane.backgroundPath !== "" && audienceSettingsPane.dialog
                       ? audienceSettingsPane.dialog.fileItemColor : operatorState.textSecondaryColor
            }
            OperatorButton {
                objectName: "audienceBackgroundChoose"
                text: "Choose"
                Layout.preferredWidth: 82
                onClicked: audienceSettingsPane.dialog.openAudienceBackgroundChooser()
            }
            OperatorButton {
                objectName: "audienceBackgroundClear"
                text: "Clear"
                Layout.preferredWidth: 70
                enabled: audienceSettingsPane.backgroundPath !== ""
                onClicked: operatorState.clearAudienceBackgroundImage()
            }
        }

        SettingsSectionHeader {
            text: "Image overlay"
            searchTags: "logo picture transparent foreground"
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SettingsRowLabel { text: "Overlay image" }
            ThemeText {
                objectName: "audienceOverlayPath"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: 0
                text: audienceSettingsPane.hasOverlay ? audienceSettingsPane.overlay.path : "No image selected"
                font.pixelSize: KoloThemeLibrary.smallPixelSize
                color: operatorState.textSecondaryColor
            }
            OperatorButton {
                objectName: "audienceOverlayChoose"
                text: "Choose"
                Layout.preferredWidth: 82
                onClicked: audienceSettingsPane.dialog.openAudienceOverlayChooser()
            }
            OperatorButton {
                objectName: "audienceOverlayClear"
                text: "Clear"
                Layout.preferredWidth: 70
                enabled: audienceSettingsPane.hasOverlay
                onClicked: operatorState.clearAudienceImageOverlay()
            }
        }

        SettingsCheckRow {
            label: "Show image overlay"
            checked: audienceSettingsPane.overlay.enabled === true
            controlEnabled: audienceSettingsPane.hasOverlay
            commitChecked: value => audienceSettingsPane.updateOverlay({ enabled: value })
        }

        // Moving saves nothing; letting go saves the width once.
        SettingsSliderRow {
            label: "Overlay width"
            minimumValue: 40
            maximumValue: 4096
            currentValue: audienceSettingsPane.overlay.width || 40
            normalizeValue: value => Math.round(value)
            valueText: Math.round(currentValue) + " px"
            confirmOnRelease: true
            commitValue: (value, released) => operatorState.updateAudienceImageOverlay({ width: value }, released)
        }

        SettingsPositionRow {
            label: "Overlay position"
            xValue: audienceSettingsPane.overlay.x || 0
            yValue: audienceSettingsPane.overlay.y || 0
            commitPosition: (x, y) => audienceSettingsPane.updateOverlay({ x: x, y: y })
            resetPosition: () => audienceSettingsPane.updateOverlay({ x: 40, y: 40 })
        }

        ThemeText {
            Layout.fillWidth: true
            text: "Drag the image on the audience window to position it. Arrow keys move the selected image; Shift moves 10 pixels. PNG transparency is preserved. The image hides during songs and scheduled ads."
            font.pixelSize: KoloThemeLibrary.smallPixelSize
            color: operatorState.textSecondaryColor
        }

        AudienceLyricsSettings {}
    }
}
