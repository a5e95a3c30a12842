import QtQuick
import QtQuick.Controls
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "Smoke"

    function test_everyControlLoadsWithoutWarnings_data() {
        return ["OperatorSurface", "LunaPanel", "OperatorSectionHeader", "OperatorPillButton",
                "OperatorButton", "OperatorTextField", "OperatorTextArea", "OperatorComboBox",
                "OperatorSpinBox", "OperatorSlider", "OperatorCheckBox", "HoverRow", "DialogHeader",
                "KoloIdentityPanel", "ThemeText"].map(function(type) { return { tag: type, type: type } })
    }

    function test_everyControlLoadsWithoutWarnings(data) {
        const item = createTemporaryQmlObject("import QtQuick; import KoloQtQuick; " + data.type + " {}", testCase)
        verify(item)
    }
}
