// Area 1: profile name, shared colours, preset, accent, trim, texture,
// chrome, motion and fades. Setters refuse bad colours and announce anyway,
// so every field shows the stored value again.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

SettingsPane {
    id: pane

    readonly property var accentSwatches: ["#3F8CFF", "#00A36C", "#D94F70", "#F59E0B", "#8B5CF6", "#C7CCD6"]
    readonly property var sharedColorRows: [
        { label: "Font / glyph", role: "textPrimary", fallback: "textPrimaryColor" },
        { label: "Secondary text", role: "textSecondary", fallback: "textSecondaryColor" },
        { label: "Button background", role: "raised", fallback: "raisedColor" },
        { label: "Panel background", role: "surface", fallback: "surfaceColor" },
        { label: "Border", role: "border", fallback: "borderColor" },
        { label: "Trim / accent", role: "accent", fallback: "accentColor" },
    ]
    readonly property var paletteRoles: ["canvas", "surface", "raised", "selectionSurface", "border", "textPrimary",
                                         "textSecondary", "accent", "geometryPin", "geometryCurve", "geometryFill"]
    readonly property var fadeOptions: [
        { label: "Off", value: "off" },
        { label: "Quick", value: "quick" },
        { label: "Subtle", value: "subtle" },
        { label: "Standard", value: "standard" },
        { label: "Long", value: "long" },
    ]
    readonly property var scannerPresets: ["lcars", "knightRider", "knightRiderSteel"]
    readonly property bool customTheme: operatorState.themePreset === "custom"

    function skinColor(role) {
        const value = (operatorState.customSkinColors || {})[role]
        return value === undefined || value === null ? "" : String(value)
    }

    function fadeIndex(mode) {
        const found = fadeOptions.findIndex(option => option.value === mode)
        return found >= 0 ? found : 0
    }

    function motionFallback() { return operatorState.themeBasePreset === "lcars" ? 0.12 : 0.22 }

    SettingsTextRow {
        label: "Profile name"
        currentText: operatorState.profileName || ""
        commitText: text => operatorState.profileName = text
    }

    SettingsSectionHeader { text: "Shared Colors" }

    ThemeText {
        Layout.fillWidth: true
        text: "Font/glyph color uses textPrimary. Button backgrounds use raised and surface. Borders use border and accent trim. Switch to Custom theme to edit these directly."
        color: operatorState.textSecondaryColor
    }

    OperatorButton {
        objectName: "customizeThemeButton"
        text: "Customize Theme"
        Layout.preferredWidth: 150
        onClicked: operatorState.themePreset = "custom"
    }

    SettingsGrid {
        objectName: "sharedColorGrid"
        Layout.fillWidth: true
        visible: pane.customTheme
        Repeater {
            model: pane.sharedColorRows
            delegate: SettingsColorTextRow {
                required property var modelData
                label: modelData.label
                currentColor: pane.skinColor(modelData.role) !== "" ? pane.skinColor(modelData.role)
                                                                   : String(operatorState[modelData.fallback])
                commitColor: text => operatorState.setCustomSkinColor(modelData.role, text)
            }
        }
    }

    SettingsSectionHeader { text: "Theme" }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        SettingsRowLabel { text: "Color mode" }
        ThemeModePills { Layout.preferredWidth: 300 }
        Item { Layout.fillWidth: true }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        SettingsRowLabel { text: "Accent color" }
        Flow {
            Layout.fillWidth: true
            spacing: 5
            Repeater {
                model: pane.accentSwatches
                delegate: Rectangle {
                    required property string modelData
                    objectName: "accentSwatch_" + modelData
                    width: 38
                    height: 34
                    radius: 7
                    color: modelData
                    border.width: String(operatorState.accentColor) === modelData ? 2 : 0
                    border.color: "#ffffff"
                    Accessible.role: Accessible.Button
                    Accessible.name: "Accent " + modelData
                    MouseArea {
                        anchors.fill: parent
                        onClicked: operatorState.accentColor = parent.modelData
                    }
                }
            }
        }
        OperatorTextField {
            objectName: "accentColorField"
            Layout.preferredWidth: 104
            selectByMouse: true
            text: operatorState.accentColor
            helpText: "Accent color"
            onEditingFinished: {
                const typed = text
                text = Qt.binding(() => operatorState.accentColor)
                operatorState.accentColor = typed
            }
        }
    }

    ThemePresetChits { Layout.fillWidth: true }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        SettingsRowLabel { text: "Chrome trim" }
        OperatorComboBox {
            objectName: "chromeTrimCombo"
            Layout.preferredWidth: 150
            model: operatorState.chromeTrimOptions
            textRole: "title"
            helpText: "Chrome trim"
            currentIndex: pane.dialog ? pane.dialog.optionIndex(operatorState.chromeTrimOptions, operatorState.chromeTrim) : 0
            onActivated: index => {
                currentIndex = Qt.binding(() => pane.dialog ? pane.dialog.optionIndex(operatorState.chromeTrimOptions,
                                                                                      operatorState.chromeTrim) : 0)
                operatorState.chromeTrim = operatorState.chromeTrimOptions[index].id
            }
        }
        Item { Layout.fillWidth: true }
    }

    SettingsSectionHeader { text: "Texture" }

    ThemeTextureChits { Layout.fillWidth: true }

    SettingsSliderRow {
        label: "Texture strength"
        minimumValue: 0
        maximumValue: 1
        currentValue: textureSettings.strength
        valueText: Math.round(currentValue * 100) + "%"
        commitValue: value => operatorState.setThemeEffectValue("textureOverlay", "opacity", value)
    }

    ThemeTexture {
        id: textureSettings
        objectName: "textureSettings"
        visible: false
        Layout.preferredWidth: 0
        Layout.preferredHeight: 0
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ThemeText {
            text: "Chrome thickness"
            font.pixelSize: KoloThemeLibrary.labelPixelSize
            color: operatorState.textPrimaryColor
        }
        OperatorSlider {
            objectName: "chromeThicknessSlider"
            Layout.fillWidth: true
            from: 1
            to: 5
            stepSize: 0.25
            value: operatorState.chromeThickness
            helpText: "Chrome thickness"
            onMoved: operatorState.chromeThickness = value
        }
        ThemeText {
            Layout.preferredWidth: 54
            text: Number(operatorState.chromeThickness).toFixed(1) + " px"
            color: operatorState.textSecondaryColor
        }
    }

    SettingsSliderRow {
        label: "Surface shading"
        minimumValue: 0
        maximumValue: 1
        currentValue: operatorState.chromeShading
        valueText: Math.round(currentValue * 100) + "%"
        commitValue: value => operatorState.chromeShading = value
    }

    SettingsSliderRow {
        label: "Motion speed"
        searchTags: "animation scanner kitt lcars subtle rail theme frame off"
        visible: pane.scannerPresets.indexOf(operatorState.themeBasePreset) >= 0
        minimumValue: 0
        maximumValue: 1.5
        currentValue: pane.dialog ? pane.dialog.componentMetric("ThemeFrame", "animationSpeed", pane.motionFallback())
                                  : pane.motionFallback()
        valueText: currentValue <= 0.001 ? "Off" : currentValue.toFixed(2) + "x"
        commitValue: value => operatorState.setThemeComponentMetric("ThemeFrame", "animationSpeed", value)
    }

    SettingsSectionHeader { text: "Animations" }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        SettingsRowLabel { text: "Fade length" }
        OperatorComboBox {
            objectName: "fadeLengthCombo"
            Layout.preferredWidth: 170
            model: pane.fadeOptions
            textRole: "label"
            valueRole: "value"
            helpText: "Fade length"
            currentIndex: pane.fadeIndex(operatorState.animationMode)
            onActivated: index => {
                currentIndex = Qt.binding(() => pane.fadeIndex(operatorState.animationMode))
                operatorState.animationMode = pane.fadeOptions[index].value
            }
        }
        ThemeText {
            Layout.fillWidth: true
            text: "Applies to row insertions, playback control color changes, splash fade, and toasts."
            color: operatorState.textSecondaryColor
        }
    }

    SettingsGrid {
        objectName: "customPaletteGrid"
        Layout.fillWidth: true
        visible: pane.customTheme
        SettingsSectionHeader { text: "Custom Palette" }
        Repeater {
            model: pane.paletteRoles
            delegate: RowLayout {
                required property string modelData
                readonly property string shown: pane.skinColor(modelData) !== "" ? pane.skinColor(modelData) : "#000000"
                Layout.fillWidth: true
                spacing: 12
                SettingsRowLabel { text: modelData }
                Rectangle {
                    objectName: "paletteSwatch_" + modelData
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    radius: 4
                    color: parent.shown
                }
                OperatorTextField {
                    objectName: "paletteField_" + modelData
                    Layout.preferredWidth: 130
                    selectByMouse: true
                    text: parent.shown
                    helpText: modelData
                    onEditingFinished: {
                        const typed = text
                        const role = modelData
                        text = Qt.binding(() => parent.shown)
                        operatorState.setCustomSkinColor(role, typed)
                    }
                }
                Item { Layout.fillWidth: true }
            }
        }
        OperatorButton {
            objectName: "resetCustomSkinButton"
            text: "Reset Custom Skin"
            Layout.preferredWidth: 150
            onClicked: operatorState.resetCustomSkin()
        }
    }
}
