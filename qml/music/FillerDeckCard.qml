// One music deck: heading, scrolling title, seek slider between the times,
// the gain fader that doubles as the deck's meter, and its transport row.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "MusicRules.js" as MusicRules

Rectangle {
    id: card

    required property bool compact
    required property string deckName
    required property string trackTitle
    required property string deckStatus
    required property var togglePlayback
    required property bool deckA
    required property var deckPlayer
    required property real positionMilliseconds
    required property real durationMilliseconds
    property real deckGain: 0.45
    property bool showTransportControls: !compact
    // The music panel: chrome sizes and the decks' audio outputs.
    property Item panel: null
    readonly property bool running: deckStatus === "playing" || deckStatus === "fadingIn" || deckStatus === "fadingOut"
    readonly property string effectiveCommandLabelMode: compact || width < 440
                                                        ? "icon" : (operatorState.fillerCommandLabelMode || "both")
    readonly property real widthScale: panel ? panel.chromeControlWidthScale : 1
    readonly property int controlFontSize: panel ? panel.chromeControlFontSize : 13
    readonly property string deckPath: (deckA ? operatorState.fillerDeckAPath : operatorState.fillerDeckBPath) || ""
    readonly property var processor: deckA ? operatorState.fillerAudioPipelineA : operatorState.fillerAudioPipelineB
    readonly property var deckAudio: panel ? (deckA ? panel.deckAAudio : panel.deckBAudio) : null
    readonly property bool iconButtons: effectiveCommandLabelMode === "icon"
    readonly property real meterSideMargin: compact ? 63 : 70

    signal gainMoved(real value)

    function formatTrackTime(milliseconds) { return MusicRules.formatTrackTime(milliseconds) }
    function setVolumeEditing(editing) {
        if (deckAudio)
            deckAudio.volumeEditing = editing
    }
    function fullWidth(iconWidth, otherWidth) {
        return MusicRules.scaled(iconButtons ? iconWidth : otherWidth, widthScale)
    }

    color: operatorState.raisedColor
    radius: 7
    border.width: 0

    VolumeMeter {
        id: volumeMeter
        objectName: card.deckA ? "fillerCardVolumeA" : "fillerCardVolumeB"
        width: 48
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: card.deckA ? parent.left : undefined
        anchors.right: card.deckA ? undefined : parent.right
        anchors.margins: 10
        volume: card.deckGain
        signalPeak: card.processor && card.processor.peakAmplitude !== undefined ? card.processor.peakAmplitude : 0
        outputGain: card.deckAudio ? card.deckAudio.outputVolume : 0
        visualGain: 3
        active: card.running
        accessibleLabel: card.deckName + " volume"
        onVolumeMoved: function(value) {
            if (card.deckA)
                operatorState.fillerDeckAGain = value
            else
                operatorState.fillerDeckBGain = value
            card.gainMoved(value)
        }
        onVolumeInteractionStarted: card.setVolumeEditing(true)
        onVolumeInteractionFinished: card.setVolumeEditing(false)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: layout.fillerDeckCardHorizontalPadding
        anchors.bottomMargin: layout.fillerDeckCardHorizontalPadding
        anchors.leftMargin: card.deckA ? card.meterSideMargin : layout.fillerDeckCardHorizontalPadding
        anchors.rightMargin: card.deckA ? layout.fillerDeckCardHorizontalPadding : card.meterSideMargin
        spacing: card.compact ? 5 : layout.fillerDialogDeckCardSpacing

        ThemeText {
            Layout.fillWidth: true
            text: card.deckName
            font.bold: true
            font.pixelSize: KoloThemeLibrary.scaledPixelSize(13, "small")
            color: card.deckA ? operatorState.accentColor : "#00C98B"
        }

        Item {
            id: trackTitleViewport
            objectName: "trackTitleViewport"

            readonly property bool marqueeNeeded: card.trackTitle !== "" && trackTitleText.implicitWidth > width
            property real marqueeOffset: width

            function restartMarquee() {
                titleMarquee.stop()
                marqueeOffset = width
                if (!marqueeNeeded)
                    return
                Qt.callLater(function() {
                    trackTitleViewport.marqueeOffset = trackTitleViewport.width
                    if (trackTitleViewport.marqueeNeeded)
                        titleMarquee.start()
                })
            }

            Layout.fillWidth: true
            Layout.preferredHeight: card.compact ? 38 : 30
            clip: true
            onWidthChanged: restartMarquee()
            onMarqueeNeededChanged: restartMarquee()
            Component.onCompleted: restartMarquee()

            Text {
                id: trackTitleText
                objectName: "trackTitleText"
                x: trackTitleViewport.marqueeNeeded ? trackTitleViewport.width - trackTitleViewport.marqueeOffset : 0
                height: trackTitleViewport.height
                text: card.trackTitle
                textFormat: Text.PlainText
                color: operatorState.textPrimaryColor
                font.bold: true
                font.pixelSize: card.compact ? 28 : 22
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideNone
                onImplicitWidthChanged: trackTitleViewport.restartMarquee()
                onTextChanged: trackTitleViewport.restartMarquee()
            }

            SequentialAnimation {
                id: titleMarquee
                loops: Animation.Infinite
                onRunningChanged: {
                    if (!running)
                        trackTitleViewport.marqueeOffset = trackTitleViewport.width
                }
                PauseAnimation { duration: 1200 }
                NumberAnimation {
                    target: trackTitleViewport
                    property: "marqueeOffset"
                    from: trackTitleViewport.width
                    to: trackTitleText.implicitWidth + 60
                    duration: Math.max(5000, (trackTitleText.implicitWidth - trackTitleViewport.width + 60) * 45)
                }
                PauseAnimation { duration: 500 }
                ScriptAction { script: trackTitleViewport.marqueeOffset = trackTitleViewport.width }
            }
        }

        Item { Layout.fillHeight: true }

        Item {
            id: progressRow
            objectName: "fillerProgressRow"
            readonly property real rowHeight: card.compact ? Math.max(46, layout.fillerDeckProgressHeight + 16)
                                                           : Math.max(48, layout.fillerDialogDeckProgressHeight + 16)
            Layout.fillWidth: true
            Layout.preferredHeight: rowHeight

            ThemeText {
                id: elapsedTime
                objectName: "elapsedTime"
                width: 42
                anchors.left: parent.left
                anchors.verticalCenter: progressSlider.verticalCenter
                anchors.verticalCenterOffset: 8
                text: card.formatTrackTime(card.positionMilliseconds)
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                font.family: KoloThemeLibrary.monospaceFont
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            OperatorSlider {
                id: progressSlider
                objectName: "progressSlider"

                property real scrubPosition: 0
                property bool scrubPending: false
                readonly property string scrubSource: card.deckPath

                function commitSeek() {
                    if (!scrubPending)
                        return
                    scrubPending = false
                    if (card.processor && typeof card.processor.reset === "function")
                        card.processor.reset()
                    if (card.deckPlayer) {
                        card.deckPlayer.reachedEnd = false
                        card.deckPlayer.setPosition(scrubPosition)
                    }
                }
                function dropPendingSeek() {
                    deckSeekTimer.stop()
                    scrubPending = false
                }

                anchors.left: elapsedTime.right
                anchors.right: totalTime.left
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                height: progressRow.rowHeight
                from: 0
                to: Math.max(1, card.durationMilliseconds || 0)
                enabled: card.durationMilliseconds > 0
                value: card.positionMilliseconds
                // A drag is not overwritten by progress: the binding is let go
                // while pressed and restored on release.
                onPressedChanged: {
                    if (pressed) {
                        value = value
                        return
                    }
                    // The slider itself then flushes the settings.
                    deckSeekTimer.stop()
                    commitSeek()
                    value = Qt.binding(function() { return card.positionMilliseconds })
                }
                onMoved: {
                    scrubPosition = value
                    scrubPending = true
                    if (!deckSeekTimer.running)
                        deckSeekTimer.start()
                }
                onScrubSourceChanged: dropPendingSeek()

                Timer {
                    id: deckSeekTimer
                    interval: 40
                    repeat: false
                    onTriggered: progressSlider.commitSeek()
                }
                Connections {
                    target: operatorState
                    ignoreUnknownSignals: true
                    function onFillerMediaSourceChanged(changedDeckA) {
                        if (changedDeckA === card.deckA)
                            progressSlider.dropPendingSeek()
                    }
                }
            }

            ThemeText {
                id: totalTime
                objectName: "totalTime"
                width: 42
                anchors.right: parent.right
                anchors.verticalCenter: progressSlider.verticalCenter
                anchors.verticalCenterOffset: 8
                text: card.formatTrackTime(card.durationMilliseconds)
                color: operatorState.textSecondaryColor
                font.pixelSize: KoloThemeLibrary.scaledPixelSize(11, "caption")
                font.family: KoloThemeLibrary.monospaceFont
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }

        RowLayout {
            id: transportRow
            objectName: "cardTransportRow"
            visible: card.showTransportControls
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: card.compact
            spacing: layout.fillerTransportLaneGap

            Repeater {
                model: [
                    { key: "previous", text: "Previous", icon: "|<", full: [42, 88], compactShown: true },
                    { key: "play", text: card.running ? "Pause" : "Play", icon: card.running ? "||" : ">",
                      full: [42, 74], compactShown: true },
                    { key: "stop", text: "Stop", icon: "[]", full: [42, 70], compactShown: false },
                    { key: "next", text: "Next", icon: ">|", full: [42, 68], compactShown: true },
                    { key: "eject", text: "Eject", icon: "^", full: [42, 76], compactShown: false }
                ]
                delegate: OperatorButton {
                    required property var modelData
                    objectName: "cardTransport_" + modelData.key
                    visible: !card.compact || modelData.compactShown
                    commandText: modelData.text
                    commandIcon: modelData.icon
                    commandLabelMode: card.effectiveCommandLabelMode
                    tabStyle: modelData.key !== "play" || card.compact
                    prominent: modelData.key === "play" && !card.compact
                    bottomRuleOnly: !card.compact
                    font.bold: modelData.key === "play"
                    font.pixelSize: card.controlFontSize
                    Layout.preferredHeight: MusicRules.scaled(layout.fillerTransportHeight, card.widthScale)
                    Layout.preferredWidth: card.compact ? 1 : card.fullWidth(modelData.full[0], modelData.full[1])
                    Layout.fillWidth: card.compact
                    onClicked: {
                        switch (modelData.key) {
                        case "previous": operatorState.previousFillerTrackForDeck(card.deckA); break
                        case "play": card.togglePlayback(); break
                        case "stop": operatorState.stopFillerDeck(card.deckA); break
                        case "next": operatorState.nextFillerTrackForDeck(card.deckA); break
                        case "eject": operatorState.ejectFillerDeck(card.deckA); break
                        }
                    }
                }
            }
        }
    }
}
