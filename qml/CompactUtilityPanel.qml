// The utility strip under the singers and queue: soundboard tiles, the vocal
// effects page and the recently played songs, behind three tabs. Whether it
// is collapsed is the operator state's (kept with the shell layout); the page
// shown is view state and starts on the soundboard.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import KoloQtQuick
import "components/AccessibleListKeys.js" as AccessibleListKeys

Rectangle {
    id: panel

    property string selectedPanel: "soundboard"
    property bool effectsFullscreen: false
    readonly property bool revealed: operatorState.utilityPanelCollapsed !== true
    readonly property int headerControlFontSize: operatorState.interfacePanelControlFontSize
    readonly property int headerControlHeight: operatorState.interfaceControlHeight
    readonly property real headerControlWidthScale: operatorState.interfaceControlWidthScale
    readonly property string activeSoundboardClip: String(operatorState.soundboard.activeClip || "")
    readonly property real collapsedHeight: headerControlHeight + 2 * layout.grid

    function showHistory() {
        operatorState.utilityPanelCollapsed = false
        if (selectedPanel === "history") {
            selectedPanel = "soundboard"
            return
        }
        operatorState.soundboard.stop()
        selectedPanel = "history"
    }

    function openOrExpand() {
        if (selectedPanel === "history")
            operatorState.showHistoryDialog()
        else if (selectedPanel === "soundboard")
            operatorState.soundboard.showDialog()
        else
            effectsFullscreen = !effectsFullscreen
    }

    // W split into as many columns of at least the minimum tile as fit.
    function tileCellWidth(width) {
        const columns = Math.max(1, Math.floor(width / layout.soundboardTileMinWidth))
        return Math.max(layout.soundboardTileMinWidth, Math.min(layout.soundboardTileMaxWidth, width / columns))
    }

    function replayCurrent() {
        if (historyList.currentIndex >= 0)
            operatorState.replayHistoryEntry(historyList.currentIndex, operatorState.selectedSingerIndex)
    }

    radius: 8
    color: operatorState.surfaceColor

    LunaPanel {
        anchors.fill: parent
        headerHeight: 0
    }
    ThemeMaterial {
        anchors.fill: parent
        materialLayer: "base"
        headerHeight: 0
        drawTrim: false
        cacheLayer: true
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: layout.grid
        spacing: layout.grid

        RowLayout {
            Layout.fillWidth: true

            OperatorButton {
                borderless: true
                text: panel.revealed ? "v" : ">"
                Layout.preferredWidth: Math.round(panel.headerControlWidthScale * 34)
                Layout.preferredHeight: panel.headerControlHeight
                font.pixelSize: panel.headerControlFontSize
                helpText: panel.revealed ? "Collapse utility panel" : "Reveal utility panel"
                onClicked: operatorState.utilityPanelCollapsed = panel.revealed
            }
            OperatorButton {
                text: "Soundboard"
                tabStyle: true
                selected: panel.selectedPanel === "soundboard"
                Layout.preferredWidth: 104
                onClicked: {
                    panel.effectsFullscreen = false
                    panel.selectedPanel = "soundboard"
                }
            }
            OperatorButton {
                text: "Effects"
                tabStyle: true
                selected: panel.selectedPanel === "effects"
                Layout.preferredWidth: 92
                onClicked: panel.selectedPanel = "effects"
            }
            OperatorButton {
                text: "History"
                tabStyle: true
                selected: panel.selectedPanel === "history"
                Layout.preferredWidth: 92
                onClicked: {
                    panel.effectsFullscreen = false
                    operatorState.soundboard.stop()
                    panel.selectedPanel = "history"
                }
            }
            Item { Layout.fillWidth: true }
            OperatorButton {
                borderless: true
                text: "\u231C\u231F"
                Layout.preferredWidth: Math.round(panel.headerControlWidthScale * 34)
                Layout.preferredHeight: panel.headerControlHeight
                font.pixelSize: panel.headerControlFontSize
                helpText: panel.selectedPanel === "history" ? "Open history"
                    : panel.selectedPanel === "soundboard" ? "Open soundboard"
                    : panel.effectsFullscreen ? "Restore effects panel" : "Expand effects panel"
                onClicked: panel.openOrExpand()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "transparent"
            visible: panel.revealed

            GridView {
                id: soundboardGrid
                anchors.fill: parent
                visible: panel.selectedPanel === "soundboard"
                clip: true
                activeFocusOnTab: true
                opacity: enabled ? 1 : 0.48
                model: operatorState.soundboard.clips
                cacheBuffer: Math.round(Math.max(240, 2 * height))
                cellWidth: panel.tileCellWidth(width)
                cellHeight: layout.soundboardTileMinHeight + layout.grid
                Keys.onPressed: function(event) {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        if (currentIndex >= 0)
                            operatorState.playSoundboardClip(currentIndex)
                        event.accepted = true
                        return
                    }
                    AccessibleListKeys.handleNavigation(soundboardGrid, event)
                }

                delegate: HoverRow {
                    id: tile
                    required property string modelData
                    required property int index
                    readonly property bool activeClip: panel.activeSoundboardClip === modelData
                    rowIndex: index
                    selected: activeClip
                    current: soundboardGrid.currentIndex === index
                    evenColor: operatorState.raisedColor
                    oddColor: operatorState.surfaceColor
                    width: soundboardGrid.cellWidth - layout.grid
                    height: Math.max(layout.soundboardTileMinHeight, textFitContent1.implicitHeight + 12)
                    radius: 0

                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        color: tile.activeClip ? operatorState.accentColor : operatorState.borderColor
                    }
                    ColumnLayout {
                        id: textFitContent1
                        anchors.fill: parent
                        anchors.margins: 6
                        spacing: 2
                        ThemeText {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            text: tile.modelData
                            color: operatorState.textPrimaryColor
                            font.pixelSize: KoloThemeLibrary.scaledPixelSize(12, "caption")
                            font.bold: true
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideNone
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: operatorState.playSoundboardClip(tile.index)
                    }
                }
            }

            ListView {
                id: historyList
                anchors.fill: parent
                visible: panel.selectedPanel === "history"
                clip: true
                activeFocusOnTab: true
                cacheBuffer: Math.round(Math.max(240, 2 * height))
                model: operatorState.historyRows
                // Return replays before the shared keys see it; Enter is theirs.
                Keys.onPressed: function(event) {
                    if (event.key === Qt.Key_Return) {
                        panel.replayCurrent()
                        event.accepted = true
                        return
                    }
                    AccessibleListKeys.handleNavigation(historyList, event)
                }

                delegate: HoverRow {
                    id: historyRow
                    required property var modelData
                    required property int index
                    rowIndex: index
                    selected: ListView.isCurrentItem
                    current: ListView.isCurrentItem
                    transparentOddRows: true
                    width: ListView.view.width
                    height: Math.max(30, textFitContent2.implicitHeight + 8)
                    radius: 6

                    RowLayout {
                        id: textFitContent2
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 6
                        ThemeText {
                            text: String(historyRow.modelData.singer || "")
                            color: operatorState.textPrimaryColor
                            Layout.preferredWidth: 90
                            elide: Text.ElideNone
                        }
                        ThemeText {
                            readonly property string artist: String(historyRow.modelData.artist || "")
                            readonly property string title: String(historyRow.modelData.title || "")
                            text: artist !== "" ? artist + " - " + title : title
                            color: operatorState.textSecondaryColor
                            Layout.fillWidth: true
                            elide: Text.ElideNone
                        }
                        ThemeText {
                            text: String(historyRow.modelData.played || "")
                            color: operatorState.textSecondaryColor
                            Layout.preferredWidth: 66
                            horizontalAlignment: Text.AlignRight
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: historyList.currentIndex = historyRow.index
                        onDoubleClicked: operatorState.replayHistoryEntry(historyRow.index, operatorState.selectedSingerIndex)
                    }
                    OperatorContextMenu {
                        id: historyMenu
                        MenuItem {
                            text: "Replay"
                            onTriggered: operatorState.replayHistoryEntry(historyRow.index, operatorState.selectedSingerIndex)
                        }
                        MenuItem {
                            text: "Re-add"
                            onTriggered: operatorState.reAddHistoryEntry(historyRow.index, operatorState.selectedSingerIndex)
                        }
                        MenuItem {
                            text: "Reveal File"
                            onTriggered: operatorState.revealHistoryEntry(historyRow.index)
                        }
                    }
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: historyMenu.popup()
                    }
                }
            }

            UtilityEffectsPage {
                id: effectsPanel
                anchors.fill: parent
                visible: panel.selectedPanel === "effects"
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: panel.revealed && panel.selectedPanel === "history"

            OperatorButton {
                text: "Replay"
                Layout.fillWidth: true
                enabled: historyList.currentIndex >= 0
                onClicked: operatorState.replayHistoryEntry(historyList.currentIndex, operatorState.selectedSingerIndex)
            }
            OperatorButton {
                text: "Re-add"
                Layout.fillWidth: true
                enabled: historyList.currentIndex >= 0
                onClicked: operatorState.reAddHistoryEntry(historyList.currentIndex, operatorState.selectedSingerIndex)
            }
            OperatorButton {
                text: "Reveal"
                Layout.fillWidth: true
                enabled: historyList.currentIndex >= 0
                onClicked: operatorState.revealHistoryEntry(historyList.currentIndex)
            }
        }
    }
}
