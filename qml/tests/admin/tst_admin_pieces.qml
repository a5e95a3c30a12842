import QtQuick
import QtQuick.Controls
import QtTest
import KoloQtQuick
import "../support"

TestCase {
    id: testCase
    name: "SessionHistoryPieces"
    when: windowShown
    width: 800
    height: 400
    visible: true

    property var operatorState: null

    Component { id: fakeComponent; FakeAdminState {} }
    Component {
        id: pillComponent
        CountFilterPill { label: "Singers ≥" }
    }
    Component {
        id: chipComponent
        SessionSummaryChip { width: 200; height: 100 }
    }
    Component {
        id: tabsComponent
        TabBar {
            width: 600
            AdminTabButton { text: "Sessions" }
            AdminTabButton { text: "Access" }
        }
    }

    function init() {
        testSupport.takeWarnings()
        operatorState = fakeComponent.createObject(testCase)
    }

    function cleanup() {
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function child(root, name) {
        if (root.objectName === name)
            return root
        for (let i = 0; i < root.children.length; ++i) {
            const found = child(root.children[i], name)
            if (found)
                return found
        }
        if (root.background && root.background.objectName !== undefined) {
            const found = child(root.background, name)
            if (found)
                return found
        }
        return null
    }

    function test_pill_data() {
        return [
            { tag: "zero", value: 0, unlocked: true, border: 0, minus: false, plus: true, preset: false },
            { tag: "one", value: 1, unlocked: true, border: 1, minus: true, plus: true, preset: false },
            { tag: "nineteen", value: 19, unlocked: true, border: 1, minus: true, plus: true, preset: false },
            { tag: "twenty", value: 20, unlocked: true, border: 1, minus: true, plus: true, preset: true },
            { tag: "locked", value: 5, unlocked: false, border: 1, minus: false, plus: false, preset: false },
        ]
    }

    function test_pill(data) {
        operatorState.auditAdminUnlocked = data.unlocked
        const pill = createTemporaryObject(pillComponent, testCase, { value: data.value })
        compare(pill.border.width, data.border)
        compare(child(pill, "countFilterDecrease").enabled, data.minus)
        compare(child(pill, "countFilterIncrease").enabled, data.plus)
        compare(child(pill, "countFilterPreset").enabled, data.unlocked)
        compare(child(pill, "countFilterPreset").selected, data.preset)
        compare(pill.Accessible.name, "Singers ≥ " + data.value)
        let presses = 0
        pill.preset.connect(function() { ++presses })
        if (data.unlocked)
            mouseClick(child(pill, "countFilterPreset"))
        compare(presses, data.unlocked ? 1 : 0)
        compare(pill.value, data.value, "the pill never changes its value")
    }

    function test_chipColours() {
        const plain = createTemporaryObject(chipComponent, testCase, { value: 4 })
        verify(Qt.colorEqual(plain.accent, operatorState.selectionColor))
        verify(Qt.colorEqual(plain.color, operatorState.surfaceColor))
        verify(!child(plain, "summaryChipDetail").visible)
        const accentOnly = createTemporaryObject(chipComponent, testCase, { pattern: { accent: "#ff0000" } })
        verify(Qt.colorEqual(child(accentOnly, "summaryChipBar").color, "#ff0000"))
        verify(Qt.colorEqual(accentOnly.color, operatorState.surfaceColor))
        const large = createTemporaryObject(chipComponent, testCase, { value: "March 1st, 2026", detail: "7:30 PM",
                                                                       detailLarge: true })
        compare(child(large, "summaryChipValue").font.pixelSize, large.headerFontSize + 3)
        compare(child(large, "summaryChipDetail").font.pixelSize, large.headerFontSize + 1)
        verify(child(large, "summaryChipDetail").font.bold)
        const small = createTemporaryObject(chipComponent, testCase, { value: 3, detail: "Singers" })
        compare(child(small, "summaryChipValue").font.pixelSize, small.headingFontSize + 12)
    }

    function test_tabButtons() {
        const tabs = createTemporaryObject(tabsComponent, testCase)
        const first = tabs.itemAt(0)
        const second = tabs.itemAt(1)
        compare(second.Accessible.name, "Show Access admin tab")
        verify(child(first.background, "adminTabBar").visible)
        verify(!child(second.background, "adminTabBar").visible)
        verify(Qt.colorEqual(first.background.color, operatorState.selectionColor))
        verify(Qt.colorEqual(second.background.color, operatorState.surfaceColor))
    }
}
