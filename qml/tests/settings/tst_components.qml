import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import QtTest
import KoloQtQuick

SettingsCase {
    id: componentsCase
    name: "SettingsComponents"

    property var commits: []

    // A bare window with the search hooks the rows read from their dialog.
    Component {
        id: hostComponent
        Window {
            id: host
            property string settingsSearchQuery: ""
            property alias slider: sliderRow
            property alias roundedSlider: roundedRow
            property alias releaseSlider: releaseRow
            property alias confirmSlider: confirmRow
            property alias position: positionRow
            property alias nudgeText: nudgeRow
            property alias plainText: plainRow
            property alias onOff: onOffRow
            property real value: 10
            property real x0: 40
            property real y0: 60
            property bool flag: true
            width: 900
            height: 600
            visible: true
            ColumnLayout {
                width: parent.width
                SettingsSliderRow {
                    id: sliderRow
                    label: "Raw slider"
                    currentValue: host.value
                    minimumValue: 0
                    maximumValue: 100
                    valueText: String(currentValue)
                    commitValue: (v, released) => componentsCase.record(["raw", v, released])
                }
                SettingsSliderRow {
                    id: roundedRow
                    label: "Rounded slider"
                    currentValue: host.value
                    minimumValue: 0
                    maximumValue: 100
                    valueText: String(currentValue)
                    normalizeValue: v => Math.round(v)
                    commitValue: v => componentsCase.record(["rounded", v])
                }
                SettingsSliderRow {
                    id: releaseRow
                    label: "Cache"
                    currentValue: 500
                    minimumValue: 100
                    maximumValue: 50000
                    valueText: String(currentValue)
                    commitWhileMoving: false
                    normalizeValue: v => Math.round(v / 100) * 100
                    commitValue: v => componentsCase.record(["cache", v])
                }
                SettingsSliderRow {
                    id: confirmRow
                    label: "Overlay width"
                    currentValue: 400
                    minimumValue: 40
                    maximumValue: 4096
                    valueText: String(currentValue)
                    confirmOnRelease: true
                    normalizeValue: v => Math.round(v)
                    commitValue: (v, released) => componentsCase.record(["width", v, released])
                }
                SettingsPositionRow {
                    id: positionRow
                    label: "Position"
                    xValue: host.x0
                    yValue: host.y0
                    commitPosition: (x, y) => componentsCase.record(["position", x, y])
                    resetPosition: () => componentsCase.record(["reset"])
                }
                SettingsTextRow {
                    id: nudgeRow
                    label: "Message"
                    currentText: "hi"
                    commitText: t => componentsCase.record(["text", t])
                    nudgeWithKeypad: (dx, dy) => componentsCase.record(["nudge", dx, dy])
                }
                SettingsTextRow {
                    id: plainRow
                    label: "Plain"
                    currentText: "hi"
                    commitText: t => componentsCase.record(["plain", t])
                }
                SettingsOnOffRow {
                    id: onOffRow
                    label: "GO / NO GO Colors"
                    value: host.flag
                    commitValue: v => componentsCase.record(["onoff", v])
                }
            }
        }
    }

    function record(entry) { commits = commits.concat([entry]) }

    function openHost() {
        commits = []
        const host = createTemporaryObject(hostComponent, componentsCase)
        verify(host !== null)
        tryCompare(host, "visible", true)
        host.requestActivate()
        tryCompare(host, "active", true)
        return host
    }

    function test_sliderCommitsOncePerNormalisedChange() {
        const host = openHost()
        for (const v of [10.2, 10.4, 10.6, 10.4, 11.2, 11.3])
            host.roundedSlider.commitSliderValue(v)
        compare(commits, [["rounded", 11], ["rounded", 10], ["rounded", 11]])
    }

    function test_valueFromElsewhereIsNotCommittedAgain() {
        const host = openHost()
        host.value = 42
        host.roundedSlider.commitSliderValue(42.3)
        host.slider.commitSliderValue(42)
        compare(commits, [])
        host.slider.commitSliderValue(42.0000001)
        compare(commits, [], "within a millionth")
    }

    function test_cacheRowCommitsOnlyOnRelease() {
        const host = openHost()
        const slider = findNamed(host.releaseSlider, "settings_anchor_cache_slider")
        mousePress(slider, 5, slider.height / 2)
        for (let x = 10; x < slider.width; x += 10)
            mouseMove(slider, x, slider.height / 2)
        compare(commits, [], "nothing while the knob moves")
        mouseRelease(slider, slider.width - 1, slider.height / 2)
        compare(commits.length, 1)
        compare(commits[0][0], "cache")
        compare(commits[0][1] % 100, 0)
    }

    function test_overlayWidthConfirmsOnRelease() {
        const host = openHost()
        const slider = findNamed(host.confirmSlider, "settings_anchor_overlay_width_slider")
        mousePress(slider, slider.width / 2, slider.height / 2)
        mouseMove(slider, slider.width / 2 + 40, slider.height / 2)
        mouseMove(slider, slider.width / 2 + 80, slider.height / 2)
        mouseRelease(slider, slider.width / 2 + 80, slider.height / 2)
        verify(commits.length >= 2)
        verify(commits.slice(0, -1).every(c => c[2] === false), "moving commits do not persist")
        const last = commits[commits.length - 1]
        compare(last[2], true)
        compare(last[1], commits[commits.length - 2][1], "release confirms the value already shown")
    }

    function test_positionFields_data() {
        return [
            { tag: "x with y emptied", x: "120", y: "", field: "x", want: ["position", 120, 60] },
            { tag: "y typed", x: "40", y: "9999", field: "y", want: ["position", 40, 9999] },
        ]
    }

    function test_positionFields(data) {
        const host = openHost()
        const x = findNamed(host.position, "settings_anchor_position_x")
        const y = findNamed(host.position, "settings_anchor_position_y")
        x.text = data.x
        y.text = data.y
        const target = data.field === "x" ? x : y
        target.forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(commits, [data.want])
        compare(host.position.normalizedNumber("10001", 0), 10000)
        compare(host.position.normalizedNumber("-5", 0), 0)
        compare(host.position.normalizedNumber("abc", 7.4), 7)
    }

    function test_positionFieldsRefuseWhatIsNoWholeNumber() {
        const host = openHost()
        const x = findNamed(host.position, "settings_anchor_position_x")
        x.forceActiveFocus()
        x.selectAll()
        for (const key of [Qt.Key_Minus, Qt.Key_1, Qt.Key_Period, Qt.Key_5])
            keyClick(key)
        compare(x.text, "15")
        mouseClick(findNamed(host.position, "settings_anchor_position_reset"))
        compare(commits[commits.length - 1], ["reset"])
    }

    function test_keypadNudge_data() {
        return [
            { tag: "shift keypad 6 nudges right", row: "nudge", key: Qt.Key_6,
              mods: Qt.ShiftModifier | Qt.KeypadModifier, want: [["text", "hi"], ["nudge", 10, 0]], text: "hi" },
            { tag: "shift 8 nudges up", row: "nudge", key: Qt.Key_8, mods: Qt.ShiftModifier,
              want: [["text", "hi"], ["nudge", 0, -10]], text: "hi" },
            { tag: "shift keypad left", row: "nudge", key: Qt.Key_Left, mods: Qt.ShiftModifier | Qt.KeypadModifier,
              want: [["text", "hi"], ["nudge", -10, 0]], text: "hi" },
            { tag: "plain 6 is typed", row: "nudge", key: Qt.Key_6, mods: Qt.NoModifier, want: [], text: "hi6" },
            { tag: "ctrl shift 6 is no nudge", row: "nudge", key: Qt.Key_6,
              mods: Qt.ShiftModifier | Qt.ControlModifier, want: [], text: "hi" },
            { tag: "no nudge function", row: "plain", key: Qt.Key_6,
              mods: Qt.ShiftModifier | Qt.KeypadModifier, want: [], text: "hi6" },
        ]
    }

    function test_keypadNudge(data) {
        const host = openHost()
        const row = data.row === "nudge" ? host.nudgeText : host.plainText
        const field = findNamed(row, row.objectName + "_field")
        field.forceActiveFocus()
        field.cursorPosition = field.text.length
        keyClick(data.key, data.mods)
        compare(commits, data.want)
        if (data.want.length === 0)
            compare(field.text, data.text)
    }

    function test_onOffCommitsOnlyAChange() {
        const host = openHost()
        compare(host.onOff.objectName, "settings_anchor_go_no_go_colors")
        const on = findNamed(host.onOff, "settings_anchor_go_no_go_colors_on")
        const off = findNamed(host.onOff, "settings_anchor_go_no_go_colors_off")
        mouseClick(on)
        compare(commits, [])
        mouseClick(off)
        compare(commits, [["onoff", false]])
        verify(on.checked, "the owner still says on")
    }

    function test_rowMatchesOnLabelAndTags() {
        const host = openHost()
        host.settingsSearchQuery = "colors"
        verify(host.onOff.searchMatched)
        verify(!host.slider.searchMatched)
        host.slider.searchTags = "Brightness colors"
        verify(host.slider.searchMatched)
    }
}
