// The live theme editor along the left edge of the main window. Every control
// writes straight into the operator state and shows what the state holds, so
// the whole program restyles while the operator drags; the drawer keeps no
// theme data of its own. A classic skin dropped anywhere on it is imported.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: root

    property bool fullscreen: false
    readonly property QtObject themeLibrary: KoloThemeLibrary
    readonly property var activePreset: themeLibrary.preset(operatorState.themeBasePreset)
    readonly property var activeEffects: themeLibrary.objectOr(activePreset.effects)
    readonly property var activeComponents: themeLibrary.objectOr(activePreset.components)
    readonly property var paletteTokens: ["canvas", "surface", "raised", "selectionSurface", "border", "textPrimary",
        "textSecondary", "accent", "success", "warning", "danger", "geometryPin", "geometryCurve", "geometryFill"]
    readonly property var accentChoices: [
        { "title": "Red", "color": "#FF453A" }, { "title": "Orange", "color": "#FF9F0A" },
        { "title": "Yellow", "color": "#FFD60A" }, { "title": "Green", "color": "#30D158" },
        { "title": "Cyan", "color": "#64D2FF" }, { "title": "Blue", "color": "#0A84FF" },
        { "title": "Indigo", "color": "#5E5CE6" }, { "title": "Purple", "color": "#BF5AF2" },
        { "title": "Pink", "color": "#FF2D55" }, { "title": "Teal", "color": "#40C8E0" },
        { "title": "Gray", "color": "#8E8E93" }, { "title": "Coral", "color": "#FF6B5F" },
        { "title": "Lime", "color": "#A3E635" }, { "title": "Mint", "color": "#4ADE80" },
        { "title": "Sky", "color": "#38BDF8" }, { "title": "Violet", "color": "#8B5CF6" }
    ]
    readonly property var commandLabelModes: ["both", "icon", "text"]
    readonly property string basePreset: operatorState.themeBasePreset
    readonly property bool knightRiderBase: basePreset === "knightRider" || basePreset === "knightRiderSteel"
    readonly property bool framedBase: basePreset === "lcars" || basePreset === "fifties" || knightRiderBase
    readonly property var frameGeometryRows: basePreset === "lcars" ? [
            { "key": "railWidth", "label": "Rail width", "from": 16, "to": 48, "step": 1, "fallback": 30 },
            { "key": "elbowRadius", "label": "Elbow curve", "from": 12, "to": 48, "step": 1, "fallback": 28 },
            { "key": "bandHeight", "label": "Band height", "from": 4, "to": 12, "step": 1, "fallback": 10 }
        ] : basePreset === "fifties" ? [
            { "key": "railWidth", "label": "Cabinet trim", "from": 12, "to": 28, "step": 1, "fallback": 24 },
            { "key": "elbowRadius", "label": "Corner curve", "from": 16, "to": 48, "step": 1, "fallback": 30 }
        ] : knightRiderBase ? [
            { "key": "railWidth", "label": "Scanner rail", "from": 18, "to": 44, "step": 1, "fallback": 34 },
            { "key": "elbowRadius", "label": "Nose curve", "from": 22, "to": 58, "step": 1, "fallback": 42 },
            { "key": "bandHeight", "label": "LED rail height", "from": 5, "to": 14, "step": 1, "fallback": 9 },
            { "key": "scannerDots", "label": "Scanner LEDs", "from": 5, "to": 15, "step": 1, "fallback": 9 },
            { "key": "animationSpeed", "label": "Motion speed", "from": 0, "to": 1.5, "step": 0.01, "fallback": 0.22 }
        ] : []
    readonly property color headerTextColor: operatorState.surfaceTextColor(operatorState.surfaceColor)

    signal closeRequested()
    signal fullscreenRequested()

    function titleCase(value) {
        if (value === undefined || value === null || value === "")
            return ""
        const text = String(value)
        return text.charAt(0).toUpperCase() + text.slice(1)
    }

    function optionIndex(options, id) {
        for (let i = 0; i < (options ? options.length : 0); ++i) {
            if (options[i].id === id)
                return i
        }
        return 0
    }

    function tokenColor(token) {
        const custom = themeLibrary.objectOr(operatorState.customSkinColors)
        if (operatorState.themePreset === "custom" && custom[token])
            return custom[token]
        const skin = themeLibrary.objectOr(activePreset.skin)
        if (skin[token])
            return skin[token]
        if (token === "geometryPin")
            return skin.textPrimary || "#F4F5F7"
        if (token === "geometryCurve")
            return skin.accent || "#4F9BFF"
        if (token === "geometryFill")
            return skin.selectionSurface || "#252D3A"
        return "#000000"
    }

    // A falsy group (missing, null, 0, empty text) counts as unset.
    function nestedValue(map, group, key, fallback) {
        const inner = map && map[group] ? map[group] : ({})
        if (inner[key] === undefined)
            return fallback
        return Number(inner[key])
    }

    function effectValue(group, key, fallback) {
        return nestedValue(operatorState.themeEffects, group, key, nestedValue(activeEffects, group, key, fallback))
    }

    function componentMetric(component, key, fallback) {
        return nestedValue(operatorState.themeComponentMetrics, component, key,
                           nestedValue(activeComponents, component, key, fallback))
    }

    // Only the last path segment decides: folders under dotted parents
    // (~/.local, /home/jo.smith) are still skin folders.
    function isClassicWinampSkinUrl(value) {
        const text = String(value).toLowerCase().replace(/\/+$/, "")
        const name = text.slice(text.lastIndexOf("/") + 1)
        return name.endsWith(".wsz") || name.endsWith(".zip") || name.indexOf(".") < 0
    }

    function importDroppedSkin(drop) {
        const urls = drop && drop.hasUrls ? drop.urls : []
        for (let i = 0; i < (urls ? urls.length : 0); ++i) {
            if (isClassicWinampSkinUrl(urls[i])) {
                operatorState.importClassicWinampSkin(urls[i])
                drop.accept(Qt.CopyAction)
                return
            }
        }
    }

    clip: true
    color: operatorState.surfaceColor
    border.width: 0

    component SectionTitle: ThemeText {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.topMargin: 12
        Layout.bottomMargin: 0
        color: operatorState.surfaceTextColor(operatorState.surfaceColor)
        font.bold: true
        font.pixelSize: KoloThemeLibrary.smallPixelSize
        font.capitalization: Font.AllUppercase
    }

    component ValueText: ThemeText {
        color: operatorState.surfaceTextColor(operatorState.surfaceColor)
        elide: Text.ElideNone
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: KoloThemeLibrary.labelPixelSize
    }

    component EditorSlider: RowLayout {
        id: editorSliderRoot

        property string label
        property real from
        property real to
        property real value
        property real stepSize: 0.01
        property var commit

        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        spacing: 8

        ValueText {
            text: editorSliderRoot.label
            Layout.preferredWidth: 112
        }
        OperatorSlider {
            Layout.fillWidth: true
            from: editorSliderRoot.from
            to: editorSliderRoot.to
            stepSize: editorSliderRoot.stepSize
            value: editorSliderRoot.value
            onMoved: editorSliderRoot.commit(value)
        }
        ValueText {
            objectName: "sliderValueText"
            Layout.preferredWidth: 46
            horizontalAlignment: Text.AlignRight
            text: editorSliderRoot.to <= 1 ? Math.round(editorSliderRoot.value * 100) + "%"
                : editorSliderRoot.value.toFixed(editorSliderRoot.stepSize >= 1 ? 0 : 1)
        }
    }

    // Only reads the texture values the painter resolves, for three sliders.
    ThemeTexture {
        id: textureSettings
        visible: false
        width: 0
        height: 0
    }

    ThemeMaterial {
        anchors.fill: parent
        materialLayer: "raised"
        rail: 6
        drawTrim: false
        cacheLayer: true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 58
            Layout.leftMargin: 12
            Layout.rightMargin: 8
            spacing: 8

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                ThemeText {
                    text: "Theme Editor"
                    color: root.headerTextColor
                    font.bold: true
                    font.pixelSize: KoloThemeLibrary.sectionTitlePixelSize
                }
                ThemeText {
                    objectName: "themeEditorSubtitle"
                    Layout.fillWidth: true
                    text: (root.activePreset.name ? root.activePreset.name : root.titleCase(operatorState.themePreset))
                          + "  Ctrl+Shift+T"
                    color: root.headerTextColor
                    elide: Text.ElideNone
                    font.pixelSize: KoloThemeLibrary.captionPixelSize
                }
            }
            OperatorButton {
                id: fullscreenButton
                objectName: "themeEditorFullscreenButton"
                text: ""
                Layout.preferredWidth: 40
                ToolTip.visible: hovered
                ToolTip.text: root.fullscreen ? "Restore theme editor" : "Fullscreen theme editor"
                onClicked: root.fullscreenRequested()
                FullscreenChevron {
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    exitFullscreen: root.fullscreen
                    color: operatorState.surfaceTextColor(fullscreenButton.faceColor)
                }
            }
            OperatorButton {
                objectName: "themeEditorCloseButton"
                text: "x"
                Layout.preferredWidth: 34
                ToolTip.visible: hovered
                ToolTip.text: "Close theme editor"
                onClicked: root.closeRequested()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: operatorState.canvasColor
        }

        ScrollView {
            id: scrollBody
            objectName: "themeEditorScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: scrollBody.availableWidth
                spacing: 12

                SectionTitle { text: "Mode" }
                ThemeModePills {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                }

                SectionTitle { text: "Themes" }
                ThemePresetChits {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                }

                SectionTitle { text: "Base Color" }
                Flow {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    spacing: 8
                    Repeater {
                        model: root.accentChoices
                        Rectangle {
                            required property var modelData
                            objectName: "accentSwatch"
                            width: 28
                            height: 28
                            radius: 14
                            color: modelData.color
                            border.color: operatorState.textPrimaryColor
                            border.width: operatorState.accentColor === modelData.color ? 2 : 0
                            ToolTip.visible: swatchMouse.containsMouse
                            ToolTip.text: modelData.title
                            MouseArea {
                                id: swatchMouse
                                anchors.fill: parent
                                hoverEnabled: true
                                onClicked: operatorState.accentColor = parent.modelData.color
                            }
                        }
                    }
                }

                SectionTitle { text: "Build Scheme" }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    ValueText { text: "Generator"; Layout.preferredWidth: 112 }
                    OperatorButton {
                        text: "Monochrome"
                        Layout.fillWidth: true
                        ToolTip.visible: hovered
                        ToolTip.text: "Build monochromatic theme"
                        onClicked: operatorState.buildMonochromaticSkin()
                    }
                }

                SectionTitle { text: "Semantic Colors" }
                Repeater {
                    model: root.paletteTokens
                    RowLayout {
                        id: tokenRow
                        required property string modelData
                        readonly property string shown: root.tokenColor(modelData)
                        objectName: "tokenRow"
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        spacing: 8
                        ValueText { text: tokenRow.modelData; Layout.preferredWidth: 112 }
                        Rectangle {
                            Layout.preferredWidth: 28
                            Layout.preferredHeight: 28
                            radius: 4
                            border.width: 0
                            color: tokenRow.shown
                        }
                        OperatorTextField {
                            id: tokenField
                            Layout.fillWidth: true
                            text: tokenRow.shown
                            color: operatorState.surfaceTextColor(tokenRow.shown)
                            selectByMouse: true
                            background: Rectangle {
                                radius: 4
                                color: tokenRow.shown
                                border.width: 1
                                border.color: operatorState.contrastColor(operatorState.borderColor, tokenRow.shown, 3.05)
                            }
                            onEditingFinished: {
                                operatorState.setCustomSkinColor(tokenRow.modelData, text)
                                // Back to the state's colour, also when it refused the text.
                                text = Qt.binding(function() { return tokenRow.shown })
                            }
                        }
                    }
                }

                SectionTitle {
                    text: "Frame geometry"
                    visible: root.framedBase
                    Layout.bottomMargin: 12
                }
                Repeater {
                    model: root.frameGeometryRows
                    EditorSlider {
                        required property var modelData
                        objectName: "frameGeometrySlider"
                        Layout.leftMargin: 0
                        Layout.rightMargin: 0
                        label: modelData.label
                        from: modelData.from
                        to: modelData.to
                        stepSize: modelData.step
                        value: root.componentMetric("ThemeFrame", modelData.key, modelData.fallback)
                        commit: function(v) { operatorState.setThemeComponentMetric("ThemeFrame", modelData.key, v) }
                    }
                }
                EditorSlider {
                    objectName: "motionSpeedSlider"
                    visible: root.basePreset === "lcars"
                    label: "Motion speed"
                    from: 0
                    to: 1.5
                    value: root.componentMetric("ThemeFrame", "animationSpeed", 0.12)
                    commit: function(v) { operatorState.setThemeComponentMetric("ThemeFrame", "animationSpeed", v) }
                }

                SectionTitle { text: "Surface material" }
                ThemeTextureChits {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    ValueText { text: "Trim"; Layout.preferredWidth: 112 }
                    OperatorComboBox {
                        id: trimList
                        objectName: "trimList"
                        Layout.fillWidth: true
                        model: operatorState.chromeTrimOptions
                        textRole: "title"
                        currentIndex: root.optionIndex(operatorState.chromeTrimOptions, operatorState.chromeTrim)
                        onActivated: function(index) {
                            operatorState.chromeTrim = operatorState.chromeTrimOptions[index].id
                            // Shows the value the state kept, which may differ from the pick.
                            currentIndex = Qt.binding(function() {
                                return root.optionIndex(operatorState.chromeTrimOptions, operatorState.chromeTrim)
                            })
                        }
                    }
                }
                EditorSlider {
                    label: "Thickness"; from: 1; to: 5; stepSize: 0.25
                    value: operatorState.chromeThickness
                    commit: function(v) { operatorState.chromeThickness = v }
                }
                EditorSlider {
                    label: "Shading"; from: 0; to: 1
                    value: operatorState.chromeShading
                    commit: function(v) { operatorState.chromeShading = v }
                }

                SectionTitle { text: "Material Effects" }
                EditorSlider {
                    label: "Light"; from: 0; to: 1
                    value: root.effectValue("light", "intensity", 0.32)
                    commit: function(v) { operatorState.setThemeEffectValue("light", "intensity", v) }
                }
                EditorSlider {
                    label: "Reflect"; from: 0; to: 1
                    value: root.effectValue("material", "reflectivity", 0.12)
                    commit: function(v) { operatorState.setThemeEffectValue("material", "reflectivity", v) }
                }
                EditorSlider {
                    label: "Roughness"; from: 0; to: 1
                    value: root.effectValue("material", "roughness", 0.72)
                    commit: function(v) { operatorState.setThemeEffectValue("material", "roughness", v) }
                }
                EditorSlider {
                    label: "Texture"; from: 0; to: 1
                    value: textureSettings.strength
                    commit: function(v) { operatorState.setThemeEffectValue("textureOverlay", "opacity", v) }
                }
                EditorSlider {
                    label: "Texture scale"; from: 0.25; to: 6
                    value: textureSettings.patternScale
                    commit: function(v) { operatorState.setThemeEffectValue("textureOverlay", "scale", v) }
                }
                EditorSlider {
                    label: "Texture contrast"; from: 0; to: 1
                    value: textureSettings.contrast
                    commit: function(v) { operatorState.setThemeEffectValue("textureOverlay", "contrast", v) }
                }
                EditorSlider {
                    label: "Edge Wear"; from: 0; to: 1
                    value: root.effectValue("material", "edgeWear", 0)
                    commit: function(v) { operatorState.setThemeEffectValue("material", "edgeWear", v) }
                }
                EditorSlider {
                    label: "Highlight"; from: 0; to: 1
                    value: root.effectValue("highlight", "opacity", 0.08)
                    commit: function(v) { operatorState.setThemeEffectValue("highlight", "opacity", v) }
                }

                SectionTitle { text: "Component Metrics" }
                EditorSlider {
                    label: "Panel Radius"; from: 2; to: 18; stepSize: 1
                    value: root.componentMetric("JukeboxPanel", "radius", 8)
                    commit: function(v) { operatorState.setThemeComponentMetric("JukeboxPanel", "radius", v) }
                }
                EditorSlider {
                    label: "Button Radius"; from: 2; to: 20; stepSize: 1
                    value: root.componentMetric("JukeboxButton", "radius", 5)
                    commit: function(v) { operatorState.setThemeComponentMetric("JukeboxButton", "radius", v) }
                }
                EditorSlider {
                    label: "Deck Radius"; from: 4; to: 24; stepSize: 1
                    value: root.componentMetric("JukeboxDeckFrame", "radius", 10)
                    commit: function(v) { operatorState.setThemeComponentMetric("JukeboxDeckFrame", "radius", v) }
                }
                EditorSlider {
                    label: "UI Size"; from: 14; to: 26; stepSize: 1
                    value: operatorState.applicationFontSize
                    commit: function(v) { operatorState.applicationFontSize = v }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    ValueText { text: "Labels"; Layout.preferredWidth: 112 }
                    OperatorComboBox {
                        objectName: "commandLabelList"
                        Layout.fillWidth: true
                        model: root.commandLabelModes
                        currentIndex: Math.max(0, root.commandLabelModes.indexOf(operatorState.commandLabelMode))
                        onActivated: function(index) {
                            operatorState.commandLabelMode = root.commandLabelModes[index]
                            currentIndex = Qt.binding(function() {
                                return Math.max(0, root.commandLabelModes.indexOf(operatorState.commandLabelMode))
                            })
                        }
                    }
                }

                SectionTitle { text: "Geometry Preview" }
                ThemeEditorGeometryPreview {
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.preferredHeight: 148
                    editor: root
                }
                Item { Layout.preferredHeight: 8 }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: operatorState.canvasColor
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 54
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            OperatorButton {
                text: "Reset"
                Layout.preferredWidth: 78
                onClicked: operatorState.resetThemeMaterialOverrides()
            }
            OperatorButton {
                text: "Default"
                Layout.preferredWidth: 78
                onClicked: {
                    operatorState.resetCustomSkin()
                    operatorState.resetThemeMaterialOverrides()
                }
            }
            Item { Layout.fillWidth: true }
            OperatorButton {
                text: "Save"
                Layout.preferredWidth: 78
                selected: true
                onClicked: operatorState.saveThemeEditorSettings()
            }
            OperatorButton {
                text: "Done"
                Layout.preferredWidth: 78
                onClicked: root.closeRequested()
            }
        }
    }

    DropArea {
        id: winampSkinDropArea
        objectName: "winampSkinDropArea"
        anchors.fill: parent
        z: 100
        onDropped: function(drop) { root.importDroppedSkin(drop) }
    }

    Rectangle {
        objectName: "skinDropOverlay"
        anchors.fill: parent
        z: 101
        color: "#66111111"
        border.width: 2
        border.color: operatorState.accentColor
        visible: winampSkinDropArea.containsDrag
        ThemeText {
            anchors.centerIn: parent
            text: "Drop Winamp skin"
            font.bold: true
            font.pixelSize: KoloThemeLibrary.titlePixelSize
            color: operatorState.surfaceTextColor(operatorState.accentColor)
        }
    }
}
