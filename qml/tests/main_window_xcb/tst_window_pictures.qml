import QtQuick
import QtTest
import "../main_window"

// One picture of the whole operator window per theme, for review in CI.
MainWindowCase {
    id: testCase
    name: "MainWindowPictures"

    function test_windowPerTheme_data() {
        return ["default", "windowsXP", "macAqua", "fifties", "lcars"].map(function(theme) {
            return { tag: theme, theme: theme }
        })
    }

    function test_windowPerTheme(data) {
        const window = createMainWindow({ sessionDisplayName: "Friday Night", functionKeyHotbarVisible: true,
                                          functionKeyHotbarRows: [{ id: "openSearch", label: "F1 Search" },
                                                                  { id: "showLibraryDialog", label: "F6 Library" }] })
        operatorState.applyTheme(data.theme)
        window.showNormal()
        window.width = 1280
        window.height = 820
        tryCompare(window.contentItem, "width", 1280)
        waitForRendering(window.contentItem)
        const image = grabImage(window.contentItem)
        compare(image.width, 1280)
        image.save(testSupport.artifactDir + "/operator-window-" + data.tag + ".png")
    }
}
