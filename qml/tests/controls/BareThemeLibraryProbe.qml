// Loaded into an engine without an operator state: reports what the theme
// library yields there.
import QtQuick
import KoloQtQuick

Item {
    readonly property string stage: JSON.stringify({
        "definition": KoloThemeLibrary.definition, "activeSkin": KoloThemeLibrary.activeSkin,
        "basePixelSize": KoloThemeLibrary.basePixelSize, "bodyPixelSize": KoloThemeLibrary.bodyPixelSize,
        "luna": KoloThemeLibrary.luna, "dark": KoloThemeLibrary.dark,
        "fileItemColor": String(KoloThemeLibrary.fileItemColor), "preset": KoloThemeLibrary.preset("default")
    })
}
