// The utility panel's effects page: vocal effect sliders, the followed beat
// with its ten-segment meter, tap tempo and the return to automatic following.
// The values are the operator state's; a slider is written only on release.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick

Item {
    id: effectsPanel

    component EffectSlider: RowLayout {
        id: effectSlider

        property string label: ""
        property real from: 0
        property real to: 1
        property real stepSize: 0.01
        property real value: 0
        property string suffix: ""
        property real draftValue: value
        readonly property alias pressed: control.pressed

        signal commit(real next)

        Layout.fillWidth: true
        // A drag in progress keeps its handle; the state's value follows on release.
        onValueChanged: {
            if (!control.pressed)
                draftValue = value
        }

        ThemeText {
            text: effectSlider.label
            color: operatorState.textSecondaryColor
            Layout.preferredWidth: 56
            elide: Text.ElideNone
        }
        OperatorSlider {
            id: control
            Layout.fillWidth: true
            from: effectSlider.from
            to: effectSlider.to
            stepSize: effectSlider.stepSize
            value: effectSlider.draftValue
            onMoved: effectSlider.draftValue = value
            onPressedChanged: {
                if (!pressed)
                    effectSlider.commit(value)
            }
        }
        ThemeText {
            text: effectSlider.to <= 1 ? Math.round(effectSlider.draftValue * 100) + "%"
                                       : Math.round(effectSlider.draftValue) + effectSlider.suffix
            color: operatorState.textPrimaryColor
            Layout.preferredWidth: 48
            horizontalAlignment: Text.AlignRight
        }
    }

    property string selectedEffectKey: "echo"
    property int lastBeatPulse: operatorState.effectsBeatPulse
    readonly property bool echoSelected: selectedEffectKey === "echo"
    readonly property bool reverbSelected: selectedEffectKey === "reverb"
    readonly property bool chorusSelected: selectedEffectKey === "chorus"
    readonly property real beatMeterLevel: Math.max(operatorState.effectsBeatLevel, operatorState.effectsBeatConfidence)
    readonly property bool confidentBeat: operatorState.effectsBeatConfidence >= 0.55
    readonly property color beatColor: confidentBeat ? operatorState.accentColor : operatorState.selectionColor

    function selectedEffectName() {
        return reverbSelected ? "Reverb" : chorusSelected ? "Chorus" : "Echo"
    }

    function beatStatusText() {
        const bpm = operatorState.effectsBeatBpm
        if (operatorState.effectsTapOverrideActive && bpm <= 0)
            return "Tap listening"
        if (bpm <= 0 || operatorState.effectsBeatConfidence < 0.25)
            return "Beat --"
        const source = operatorState.effectsBeatSource
        return "Beat " + Math.round(bpm) + " BPM" + (source ? " · " + source : "")
    }

    Connections {
        target: operatorState
        // Level changes between beats do not flash; only a new pulse does.
        function onEffectsBeatChanged() {
            if (operatorState.effectsBeatPulse > effectsPanel.lastBeatPulse)
                beatFlash.restart()
            effectsPanel.lastBeatPulse = operatorState.effectsBeatPulse
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 10

        Rectangle {
            Layout.minimumWidth: 86
            Layout.preferredWidth: 96
            Layout.maximumWidth: 106
            Layout.fillHeight: true
            radius: 6
            color: operatorState.surfaceColor
            border.width: 1
            border.color: operatorState.borderColor

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 4
                spacing: 5

                ThemeText {
                    text: "BEAT"
                    color: operatorState.textSecondaryColor
                    font.pixelSize: KoloThemeLibrary.scaledPixelSize(10, "caption")
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    Layout.fillWidth: true
                }
                Rectangle {
                    id: beatMeterTrack
                    readonly property real level: Math.max(0, Math.min(1, effectsPanel.beatMeterLevel))
                    readonly property real segmentHeight: Math.max(3, (height - 24) / 14)
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    radius: 5
                    color: operatorState.sunkenSurfaceColor
                    border.width: 1
                    border.color: operatorState.borderColor
                    clip: true

                    Rectangle {
                        id: beatMeterFill
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: 3
                        height: Math.max(4, (beatMeterTrack.height - 6) * beatMeterTrack.level)
                        radius: 4
                        color: effectsPanel.beatColor
                        opacity: effectsPanel.beatMeterLevel > 0 ? 0.38 : 0.16
                    }
                    Repeater {
                        model: 10
                        delegate: Rectangle {
                            required property int index
                            readonly property bool lit: (index + 1) / 10 <= effectsPanel.beatMeterLevel
                            x: 8
                            width: Math.max(4, beatMeterTrack.width - 16)
                            height: beatMeterTrack.segmentHeight
                            y: beatMeterTrack.height - 8 - (index + 1) * (height + 4)
                            radius: 2
                            color: lit ? effectsPanel.beatColor : operatorState.borderColor
                            opacity: lit ? 0.95 : 0.42
                        }
                    }
                    Rectangle {
                        id: beatMeterFlash
                        anchors.fill: parent
                        radius: beatMeterTrack.radius
                        color: "white"
                        opacity: 0
                    }
                }
                OperatorButton {
                    text: operatorState.effectsTapOverrideActive ? "Tap" : "Listen"
                    selected: operatorState.effectsTapOverrideActive
                    Layout.fillWidth: true
                    onClicked: {
                        if (operatorState.effectsTapOverrideActive)
                            operatorState.tapEffectsTempo()
                        else
                            operatorState.startEffectsTapOverride()
                    }
                }
                OperatorButton {
                    text: "Auto"
                    enabled: operatorState.effectsTapOverrideActive || operatorState.effectsTapCount > 0
                    Layout.fillWidth: true
                    onClicked: operatorState.resetEffectsTapTempo()
                }
            }
            SequentialAnimation {
                id: beatFlash
                running: false
                NumberAnimation {
                    target: beatMeterFlash
                    property: "opacity"
                    from: 0.85
                    to: 0
                    duration: 220
                    easing.type: Easing.OutCubic
                }
            }
        }

        Rectangle {
            Layout.minimumWidth: 106
            Layout.preferredWidth: 112
            Layout.maximumWidth: 118
            Layout.fillHeight: true
            radius: 6
            color: operatorState.surfaceColor
            border.width: 1
            border.color: operatorState.borderColor

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 4
                spacing: 4
                OperatorButton {
                    text: "Echo"
                    selected: effectsPanel.echoSelected
                    Layout.fillWidth: true
                    onClicked: effectsPanel.selectedEffectKey = "echo"
                }
                OperatorButton {
                    text: "Reverb"
                    selected: effectsPanel.reverbSelected
                    Layout.fillWidth: true
                    onClicked: effectsPanel.selectedEffectKey = "reverb"
                }
                OperatorButton {
                    text: "Chorus"
                    selected: effectsPanel.chorusSelected
                    Layout.fillWidth: true
                    onClicked: effectsPanel.selectedEffectKey = "chorus"
                }
                Item { Layout.fillHeight: true }
            }
        }

        Rectangle {
            Layout.minimumWidth: 320
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 6
            color: operatorState.raisedColor
            border.width: 1
            border.color: operatorState.borderColor

            ColumnLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 22
                anchors.topMargin: 10
                anchors.bottomMargin: 12
                spacing: 14

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    ThemeText {
                        text: effectsPanel.selectedEffectName()
                        color: operatorState.textPrimaryColor
                        font.pixelSize: Math.max(18, operatorState.interfacePanelControlFontSize + 2)
                        font.bold: true
                        Layout.preferredWidth: 120
                    }
                    ThemeText {
                        text: effectsPanel.beatStatusText()
                        color: effectsPanel.confidentBeat ? operatorState.accentColor : operatorState.textSecondaryColor
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideNone
                    }
                    OperatorButton {
                        text: "Reset"
                        Layout.preferredWidth: 96
                        onClicked: operatorState.resetEffects()
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 10

                    EffectSlider {
                        label: "Mix"; visible: effectsPanel.echoSelected; to: 0.28
                        value: operatorState.echoMix
                        onCommit: function(next) { operatorState.echoMix = next }
                    }
                    EffectSlider {
                        label: "Delay"; visible: effectsPanel.echoSelected; from: 40; to: 2000; stepSize: 10; suffix: " ms"
                        value: operatorState.echoDelayMilliseconds
                        onCommit: function(next) { operatorState.echoDelayMilliseconds = next }
                    }
                    EffectSlider {
                        label: "Feedback"; visible: effectsPanel.echoSelected; to: 0.55
                        value: operatorState.echoFeedback
                        onCommit: function(next) { operatorState.echoFeedback = next }
                    }
                    EffectSlider {
                        label: "Mix"; visible: effectsPanel.reverbSelected; to: 0.22
                        value: operatorState.reverbMix
                        onCommit: function(next) { operatorState.reverbMix = next }
                    }
                    EffectSlider {
                        label: "Room"; visible: effectsPanel.reverbSelected; to: 0.75
                        value: operatorState.reverbRoomSize
                        onCommit: function(next) { operatorState.reverbRoomSize = next }
                    }
                    EffectSlider {
                        label: "Mix"; visible: effectsPanel.chorusSelected; to: 0.2
                        value: operatorState.chorusMix
                        onCommit: function(next) { operatorState.chorusMix = next }
                    }
                    EffectSlider {
                        label: "Rate"; visible: effectsPanel.chorusSelected; from: 0.05; to: 3; stepSize: 0.05; suffix: " Hz"
                        value: operatorState.chorusRateHz
                        onCommit: function(next) { operatorState.chorusRateHz = next }
                    }
                    EffectSlider {
                        label: "Depth"; visible: effectsPanel.chorusSelected; to: 12; stepSize: 0.5; suffix: " ms"
                        value: operatorState.chorusDepthMilliseconds
                        onCommit: function(next) { operatorState.chorusDepthMilliseconds = next }
                    }
                    Item { Layout.fillHeight: true }
                }
            }
        }
    }
}
