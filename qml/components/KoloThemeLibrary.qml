// The theme's fonts, text sizes and preset-derived data, shared by every
// window of one engine. Works without an operator state so that windows
// built before it (or without it) still get sizes and fonts.
pragma Singleton
import QtQuick

QtObject {
    id: library

    readonly property bool hasOperatorState: typeof operatorState !== "undefined" && operatorState !== null
    readonly property var definition: {
        if (!hasOperatorState || typeof operatorState.themeDefinitionFor !== "function")
            return ({})
        const found = operatorState.themeDefinitionFor(operatorState.themeBasePreset)
        return found ? found : ({})
    }
    readonly property var activeSkin: objectOr(definition.skin)
    readonly property var activeComponents: objectOr(definition.components)
    readonly property var activeJukeboxButton: objectOr(activeComponents.JukeboxButton)

    readonly property int basePixelSize: hasOperatorState && operatorState.applicationFontSize > 0
                                         ? operatorState.applicationFontSize : 15
    readonly property int captionPixelSize: roleSize("caption", -3)
    readonly property int smallPixelSize: roleSize("small", -3)
    readonly property int labelPixelSize: roleSize("label", -2)
    readonly property int bodyPixelSize: roleSize("body", -2)
    readonly property int sectionTitlePixelSize: roleSize("sectionTitle", -1)
    readonly property int titlePixelSize: roleSize("title", 3)
    readonly property int buttonPixelSize: roleSize("button", -2)

    readonly property bool luna: hasOperatorState && operatorState.themeBasePreset === "windowsXP"
    readonly property bool dark: hasOperatorState && operatorState.appearanceMode === "dark"
    readonly property var lunaColors: objectOr(dark ? definition.darkLuna : definition.luna)

    readonly property var availableFonts: Qt.fontFamilies()
    readonly property string bodyFont: resolveFont([])
    readonly property string titleFont: bodyFont

    function objectOr(value) {
        return value !== undefined && value !== null && typeof value === "object" ? value : ({})
    }

    function roleSize(role, offset) {
        return Math.max(10, Math.min(64, basePixelSize + offset))
    }

    function scaledPixelSize(size, role) {
        const roles = {
            "caption": [-3, 16], "small": [-3, 17], "label": [-2, 18],
            "body": [-2, 20], "title": [3, 24], "button": [-2, 19]
        }
        const row = roles[role] !== undefined ? roles[role] : roles.body
        return roleSize(role, row[0]) + Math.max(0, size - row[1])
    }

    function resolveFont(candidates) {
        let names = candidates
        if (names && !Array.isArray(names) && names.family)
            names = names.family
        if (Array.isArray(names)) {
            for (let i = 0; i < names.length; ++i) {
                if (availableFonts.indexOf(names[i]) >= 0)
                    return names[i]
            }
        }
        return Qt.application.font.family
    }
}
