// Previous, Play/Pause and Next under a full deck card.
import QtQuick
import QtQuick.Layouts
import KoloQtQuick
import "MusicRules.js" as MusicRules

Rectangle {
    id: deckTransport

    required property bool deckA
    required property string deckStatus
    required property var togglePlayback
    property Item panel: null
    readonly property string effectiveCommandLabelMode: width < 440 ? "icon"
                                                                    : (operatorState.fillerCommandLabelMode || "both")
    readonly property bool running: deckStatus === "playing" || deckStatus === "fadingIn" || deckStatus === "fadingOut"
    readonly property real widthScale: panel ? panel.chromeControlWidthScale : 1
    readonly property bool iconButtons: effectiveCommandLabelMode === "icon"
    readonly property int buttonHeight: MusicRules.scaled(layout.fillerTransportHeight, widthScale)

    color: "transparent"
    border.width: 0
    Layout.fillWidth: true
    Layout.preferredHeight: buttonHeight + 10
    implicitHeight: buttonHeight + 10

    RowLayout {
        anchors.centerIn: parent
        spacing: layout.fillerTransportLaneGap

        Repeater {
            model: [
                { key: "previous", text: "Previous", icon: "|<", widths: [54, 96] },
                { key: "play", text: deckTransport.running ? "Pause" : "Play",
                  icon: deckTransport.running ? "||" : ">", widths: [42, 74] },
                { key: "next", text: "Next", icon: ">|", widths: [54, 96] }
            ]
            delegate: OperatorButton {
                required property var modelData
                objectName: "deckTransport_" + modelData.key
                commandText: modelData.text
                commandIcon: modelData.icon
                commandLabelMode: deckTransport.effectiveCommandLabelMode
                bottomRuleOnly: true
                tabStyle: modelData.key !== "play"
                prominent: modelData.key === "play"
                font.bold: modelData.key === "play"
                font.pixelSize: deckTransport.panel ? deckTransport.panel.chromeControlFontSize : 13
                Layout.preferredHeight: deckTransport.buttonHeight
                Layout.preferredWidth: MusicRules.scaled(deckTransport.iconButtons ? modelData.widths[0]
                                                                                   : modelData.widths[1],
                                                         deckTransport.widthScale)
                onClicked: {
                    if (modelData.key === "previous")
                        operatorState.previousFillerTrackForDeck(deckTransport.deckA)
                    else if (modelData.key === "next")
                        operatorState.nextFillerTrackForDeck(deckTransport.deckA)
                    else
                        deckTransport.togglePlayback()
                }
            }
        }
    }
}
