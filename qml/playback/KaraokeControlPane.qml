// Left half of the now-playing layer: record and start/stop, tempo, key and
// CD+G lyric sync, the embedded-lyric chooser and the time left. Changes go
// only through the operator state.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick

Rectangle {
    id: controlPane

    required property Item surface
    readonly property bool expanded: surface.expanded
    readonly property real rowGap: expanded ? 10 : 7
    readonly property real labelControlGap: Math.max(4, width * 0.02)
    readonly property int controlFontSize: KoloThemeLibrary.scaledPixelSize(expanded ? 26 : 20, "button")
    readonly property int labelFontSize: KoloThemeLibrary.scaledPixelSize(expanded ? 20 : 18, "label")
    readonly property int valueFontSize: KoloThemeLibrary.scaledPixelSize(expanded ? 20 : 18, "label")
    readonly property bool cdgShown: surface.displayCdgPath !== ""

    function signedText(value, text) {
        return (value > 0 ? "+" : "") + text
    }

    color: operatorState.raisedColor
    radius: 7
    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.minimumWidth: 190
    implicitHeight: controlColumn.implicitHeight + 24

    ColumnLayout {
        id: controlColumn

        anchors.fill: parent
        anchors.margins: 12
        spacing: controlPane.rowGap

        Item {
            Layout.preferredHeight: 1
        }

        RowLayout {
            id: primaryRow

            spacing: 8
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(controlPane.expanded ? 96 : 86, implicitHeight)
            Layout.minimumHeight: Layout.preferredHeight
            Layout.maximumHeight: Layout.preferredHeight

            RecordTransportButton {
                objectName: "karaokeRecordButton"
                playbackHot: controlPane.surface.playbackHot
                Layout.preferredWidth: 58
                Layout.minimumWidth: 58
                Layout.preferredHeight: 58
                Layout.alignment: Qt.AlignVCenter
            }
            OperatorButton {
                objectName: "karaokePrimaryPlaybackButton"
                prominent: true
                borderless: true
                enabled: controlPane.surface.playbackReady
                customFaceColor: controlPane.surface.playbackSignalColor
                customTextColor: controlPane.surface.playbackSignalTextColor
                font.bold: true
                font.pixelSize: controlPane.controlFontSize + 4
                commandLabelMode: "text"
                commandText: controlPane.surface.displayTitle !== ""
                             ? (controlPane.surface.playbackHot ? "STOP: " : "START: ") + controlPane.surface.displayTitle
                             : "LOAD NEXT SONG"
                commandIcon: controlPane.surface.playbackHot ? "\u25A0" : "\u25B6"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: 54
                onClicked: operatorState.activatePrimaryPlaybackControl()
            }
        }

        AdjustmentRow {
            pane: controlPane
            ready: controlPane.surface.playbackReady
            label: "Tempo"
            valueText: operatorState.playbackTempo.toFixed(2) + "x"
            valueObjectName: "tempoResetValue"
            minusEnabled: ready && operatorState.playbackTempo > 0.5
            plusEnabled: ready && operatorState.playbackTempo < 1.5
            minusHelp: "Slow the song by 0.05x."
            plusHelp: "Speed up the song by 0.05x."
            resetHint: "Double-click the value to restore normal speed (1.00x)."
            onMinusClicked: operatorState.playbackTempo = Math.round((operatorState.playbackTempo - 0.05) * 100) / 100
            onPlusClicked: operatorState.playbackTempo = Math.round((operatorState.playbackTempo + 0.05) * 100) / 100
            onResetRequested: operatorState.playbackTempo = 1
        }
        AdjustmentRow {
            pane: controlPane
            ready: controlPane.surface.playbackReady
            label: "Key"
            valueText: controlPane.signedText(operatorState.playbackKeySemitones,
                                              String(operatorState.playbackKeySemitones))
            valueObjectName: "keyResetValue"
            minusEnabled: ready && operatorState.playbackKeySemitones > -6
            plusEnabled: ready && operatorState.playbackKeySemitones < 6
            minusHelp: "Lower the key by one semitone."
            plusHelp: "Raise the key by one semitone."
            resetHint: "Double-click the value to restore the original pitch (0 semitones)."
            onMinusClicked: operatorState.playbackKeySemitones = operatorState.playbackKeySemitones - 1
            onPlusClicked: operatorState.playbackKeySemitones = operatorState.playbackKeySemitones + 1
            onResetRequested: operatorState.playbackKeySemitones = 0
        }
        // Minus shows the lyrics later, plus earlier.
        AdjustmentRow {
            pane: controlPane
            ready: controlPane.surface.playbackReady
            label: "CDG Sync"
            valueText: controlPane.signedText(operatorState.lyricsSyncMilliseconds,
                                              (operatorState.lyricsSyncMilliseconds / 1000).toFixed(2) + "s")
            valueObjectName: "syncResetValue"
            valueShrinks: true
            resetEnabled: ready && controlPane.cdgShown
            minusEnabled: ready && controlPane.cdgShown
                          && operatorState.lyricsSyncMilliseconds > -operatorState.lyricsSyncLimit
            plusEnabled: ready && controlPane.cdgShown
                         && operatorState.lyricsSyncMilliseconds < operatorState.lyricsSyncLimit
            minusHelp: "Show CDG lyrics later by " + operatorState.lyricsSyncStep + " ms."
            plusHelp: "Show CDG lyrics earlier by " + operatorState.lyricsSyncStep + " ms."
            minusObjectName: "lyricsSyncMinus"
            plusObjectName: "lyricsSyncPlus"
            resetHint: "Double-click the value to reset CDG timing to 0.00s."
            onMinusClicked: operatorState.lyricsSyncMilliseconds = operatorState.lyricsSyncMilliseconds
                            - operatorState.lyricsSyncStep
            onPlusClicked: operatorState.lyricsSyncMilliseconds = operatorState.lyricsSyncMilliseconds
                           + operatorState.lyricsSyncStep
            onResetRequested: operatorState.lyricsSyncMilliseconds = 0
        }

        OperatorComboBox {
            id: embeddedLyricSelector

            objectName: "embeddedLyricSelector"
            Layout.fillWidth: true
            visible: (operatorState.embeddedLyricChoices || []).length > 0
            model: operatorState.embeddedLyricChoices
            textRole: "label"
            currentIndex: operatorState.embeddedLyricChoice
            helpText: "Embedded lyric language and version; choice is saved for this song"
            // The state may refuse the choice: show whatever it holds.
            onActivated: function(index) {
                operatorState.selectEmbeddedLyricChoice(index)
                currentIndex = Qt.binding(function() { return operatorState.embeddedLyricChoice })
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: controlPane.expanded ? 80 : 50
            Accessible.role: Accessible.StaticText
            Accessible.name: controlPane.surface.displayDurationKnown
                             ? "Time left " + controlPane.surface.displayRemainingLabel : "Time left unknown"

            ThemeText {
                objectName: "timeLeftReadout"
                anchors.fill: parent
                text: controlPane.surface.displayRemainingLabel
                color: controlPane.surface.playbackHot ? controlPane.surface.playbackSignalColor
                                                       : operatorState.textPrimaryColor
                font.bold: true
                font.pixelSize: controlPane.expanded ? 64 : 48
                font.family: KoloThemeLibrary.monospaceFont
                fontSizeMode: Text.Fit
                minimumPixelSize: 24
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
