// The theme's fonts, text sizes and preset-derived data, shared by every
// window of one engine. Works without an operator state so that windows
// built before it (or without it) still get sizes and fonts.
pragma Singleton
import QtQuick
import Qt.labs.settings

QtObject {
    id: library

    readonly property bool hasOperatorState: typeof operatorState !== "undefined" && operatorState !== null

    // The operator's typography overrides, kept with the other appearance
    // keys. A program without an application identity has no settings store
    // to keep them in, so it gets the same members unstored.
    property QtObject appearance: Qt.application.organization !== "" || Qt.application.domain !== ""
                                  ? storedAppearance.createObject(library) : unstoredAppearance.createObject(library)
    property Component storedAppearance: Component {
        Settings {
            category: "appearance"
            property string bodyFamily: ""
            property string titleFamily: ""
            property string monospaceFamily: ""
            property var roleOffsets: ({})
        }
    }
    property Component unstoredAppearance: Component {
        QtObject {
            property string bodyFamily: ""
            property string titleFamily: ""
            property string monospaceFamily: ""
            property var roleOffsets: ({})
        }
    }

    readonly property var definition: preset(hasOperatorState ? operatorState.themeBasePreset : "")
    readonly property var activeSkin: objectOr(definition.skin)
    readonly property var activeChrome: objectOr(definition.chrome)
    readonly property var activeEffects: objectOr(definition.effects)
    readonly property var activeComponents: objectOr(definition.components)
    readonly property var activeTextureOverlay: objectOr(activeEffects.textureOverlay)
    readonly property var activeJukeboxButton: objectOr(activeComponents.JukeboxButton)
    readonly property var activeThemeFrame: objectOr(activeComponents.ThemeFrame)
    readonly property var typography: objectOr(definition.typography)

    readonly property var availableFonts: Qt.fontFamilies()
    readonly property string bodyFont: resolveFont(appearance.bodyFamily !== "" ? [appearance.bodyFamily] : [])
    readonly property string titleFont: appearance.titleFamily !== "" ? resolveFont([appearance.titleFamily]) : bodyFont
    readonly property string monospaceFont: resolveFont(appearance.monospaceFamily !== ""
                                                        ? [appearance.monospaceFamily] : platformMonospaceFamilies())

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
    readonly property color fileItemColor: hasOperatorState ? operatorState.themeTextColor("#40C8E0") : "#40C8E0"

    // Offset from the role's size and the size its caller's layout was drawn for.
    readonly property var scaledRoles: ({
        "caption": [-3, 16], "small": [-3, 17], "label": [-2, 18],
        "body": [-2, 20], "title": [3, 24], "button": [-2, 19]
    })

    function objectOr(value) {
        return value !== undefined && value !== null && typeof value === "object" ? value : ({})
    }

    function clampPixelSize(size) {
        return Math.max(10, Math.min(64, size))
    }

    function roleSize(role, offset) {
        const stored = Number(objectOr(appearance.roleOffsets)[role])
        return clampPixelSize(basePixelSize + (isFinite(stored) ? stored : offset))
    }

    function setRoleSize(role, size) {
        const offsets = Object.assign({}, objectOr(appearance.roleOffsets))
        offsets[role] = clampPixelSize(size) - basePixelSize
        // A new object, so every size binding re-reads it and the setting is written.
        appearance.roleOffsets = offsets
    }

    function resetTypography() {
        appearance.bodyFamily = ""
        appearance.titleFamily = ""
        appearance.monospaceFamily = ""
        appearance.roleOffsets = ({})
        operatorState.applicationFontSize = 15
    }

    function scaledPixelSize(size, role) {
        const row = scaledRoles[role] !== undefined ? scaledRoles[role] : scaledRoles.body
        return roleSize(role, row[0]) + Math.max(0, size - row[1])
    }

    // An operator override of 0 counts; only a missing member falls through.
    function effect(group, key, fallback) {
        const user = hasOperatorState ? objectOr(objectOr(operatorState.themeEffects)[group]) : ({})
        const base = objectOr(activeEffects[group])
        const value = user[key] !== undefined ? user[key] : base[key] !== undefined ? base[key] : fallback
        return Number(value)
    }

    function platformMonospaceFamilies() {
        if (Qt.platform.os === "osx" || Qt.platform.os === "macos")
            return ["Menlo", "Monaco", "Courier New"]
        if (Qt.platform.os === "windows")
            return ["Cascadia Mono", "Cascadia Code", "Consolas", "Courier New"]
        return ["DejaVu Sans Mono", "Liberation Mono", "Courier New"]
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

    function preset(id) {
        if (!hasOperatorState)
            return ({})
        return objectOr(operatorState.themeDefinitionFor(id))
    }

    function skin(id) { return preset(id).skin }
    function chrome(id) { return preset(id).chrome }
    function effects(id) { return preset(id).effects }
    function component(id, name) { return objectOr(objectOr(preset(id).components)[name]) }
}
