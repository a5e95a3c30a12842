// The Audience area's lyrics, operator lyrics window, progress bar, marquee,
// messages and reset sections, continuing its column.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

ColumnLayout {
    id: sections

    readonly property var dialog: Window.window
    readonly property var singerColors: operatorState.singerLyricColors || []
    readonly property var messages: operatorState.audienceTextFields || []

    function entry(list, index, fallback) {
        const values = list || []
        return index < values.length ? values[index] : fallback
    }
    function within(value) { return Math.max(0, Math.min(10000, Math.round(value))) }
    function twentieth(value) { return Math.round(value * 20) / 20 }
    function percentText(value) { return Math.round(value * 100) + "%" }

    Layout.fillWidth: true
    spacing: 20

    SettingsSectionHeader { text: "Lyrics" }

    SettingsSliderRow {
        label: "Lyric text size"
        minimumValue: 0.5
        maximumValue: 2
        currentValue: operatorState.lyricDisplayScale || 1
        normalizeValue: sections.twentieth
        valueText: sections.percentText(currentValue)
        commitValue: value => operatorState.lyricDisplayScale = value
    }
    SettingsColorTextRow {
        label: "Lyric text colour"
        currentColor: operatorState.lyricDisplayColor
        commitColor: text => operatorState.lyricDisplayColor = text
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ThemeText {
            Layout.fillWidth: true
            text: "Singer lyric colors"
            font.pixelSize: KoloThemeLibrary.labelPixelSize
            color: operatorState.textPrimaryColor
        }
        OperatorSpinBox {
            objectName: "singerLyricColorCount"
            editable: true
            from: 0
            to: 5
            value: sections.singerColors.length
            helpText: "Singer lyric colors"
            onValueModified: {
                const wanted = value
                value = Qt.binding(() => sections.singerColors.length)
                operatorState.setSingerLyricColorCount(wanted)
            }
        }
        OperatorButton {
            objectName: "singerLyricStandardColors"
            text: "Standard colors"
            onClicked: operatorState.resetSingerLyricColors()
        }
    }
    Repeater {
        model: sections.singerColors.length
        delegate: SettingsColorTextRow {
            required property int index
            label: "Singer " + (index + 1) + " lyric color"
            currentColor: sections.entry(sections.singerColors, index, "")
            commitColor: text => operatorState.setSingerLyricColor(index, text)
        }
    }
    ThemeText {
        Layout.fillWidth: true
        text: "Standard colors: sky blue, orange, green, vermilion and purple. Named lyric parts use colors in order of first appearance; zero uses the lyric text color. Songs with multiple named parts show a lower-left legend. CDG and video retain their original colors."
        color: operatorState.textSecondaryColor
    }

    SettingsSectionHeader { text: "Operator Lyrics Window" }

    SettingsColorTextRow {
        label: "Light background"
        currentColor: operatorState.operatorLyricsLightBackgroundColor
        commitColor: text => operatorState.operatorLyricsLightBackgroundColor = text
    }
    SettingsColorTextRow {
        label: "Light lyrics"
        currentColor: operatorState.operatorLyricsLightTextColor
        commitColor: text => operatorState.operatorLyricsLightTextColor = text
    }
    SettingsColorTextRow {
        label: "Dark background"
        currentColor: operatorState.operatorLyricsDarkBackgroundColor
        commitColor: text => operatorState.operatorLyricsDarkBackgroundColor = text
    }

    SettingsSectionHeader { text: "Progress Bar" }

    SettingsColorTextRow {
        label: "Bar colour"
        currentColor: operatorState.audienceProgressBarColor
        commitColor: text => operatorState.audienceProgressBarColor = text
    }
    SettingsSpinRow { label: "Thickness"; setting: "audienceProgressBarThickness"; from: 1; to: 12; unit: "px" }
    SettingsChoiceRow {
        label: "Position"
        entries: ["top", "bottom"]
        shownIndex: operatorState.audienceProgressBarPosition === "bottom" ? 1 : 0
        onChosen: index => operatorState.audienceProgressBarPosition = entries[index]
    }

    SettingsSectionHeader { text: "Marquee" }

    SettingsPropertyCheck { text: "Show marquee"; setting: "audienceMarqueeEnabled" }
    SettingsSpinRow { label: "Singer count"; setting: "audienceMarqueeSingerCount"; from: 1; to: 20; unit: "" }
    SettingsChoiceRow {
        objectName: "marqueePositionRow"
        label: "Position"
        entries: ["bottom", "top"]
        shownIndex: operatorState.audienceMarqueeAtTop === true ? 1 : 0
        onChosen: index => operatorState.audienceMarqueeAtTop = index === 1
    }
    SettingsSliderRow {
        label: "Marquee speed"
        minimumValue: 1
        maximumValue: 120
        currentValue: operatorState.audienceMarqueeSpeed || 1
        normalizeValue: value => Math.round(value)
        valueText: operatorState.audienceMarqueeSpeed + " px/s"
        commitValue: value => operatorState.audienceMarqueeSpeed = value
    }
    SettingsChoiceRow {
        label: "Direction"
        entries: ["rightToLeft", "leftToRight"]
        shownIndex: operatorState.audienceMarqueeDirection === "leftToRight" ? 1 : 0
        onChosen: index => operatorState.audienceMarqueeDirection = entries[index]
    }
    SettingsColorTextRow {
        label: "Background colour"
        currentColor: operatorState.audienceMarqueeBackgroundColor
        commitColor: text => operatorState.audienceMarqueeBackgroundColor = text
    }
    SettingsColorTextRow {
        label: "Text colour"
        currentColor: operatorState.audienceMarqueeTextColor
        commitColor: text => operatorState.audienceMarqueeTextColor = text
    }

    SettingsSectionHeader { text: "Audience Messages" }

    SettingsSliderRow {
        label: "Text shadow"
        minimumValue: 0
        maximumValue: 1
        currentValue: operatorState.audienceTextShadowStrength || 0
        normalizeValue: sections.twentieth
        valueText: sections.percentText(currentValue)
        commitValue: value => operatorState.audienceTextShadowStrength = value
    }

    Repeater {
        model: sections.messages.length
        delegate: ColumnLayout {
            id: message
            required property int index
            readonly property real xPosition: sections.entry(operatorState.audienceTextFieldXPositions, index, 0)
            readonly property real yPosition: sections.entry(operatorState.audienceTextFieldYPositions, index, 0)

            objectName: "audienceMessageBlock" + index
            Layout.fillWidth: true
            spacing: 20

            ThemeText {
                objectName: "audienceMessageTitle"
                text: message.index === 0 ? "Primary message"
                      : message.index === 1 ? "Secondary message" : "Message " + (message.index + 1)
                font.bold: true
                font.pixelSize: KoloThemeLibrary.labelPixelSize
                color: operatorState.textPrimaryColor
            }
            SettingsTextRow {
                label: "Message"
                currentText: sections.entry(sections.messages, message.index, "")
                commitText: text => operatorState.setAudienceTextField(message.index, text)
                nudgeWithKeypad: (dx, dy) => operatorState.setAudienceTextFieldPosition(
                                     message.index, sections.within(message.xPosition + dx),
                                     sections.within(message.yPosition + dy), true)
            }
            SettingsSliderRow {
                label: "Font size"
                minimumValue: 12
                maximumValue: 220
                currentValue: sections.entry(operatorState.audienceTextFieldFontSizes, message.index, 12)
                normalizeValue: value => Math.round(value)
                valueText: Math.round(currentValue) + " pt"
                commitValue: value => operatorState.setAudienceTextFieldFontSize(message.index, value)
            }
            SettingsPositionRow {
                label: "Position"
                xValue: message.xPosition
                yValue: message.yPosition
                commitPosition: (x, y) => operatorState.setAudienceTextFieldPosition(message.index, x, y, true)
                resetPosition: () => operatorState.resetAudienceTextFieldPosition(message.index)
            }
            SettingsColorTextRow {
                label: "Text colour"
                currentColor: sections.entry(operatorState.audienceTextColors, message.index, "")
                commitColor: text => operatorState.setAudienceTextFieldColor(message.index, text)
            }
            SettingsColorTextRow {
                label: "Background colour"
                currentColor: sections.entry(operatorState.audienceTextBackgroundColors, message.index, "")
                commitColor: text => operatorState.setAudienceTextFieldBackgroundColor(message.index, text)
            }
            SettingsColorTextRow {
                label: "Outline colour"
                currentColor: sections.entry(operatorState.audienceTextBorderColors, message.index, "")
                commitColor: text => operatorState.setAudienceTextFieldBorderColor(message.index, text)
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: operatorState.borderColor
            }
        }
    }

    SettingsSectionHeader { text: "Danger Zone" }

    ThemeText {
        Layout.fillWidth: true
        text: "Reset Audience returns the Audience window fields back to basics."
        font.pixelSize: KoloThemeLibrary.labelPixelSize
        color: operatorState.themeTextColor("#ffb86b")
    }
    OperatorButton {
        objectName: "resetAudienceButton"
        text: "Reset Audience"
        Layout.preferredWidth: 132
        destructive: true
        helpText: "Reset all audience display settings to defaults."
        onClicked: sections.dialog.confirmAudienceReset()
    }
}
