import QtQuick
import QtTest

SettingsCase {
    name: "SettingsAudienceLyrics"

    function openAudience(members) {
        const window = openSettings(Object.assign({ settingsPaneIndex: 7 }, members || {}))
        operatorState.takeRecorded()
        return window
    }

    function colorRows(window) {
        const rows = []
        for (let i = 1; i <= 5; ++i) {
            const row = findNamed(window.contentItem, "settings_anchor_singer_" + i + "_lyric_color")
            if (row)
                rows.push(row.currentColor)
        }
        return rows
    }

    function test_singerColourCount() {
        const window = openAudience()
        const count = named(window, "singerLyricColorCount")
        compare(colorRows(window), [])
        count.forceActiveFocus()
        for (let i = 0; i < 3; ++i)
            keyClick(Qt.Key_Up)
        compare(colorRows(window), ["#56B4E9", "#E69F00", "#009E73"])
        count.value = 1
        count.valueModified()
        compare(colorRows(window), ["#56B4E9"])
        named(window, "singerLyricStandardColors").clicked()
        compare(colorRows(window).length, 5)
        compare(count.value, 5)
    }

    function test_lyricScaleShowsTheKeptValue_data() {
        return [
            { tag: "below", raw: 0.5, text: "75%" },
            { tag: "above", raw: 2, text: "150%" },
            { tag: "step", raw: 1.12, text: "110%" },
        ]
    }

    function test_lyricScaleShowsTheKeptValue(data) {
        const window = openAudience()
        const row = named(window, "settings_anchor_lyric_text_size")
        row.commitSliderValue(data.raw, true)
        compare(row.valueText, data.text)
    }

    function test_messages() {
        const window = openAudience({ audienceTextFields: ["Welcome", "Sign up", "Tip"],
                                      audienceTextFieldXPositions: [5, 100, 200],
                                      audienceTextFieldYPositions: [9995, 50, 60] })
        const titles = [0, 1, 2].map(i => findNamed(named(window, "audienceMessageBlock" + i),
                                                    "audienceMessageTitle").text)
        compare(titles, ["Primary message", "Secondary message", "Message 3"])
        const field = findNamed(named(window, "audienceMessageBlock0"), "settings_anchor_message_field")
        field.forceActiveFocus()
        keyClick(Qt.Key_4, Qt.ShiftModifier | Qt.KeypadModifier)
        keyClick(Qt.Key_2, Qt.ShiftModifier | Qt.KeypadModifier)
        compare(operatorState.takeRecorded(), ["setAudienceTextField([0,\"Welcome\"])",
                                               "setAudienceTextFieldPosition([0,0,9995,true])",
                                               "setAudienceTextField([0,\"Welcome\"])",
                                               "setAudienceTextFieldPosition([0,5,10000,true])"])
    }

    function test_marqueePositionListsBottomFirst() {
        const window = openAudience()
        const combo = findNamed(named(window, "marqueePositionRow"), "settingsChoice_position")
        compare([combo.model[0], combo.model[1]], ["bottom", "top"])
        combo.activated(1)
        compare(operatorState.audienceMarqueeAtTop, true)
        compare(combo.currentText, "top")
    }

    function test_resetAudienceAsksFirst_data() {
        return [
            { tag: "no", button: "resetAudienceNo", calls: [] },
            { tag: "yes", button: "resetAudienceYes", calls: ["resetAudienceSettings"] },
        ]
    }

    function test_resetAudienceAsksFirst(data) {
        const window = openAudience()
        named(window, "resetAudienceButton").clicked()
        const confirmation = named(window, "resetAudienceConfirmation")
        tryCompare(confirmation, "opened", true)
        const button = findNamed(confirmation.contentItem, data.button)
        verify(button !== null)
        button.clicked()
        tryCompare(confirmation, "visible", false)
        compare(operatorState.takeRecorded(), data.calls)
    }
}
