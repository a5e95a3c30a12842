// The push button of every operator window: theme-driven face, focus rings,
// tab and bottom-rule looks, and an optional icon-and-text command label.
import QtQml.Models
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

Button {
    id: control

    property bool borderless: tabStyle
    property bool prominent: false
    property bool destructive: false
    property bool contextMenuItem: false
    property color customFaceColor: "transparent"
    property color customTextColor: "transparent"
    property bool selected: false
    property string commandText: ""
    property string commandIcon: ""
    property string commandLabelMode: "both"
    property string helpText: ""
    property bool allowTextElide: false
    property bool tabStyle: false
    property bool bottomRuleOnly: false

    readonly property bool luna: KoloThemeLibrary.luna
    readonly property var lunaColors: KoloThemeLibrary.lunaColors
    readonly property bool aqua: operatorState.themeBasePreset === "macAqua"
    readonly property bool fifties: operatorState.themeBasePreset === "fifties"
    readonly property bool lcars: operatorState.themeBasePreset === "lcars"
    readonly property var metrics: {
        const all = operatorState.themeComponentMetrics
        const entry = all ? all.JukeboxButton : undefined
        return entry !== undefined && entry !== null && typeof entry === "object" ? entry : ({})
    }
    // A radius that is not a finite number draws square corners.
    readonly property real buttonRadius: {
        const value = Number(metrics.radius !== undefined ? metrics.radius
                                                          : KoloThemeLibrary.activeJukeboxButton.radius)
        return isFinite(value) ? value : 0
    }
    readonly property color fiftiesSelectedColor: {
        const skin = operatorState.themePreset === "custom" ? operatorState.customSkinColors
                                                            : KoloThemeLibrary.activeSkin
        const curve = skin ? skin.geometryCurve : undefined
        return curve ? curve : operatorState.accentColor
    }
    readonly property bool activeChrome: prominent || destructive || selected || down || hovered || activeFocus
    readonly property string materialLayer: activeChrome ? "active" : "raised"
    readonly property bool customFaceColorEnabled: customFaceColor.a > 0
    readonly property bool customTextColorEnabled: customTextColor.a > 0
    readonly property color baseBorderColor: luna ? lunaEntry("buttonBorder", faceColor)
        : aqua ? Qt.darker(operatorState.borderColor, 1.08)
        : operatorState.contrastColor(operatorState.borderColor, fifties ? "#DCE7E8" : faceColor, 3.05)
    readonly property color quietBorderColor: Qt.rgba(baseBorderColor.r, baseBorderColor.g, baseBorderColor.b,
                                                      activeChrome ? baseBorderColor.a : 0)
    readonly property color faceColor: {
        const state = operatorState
        const accent = state.accentColor
        const raised = state.raisedColor
        if (customFaceColorEnabled)
            return customFaceColor
        if (contextMenuItem) {
            if (!enabled) return raised
            if (down) return Qt.darker(accent, 1.12)
            if (hovered || activeFocus) return accent
            return raised
        }
        if (prominent)
            return accent
        if (fifties) {
            if (!enabled) return raised
            if (selected) return fiftiesSelectedColor
            if (hovered) return Qt.lighter(accent, 1.08)
            if (down) return Qt.darker(accent, 1.16)
            return accent
        }
        if (aqua) {
            if (!enabled) return raised
            if (selected) {
                if (down) return Qt.darker(accent, 1.18)
                if (hovered) return Qt.lighter(accent, 1.12)
                return accent
            }
            if (down) return Qt.darker(raised, 1.08)
            if (hovered) return "#FFFFFF"
            return raised
        }
        if (lcars) {
            if (!enabled) return "#776677"
            if (down) return "#DD9955"
            if (selected) return "#FFCC99"
            if (hovered) return "#CCCCFF"
            return "#CC99CC"
        }
        if (selected) return state.selectionColor
        if (down) return Qt.darker(raised, 1.18)
        if (hovered) return Qt.lighter(raised, 1.08)
        return raised
    }
    readonly property color faceTextColor: operatorState.surfaceTextColor(faceColor)
    readonly property string effectiveCommandLabelMode:
        typeof uiSmokeMode !== "undefined" && uiSmokeMode === true && commandText !== "" ? "text" : commandLabelMode
    readonly property string displayedCommand: effectiveCommandLabelMode === "icon" ? commandIcon
        : effectiveCommandLabelMode === "text" || commandIcon === "" ? commandText
        : commandIcon + "  " + commandText
    readonly property string helpOrLabel: helpText !== "" ? helpText : commandText !== "" ? commandText : text

    function lunaEntry(key, fallback) {
        const value = lunaColors ? lunaColors[key] : undefined
        return value ? value : fallback
    }

    topPadding: 6
    bottomPadding: 6
    leftPadding: effectiveCommandLabelMode === "icon" ? 4 : 6
    rightPadding: leftPadding
    font.family: KoloThemeLibrary.bodyFont
    font.pixelSize: KoloThemeLibrary.buttonPixelSize
    implicitHeight: {
        const labelHeight = Math.max(buttonLabel.implicitHeight, buttonLabel.contentHeight)
        return Math.max(operatorState.interfaceControlHeight,
                        (isNaN(labelHeight) ? 0 : labelHeight) + topPadding + bottomPadding)
    }
    Layout.minimumHeight: implicitHeight

    ToolTip.delay: 700
    ToolTip.text: helpOrLabel
    ToolTip.visible: hovered && !contextMenuItem && helpOrLabel !== ""
    Accessible.name: helpOrLabel

    KoloMotion {
        id: buttonMotion
    }

    contentItem: ThemeText {
        id: buttonLabel
        text: control.commandText !== "" ? control.displayedCommand : control.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        elide: Text.ElideNone
        font.family: KoloThemeLibrary.bodyFont
        font.pixelSize: control.font.pixelSize
        font.bold: control.font.bold
        font.weight: control.font.weight
        font.italic: control.font.italic
        color: control.customTextColorEnabled ? control.customTextColor
             : control.luna && control.destructive ? "#FFFFFF"
             : control.faceTextColor
    }

    background: Rectangle {
        id: buttonSurface

        readonly property real faceRadius: control.bottomRuleOnly ? 0 : control.tabStyle ? 4 : control.buttonRadius
        readonly property color face: control.faceColor

        radius: faceRadius
        color: control.faceColor
        gradient: control.fifties ? chromeGradient.object : control.luna ? lunaGradient.object
                : control.aqua ? aquaGradient.object : null
        border.width: control.bottomRuleOnly ? 0 : control.luna ? 1 : control.borderless ? 0 : 1
        border.color: control.quietBorderColor

        Behavior on color {
            enabled: buttonMotion.enabled
            ColorAnimation { duration: buttonMotion.quickDuration; easing.type: Easing.OutCubic }
        }

        // Built only while its theme is active.
        Instantiator {
            id: lunaGradient
            active: control.luna
            delegate: Gradient {
                GradientStop {
                    position: 0.0
                    color: control.down ? buttonSurface.face
                         : control.destructive ? control.lunaEntry("closeTop", buttonSurface.face)
                         : control.prominent || control.selected ? Qt.lighter(buttonSurface.face, 1.2)
                         : control.lunaEntry("buttonTop", buttonSurface.face)
                }
                GradientStop {
                    position: 0.85
                    color: control.destructive ? control.lunaEntry("closeBottom", buttonSurface.face)
                         : control.prominent || control.selected ? buttonSurface.face
                         : control.down ? control.lunaEntry("buttonTop", buttonSurface.face)
                         : control.lunaEntry("buttonBottom", buttonSurface.face)
                }
                GradientStop {
                    position: 1.0
                    color: control.destructive ? control.lunaEntry("closeBottom", buttonSurface.face)
                         : control.lunaEntry("buttonBottom", buttonSurface.face)
                }
            }
        }
        // Built only while its theme is active.
        Instantiator {
            id: chromeGradient
            active: control.fifties
            delegate: Gradient {
                GradientStop { position: 0.0; color: "#FBFFFF" }
                GradientStop { position: 0.16; color: "#B8C5C8" }
                GradientStop { position: 0.38; color: "#F6FFFF" }
                GradientStop { position: 0.49; color: "#78888E" }
                GradientStop { position: 0.52; color: "#35464D" }
                GradientStop { position: 0.66; color: "#EDF6F7" }
                GradientStop { position: 0.86; color: "#AAB7BA" }
                GradientStop { position: 1.0; color: "#FFFFFF" }
            }
        }
        // Built only while its theme is active.
        Instantiator {
            id: aquaGradient
            active: control.aqua
            delegate: Gradient {
                GradientStop {
                    position: 0.0
                    color: control.down ? Qt.darker(buttonSurface.face, 1.12) : "#FFFFFF"
                }
                GradientStop {
                    position: 0.45
                    color: control.prominent || control.selected ? Qt.lighter(buttonSurface.face, 1.18)
                                                                 : buttonSurface.face
                }
                GradientStop {
                    position: 0.52
                    color: control.prominent || control.selected ? buttonSurface.face
                                                                 : Qt.darker(buttonSurface.face, 1.06)
                }
                GradientStop {
                    position: 1.0
                    color: control.down ? "#FFFFFF"
                         : control.prominent || control.selected ? Qt.darker(buttonSurface.face, 1.2)
                         : Qt.darker(buttonSurface.face, 1.08)
                }
            }
        }

        // Layers exist only while they show: windows hold hundreds of buttons.
        Loader {
            active: control.activeFocus && !control.bottomRuleOnly
            anchors.fill: parent
            anchors.margins: -3
            sourceComponent: Rectangle {
                radius: buttonSurface.faceRadius + 3
                color: "transparent"
                border.width: 2
                border.color: control.luna ? control.lunaEntry("hover", "#FFFFFF") : operatorState.accentColor
            }
        }
        Loader {
            active: control.luna && control.enabled && !control.bottomRuleOnly
            anchors.fill: parent
            anchors.margins: 2
            sourceComponent: Rectangle {
                radius: Math.max(1, buttonSurface.faceRadius - 1)
                color: "transparent"
                border.width: control.hovered || control.activeFocus ? 2 : 1
                border.color: control.hovered || control.activeFocus ? control.lunaEntry("hover", buttonSurface.face)
                            : control.down ? "#70829C" : "#80FFFFFF"
            }
        }
        ThemeMaterial {
            anchors.fill: parent
            materialLayer: control.materialLayer
            motionResponse: "responsive"
            cornerRadius: buttonSurface.faceRadius
            rail: Math.max(3, operatorState.chromeThickness)
            pressed: control.down
            drawTrim: !control.borderless && !control.bottomRuleOnly && control.activeChrome
        }
        Loader {
            active: control.fifties && !control.bottomRuleOnly
            anchors.fill: parent
            anchors.margins: Math.max(4, operatorState.chromeThickness + 2)
            sourceComponent: Rectangle {
                radius: Math.max(2, buttonSurface.faceRadius - 4)
                color: buttonSurface.face
                border.color: "#263D42"
                border.width: control.borderless ? 0 : 1
            }
        }
        Loader {
            active: control.activeFocus
            anchors.fill: parent
            anchors.margins: 2
            sourceComponent: Rectangle {
                radius: Math.max(1, buttonSurface.faceRadius - 2)
                color: "transparent"
                border.width: 2
                border.color: control.faceTextColor
            }
        }
        Loader {
            active: control.tabStyle || control.bottomRuleOnly
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: control.bottomRuleOnly ? 0 : 3
            anchors.rightMargin: control.bottomRuleOnly ? 0 : 3
            height: control.bottomRuleOnly || control.selected ? 3 : 1
            sourceComponent: Rectangle {
                color: control.selected || control.prominent || control.hovered ? control.faceTextColor
                                                                                 : operatorState.borderColor
            }
        }
    }
}
