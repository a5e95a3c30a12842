import QtQuick
import QtQuick.Controls
import QtQuick.Window
import KoloQtQuick

// One picture per control and theme for review in CI, and the flat colours
// that must hold under every theme.
KoloTestCase {
    id: testCase
    name: "ThemeArtifacts"

    Component {
        id: galleryComponent
        Rectangle {
            property alias row: row
            width: 720
            height: 160
            color: operatorState.canvasColor
            Row {
                id: row
                x: 12
                y: 12
                spacing: 12
            }
        }
    }

    readonly property var galleries: ({
        "OperatorButton": "OperatorButton { text: 'Rest' } OperatorButton { text: 'Go'; prominent: true }"
            + " OperatorButton { text: 'On'; selected: true } OperatorButton { text: 'Off'; enabled: false }"
            + " OperatorButton { text: 'Delete'; destructive: true } OperatorButton { text: 'Tab'; tabStyle: true; selected: true }",
        "OperatorSurface": "OperatorSurface { width: 90; height: 40 } OperatorSurface { width: 90; height: 40; tone: 'sunken' }"
            + " OperatorSurface { width: 90; height: 40; selected: true; bottomIndicator: true }"
            + " OperatorSurface { width: 90; height: 40; focusRing: true }",
        "OperatorPillButton": "OperatorPillButton { text: 'Screen 1' } OperatorPillButton { text: 'Screen 2'; checked: true }",
        "OperatorSectionHeader": "OperatorSectionHeader { width: 300; text: 'Defaults' }",
        "LunaPanel": "LunaPanel { width: 300; height: 120 }",
        "OperatorTextField": "OperatorTextField { placeholderText: 'Search' } OperatorTextField { text: 'Queued' }",
        "OperatorTextArea": "OperatorTextArea { width: 200; height: 80; text: 'Notes\\nsecond line' }",
        "OperatorComboBox": "OperatorComboBox { model: ['Title', 'Artist'] }",
        "OperatorSpinBox": "OperatorSpinBox { value: 12 }",
        "OperatorSlider": "OperatorSlider { width: 200; value: 0.4 } OperatorSlider { height: 130; orientation: Qt.Vertical; value: 0.7 }",
        "OperatorCheckBox": "OperatorCheckBox { text: 'Off' } OperatorCheckBox { text: 'On'; checked: true }"
            + " OperatorCheckBox { text: 'Part'; tristate: true; checkState: Qt.PartiallyChecked }",
        "HoverRow": "Column { spacing: 2; HoverRow { width: 300; height: 24; rowIndex: 0 } HoverRow { width: 300; height: 24; rowIndex: 1 }"
            + " HoverRow { width: 300; height: 24; selected: true } HoverRow { width: 300; height: 24; alert: true } }",
        "DialogHeader": "DialogHeader { width: 500; title: 'Library'; subtitle: '12 songs' }",
        "KoloIdentityPanel": "KoloIdentityPanel { width: 400; height: 130; appVersion: '1.3.6'; appReleaseDate: '2026-10-13';"
            + " showProgress: true; progress: 0.6; stage: 'Starting media and operator services' }"
    })

    function initTestCase() {
        testCase.Window.window.width = 760
        testCase.Window.window.height = 200
    }

    function test_pictures_data() {
        const rows = []
        for (const theme in themes)
            for (const control in galleries)
                rows.push({ tag: control + "-" + theme, theme: themes[theme], control: control })
        return rows
    }

    function test_pictures(data) {
        operatorState.applyTheme(data.theme)
        const gallery = createTemporaryObject(galleryComponent, stage)
        Qt.createQmlObject("import QtQuick; import QtQuick.Controls; import KoloQtQuick; Row { spacing: 12; "
                           + galleries[data.control] + " }", gallery.row)
        saveArtifact(gallery, data.tag)
    }

    function test_flatColours_data() {
        const rows = []
        for (const theme in themes)
            rows.push({ tag: theme, theme: themes[theme] })
        return rows
    }

    function test_flatColours(data) {
        operatorState.applyTheme(data.theme)
        const surface = createTemporaryQmlObject(
            "import KoloQtQuick; OperatorSurface { width: 80; height: 40 }", stage)
        const row = createTemporaryQmlObject(
            "import KoloQtQuick; HoverRow { y: 50; width: 80; height: 30; rowIndex: 1 }", stage)
        const field = createTemporaryQmlObject(
            "import KoloQtQuick; OperatorTextField { y: 90; width: 80 }", stage)
        waitForRendering(stage)
        const image = grabImage(stage)
        verify(Qt.colorEqual(image.pixel(40, 20), operatorState.raisedColor), "surface " + image.pixel(40, 20))
        verify(Qt.colorEqual(image.pixel(40, 65), operatorState.raisedColor), "odd row " + image.pixel(40, 65))
        verify(Qt.colorEqual(image.pixel(4, 90 + field.height / 2), field.inputSurfaceColor),
               "field " + image.pixel(4, 90 + field.height / 2))
    }
}
