// A numeric setting on a slider with its value as text. Commits only when the
// normalised value changes; a row whose setter saves everything at once
// commits on release instead (commitWhileMoving false) or confirms the
// moving value once more on release (confirmOnRelease); the commit function
// learns through its second argument whether the knob was let go.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "SettingsSearch.js" as SettingsSearch

SettingsRow {
    id: row

    required property real currentValue
    required property real minimumValue
    required property real maximumValue
    required property var commitValue
    required property string valueText
    property var normalizeValue: function(value) { return value }
    property bool commitWhileMoving: true
    property bool confirmOnRelease: false
    property var lastCommittedValue: normalizeValue(currentValue)
    // A value handed over while moving that still waits for its release.
    property bool releasePending: false

    function valuesEqual(a, b) { return SettingsSearch.valuesEqual(a, b) }

    function commitSliderValue(raw, released) {
        const value = normalizeValue(raw)
        const isFinal = released === true
        if (!isFinal && !commitWhileMoving)
            return
        if (valuesEqual(value, lastCommittedValue) && !(isFinal && confirmOnRelease && releasePending))
            return
        lastCommittedValue = value
        releasePending = !isFinal
        commitValue(value, isFinal)
    }

    onCurrentValueChanged: lastCommittedValue = normalizeValue(currentValue)

    SettingsRowLabel {
        text: row.label
        matched: row.searchMatched
    }
    OperatorSlider {
        id: slider
        objectName: row.objectName + "_slider"
        Layout.fillWidth: true
        from: row.minimumValue
        to: row.maximumValue
        value: row.currentValue
        helpText: row.label
        // Keyboard steps arrive unpressed and are final at once.
        onMoved: row.commitSliderValue(value, !pressed)
        onPressedChanged: {
            if (!pressed)
                row.commitSliderValue(value, true)
            value = Qt.binding(() => row.currentValue)
        }
    }
    ThemeText {
        Layout.preferredWidth: 72
        horizontalAlignment: Text.AlignRight
        text: row.valueText
        font.family: KoloThemeLibrary.monospaceFont
        font.pixelSize: KoloThemeLibrary.labelPixelSize
        color: operatorState.textSecondaryColor
    }
}
