// Above a deck's playlist editor: the playlist chooser, the playlist tools
// and the deck's end-fade switch.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "MusicRules.js" as MusicRules

Rectangle {
    id: strip

    required property bool deckA
    property Item panel: null
    readonly property var fillerWindow: panel ? panel.musicWindow : null
    readonly property real widthScale: panel ? panel.chromeControlWidthScale : 1
    readonly property int controlHeight: panel ? panel.chromeControlHeight : 34
    readonly property int controlFontSize: panel ? panel.chromeControlFontSize : 13
    readonly property bool dualDecks: operatorState.fillerDeckMode === "dual"
    readonly property bool endFadeOn: (deckA ? operatorState.fillerDeckAAutoFadeEnabled
                                             : operatorState.fillerDeckBAutoFadeEnabled) === true
    readonly property string endFadeText: endFadeOn ? "Disable Deck End Fade" : "Enable Deck End Fade"
    readonly property var playlistNames: operatorState.fillerPlaylistNames || []
    property alias toolsPopup: playlistToolsPopup

    color: "transparent"
    border.width: 0
    radius: 7
    Layout.fillWidth: true
    Layout.preferredHeight: controlHeight + 18

    RowLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        OperatorComboBox {
            id: stripPlaylistPicker
            objectName: "stripPlaylistPicker"
            Layout.fillWidth: true
            Layout.preferredHeight: strip.controlHeight
            model: strip.playlistNames
            currentIndex: Math.max(0, strip.playlistNames.indexOf(operatorState.fillerPlaylistName))
            onActivated: function(index) { operatorState.selectFillerPlaylist(strip.playlistNames[index]) }
        }
        OperatorButton {
            id: playlistToolsButton
            objectName: "playlistToolsButton"
            commandText: "Playlist actions"
            commandIcon: "..."
            commandLabelMode: "icon"
            bottomRuleOnly: true
            Layout.preferredWidth: MusicRules.scaled(44, strip.widthScale)
            Layout.preferredHeight: strip.controlHeight
            font.pixelSize: strip.controlFontSize
            ToolTip.text: "Playlist actions"
            ToolTip.visible: hovered
            ToolTip.delay: 700
            onClicked: playlistToolsPopup.open()
        }
        OperatorButton {
            objectName: strip.deckA ? "fillerAutoFadeA" : "fillerAutoFadeB"
            visible: strip.dualDecks
            commandText: strip.endFadeText
            commandIcon: "A"
            commandLabelMode: "icon"
            bottomRuleOnly: true
            Layout.preferredWidth: MusicRules.scaled(44, strip.widthScale)
            Layout.preferredHeight: strip.controlHeight
            font.pixelSize: strip.controlFontSize
            ToolTip.text: commandText
            ToolTip.visible: hovered
            ToolTip.delay: 700
            onClicked: operatorState.toggleFillerDeckAutoFade(strip.deckA)
        }
    }

    Popup {
        id: playlistToolsPopup
        objectName: "playlistToolsPopup"
        readonly property Item host: strip.fillerWindow ? strip.fillerWindow.contentItem : strip

        function closeThen(action) {
            close()
            action()
        }

        parent: host
        width: Math.min(460, (strip.fillerWindow ? strip.fillerWindow.width : host.width) - 32)
        x: Math.round((host.width - width) / 2)
        y: Math.round((host.height - height) / 2)
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        padding: 14
        background: Rectangle {
            color: operatorState.surfaceColor
            radius: 7
            border.width: 0
        }
        // Esc closes only the popup while it is open.
        onOpened: if (strip.fillerWindow) strip.fillerWindow.openToolPopups += 1
        onClosed: if (strip.fillerWindow) strip.fillerWindow.openToolPopups -= 1

        contentItem: ColumnLayout {
            spacing: 10

            DialogHeader {
                Layout.fillWidth: true
                title: "Playlist Actions"
                onCloseRequested: playlistToolsPopup.close()
            }
            RowLayout {
                Layout.fillWidth: true
                OperatorButton {
                    objectName: "playlistToolsAddFolder"
                    Layout.fillWidth: true
                    Layout.preferredHeight: strip.controlHeight
                    commandText: "Add Folder"
                    commandIcon: "+F"
                    commandLabelMode: "text"
                    onClicked: playlistToolsPopup.closeThen(function() { if (strip.panel) strip.panel.openFolderPicker() })
                }
                OperatorButton {
                    objectName: "playlistToolsAddTracks"
                    Layout.fillWidth: true
                    Layout.preferredHeight: strip.controlHeight
                    commandText: "Add Tracks"
                    commandIcon: "+"
                    commandLabelMode: "text"
                    onClicked: playlistToolsPopup.closeThen(function() { if (strip.panel) strip.panel.openTrackPicker() })
                }
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: operatorState.borderColor }
            RowLayout {
                Layout.fillWidth: true
                OperatorButton {
                    objectName: "playlistToolsStop"
                    Layout.fillWidth: true
                    Layout.preferredHeight: strip.controlHeight
                    commandText: "Stop Deck"
                    commandIcon: "[]"
                    commandLabelMode: "text"
                    onClicked: playlistToolsPopup.closeThen(function() { operatorState.stopFillerDeck(strip.deckA) })
                }
                OperatorButton {
                    objectName: "playlistToolsEject"
                    Layout.fillWidth: true
                    Layout.preferredHeight: strip.controlHeight
                    commandText: "Eject Deck"
                    commandIcon: "^"
                    commandLabelMode: "text"
                    onClicked: playlistToolsPopup.closeThen(function() { operatorState.ejectFillerDeck(strip.deckA) })
                }
            }
            OperatorButton {
                objectName: "playlistToolsEndFade"
                visible: strip.dualDecks
                Layout.fillWidth: true
                Layout.preferredHeight: strip.controlHeight
                commandText: strip.endFadeText
                commandIcon: "A"
                commandLabelMode: "text"
                onClicked: playlistToolsPopup.closeThen(function() { operatorState.toggleFillerDeckAutoFade(strip.deckA) })
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: operatorState.borderColor }
            OperatorTextField {
                id: stripPlaylistNameDraft
                objectName: "stripPlaylistNameDraft"
                Layout.fillWidth: true
                Layout.preferredHeight: strip.controlHeight
                text: ""
                placeholderText: "Playlist name"
                selectByMouse: true
            }
            RowLayout {
                Layout.fillWidth: true
                OperatorButton {
                    objectName: "playlistToolsNew"
                    Layout.fillWidth: true
                    Layout.preferredHeight: strip.controlHeight
                    commandText: "New"
                    commandIcon: "+"
                    commandLabelMode: "text"
                    onClicked: {
                        operatorState.createFillerPlaylist(stripPlaylistNameDraft.text)
                        stripPlaylistNameDraft.text = ""
                        playlistToolsPopup.close()
                    }
                }
                OperatorButton {
                    objectName: "playlistToolsRename"
                    Layout.fillWidth: true
                    Layout.preferredHeight: strip.controlHeight
                    commandText: "Rename"
                    commandIcon: "R"
                    commandLabelMode: "text"
                    enabled: stripPlaylistNameDraft.text.trim() !== ""
                    onClicked: {
                        operatorState.renameFillerPlaylist(stripPlaylistNameDraft.text)
                        stripPlaylistNameDraft.text = ""
                        playlistToolsPopup.close()
                    }
                }
            }
            OperatorButton {
                objectName: "playlistToolsDelete"
                Layout.fillWidth: true
                Layout.preferredHeight: strip.controlHeight
                commandText: "Delete Playlist"
                commandIcon: "x"
                commandLabelMode: "text"
                destructive: true
                enabled: strip.playlistNames.length > 1 || (operatorState.fillerTracks || []).length > 0
                onClicked: {
                    operatorState.deleteFillerPlaylist()
                    playlistToolsPopup.close()
                }
            }
        }
    }
}
