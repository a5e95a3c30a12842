// The playback column: seven header commands over the focal surface, and a
// pop-out window with a second, larger surface. Both surfaces follow the
// same operator state, so a tab switched in one place switches both.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import KoloQtQuick

Rectangle {
    id: playbackPanel

    readonly property bool revealed: !operatorState.karaokePanelCollapsed
    readonly property bool separateWindowVisible: popout.visible
    readonly property bool spectralMeterVisible: operatorState.equalizerVisible
                                                 && ((visible && revealed) || popout.visible)
    readonly property int headerControlFontSize: operatorState.interfacePanelControlFontSize
    readonly property int headerControlHeight: operatorState.interfaceControlHeight
    readonly property real headerControlWidthScale: operatorState.interfaceControlWidthScale
    property var playbackPlayer
    readonly property string performancePanelTitle: "Preview"
    readonly property string activePanelTitle: operatorState.remoteRequestsVisible ? "Remote Requests"
        : operatorState.equalizerVisible ? "Equalizer" : performancePanelTitle

    function showSeparateWindow() {
        popout.show()
        popout.raise()
        popout.requestActivate()
        Qt.callLater(function() { popoutContent.forceActiveFocus() })
    }

    function hideSeparateWindow() {
        popout.hide()
    }

    function toggleSeparateWindow() {
        if (popout.visible)
            hideSeparateWindow()
        else
            showSeparateWindow()
    }

    function showEqualizerWindow() {
        operatorState.showEqualizer()
        showSeparateWindow()
    }

    // The spectral analysis runs only while an equaliser view is on screen.
    function applySpectralMeter() {
        if (operatorState.mainAudioPipeline)
            operatorState.mainAudioPipeline.setSpectralMeterEnabled(spectralMeterVisible)
    }

    // Shift+Ctrl+E (Shift+Meta+E on macOS) closes the pop-out; the keypad
    // flag of the press does not matter.
    function isCloseKey(key, modifiers) {
        const plain = modifiers & ~Qt.KeypadModifier
        return key === Qt.Key_E && (plain & Qt.ShiftModifier) !== 0
            && ((plain & Qt.ControlModifier) !== 0 || (Qt.platform.os === "osx" && (plain & Qt.MetaModifier) !== 0))
    }

    radius: 8
    color: operatorState.surfaceColor
    implicitHeight: mainPanelContent.implicitHeight + 4 * layout.grid
    implicitWidth: mainHeaderControls.implicitWidth + 4 * layout.grid

    Component.onCompleted: applySpectralMeter()
    onSpectralMeterVisibleChanged: applySpectralMeter()

    // Inline components do not see this file's ids: they read the state.
    component HeaderButton: OperatorButton {
        property string tipKey: ""
        // Halves round up, as the header's design widths expect.
        function scaled(width) {
            return Math.floor(width * operatorState.interfaceControlWidthScale + 0.5)
        }
        helpText: KoloHelpLibrary.tip(tipKey)
        font.pixelSize: operatorState.interfacePanelControlFontSize
        Layout.preferredHeight: operatorState.interfaceControlHeight
    }
    component ViewTab: HeaderButton {
        property int designWidth: 0
        tabStyle: true
        commandLabelMode: "text"
        Layout.preferredWidth: scaled(designWidth)
    }
    component PreviewTab: ViewTab {
        text: "Preview"
        commandText: text
        designWidth: 104
        tipKey: "previewTab"
        selected: !operatorState.equalizerVisible && !operatorState.remoteRequestsVisible
        onClicked: operatorState.showLyrics()
    }
    component EqTab: ViewTab {
        text: "EQ"
        commandText: text
        designWidth: 78
        tipKey: "eqTab"
        selected: operatorState.equalizerVisible && !operatorState.remoteRequestsVisible
        onClicked: operatorState.showEqualizer()
    }
    component RemoteTab: ViewTab {
        text: "Remote"
        commandText: text
        designWidth: 90
        tipKey: "remoteTab"
        selected: operatorState.remoteRequestsVisible
        onClicked: operatorState.showRemoteRequests()
    }
    component WideIconButton: HeaderButton {
        borderless: true
        Layout.preferredWidth: effectiveCommandLabelMode === "icon" ? scaled(34) : Math.max(110, 8 * font.pixelSize)
    }

    Timer {
        id: startupEqualizerTimer

        interval: 300
        repeat: true
        running: operatorState.startupOpenWindowEnabled("equalizer")
        onTriggered: {
            if (operatorState.startupProfileSelectionRequired)
                return
            stop()
            playbackPanel.showEqualizerWindow()
        }
    }

    LunaPanel {
        anchors.fill: parent
    }

    ThemeMaterial {
        anchors.fill: parent
        materialLayer: "base"
        headerHeight: 0
        drawTrim: false
        cacheLayer: true
    }

    OperatorDialogWindow {
        id: popout

        objectName: "playbackPopout"
        height: 560
        minimumHeight: 420
        title: "Kolo " + playbackPanel.activePanelTitle
        color: operatorState.canvasColor
        onDismissRequested: playbackPanel.hideSeparateWindow()

        ColumnLayout {
            id: popoutContent

            objectName: "playbackPopoutContent"
            anchors.fill: parent
            anchors.margins: popout.dialogMargin
            spacing: 8
            focus: true

            Keys.priority: Keys.BeforeItem
            Keys.onPressed: function(event) {
                if (playbackPanel.isCloseKey(event.key, event.modifiers)) {
                    playbackPanel.hideSeparateWindow()
                    event.accepted = true
                }
            }

            DialogHeader {
                title: playbackPanel.activePanelTitle
                Layout.fillWidth: true
                onCloseRequested: playbackPanel.hideSeparateWindow()

                WideIconButton {
                    id: fullScreenButton

                    objectName: "playbackPopoutFullScreenButton"
                    readonly property bool fullScreen: popout.visibility === Window.FullScreen
                    text: ""
                    tipKey: fullScreen ? "fullScreenExit" : "fullScreenEnter"
                    // The header's action area is a plain row: size it here.
                    implicitWidth: Layout.preferredWidth
                    implicitHeight: operatorState.interfaceControlHeight
                    onClicked: {
                        if (fullScreen)
                            popout.showNormal()
                        else
                            popout.showFullScreen()
                    }

                    FullscreenChevron {
                        anchors.centerIn: parent
                        width: fullScreenButton.scaled(18)
                        height: width
                        exitFullscreen: fullScreenButton.fullScreen
                        color: operatorState.surfaceTextColor(fullScreenButton.faceColor)
                    }
                }
            }

            RowLayout {
                spacing: layout.grid
                Layout.fillWidth: true
                Layout.preferredHeight: playbackPanel.headerControlHeight
                Layout.maximumHeight: playbackPanel.headerControlHeight

                PreviewTab { objectName: "previewPopoutPreviewTab" }
                EqTab { objectName: "previewPopoutEqTab" }
                RemoteTab { objectName: "previewPopoutRemoteTab" }
                Item { Layout.fillWidth: true }
            }

            PlaybackFocalSurface {
                objectName: "popoutFocalSurface"
                playbackPlayer: playbackPanel.playbackPlayer
                expanded: true
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }

    ColumnLayout {
        id: mainPanelContent

        anchors.fill: parent
        anchors.margins: 2 * layout.grid
        spacing: layout.grid

        GridLayout {
            id: mainHeaderControls

            objectName: "playbackHeader"
            columns: playbackPanel.width < 900 ? 4 : 8
            columnSpacing: layout.grid
            rowSpacing: layout.grid
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(playbackPanel.headerControlHeight, implicitHeight)
            Layout.maximumHeight: Layout.preferredHeight

            HeaderButton {
                objectName: "playbackCollapseButton"
                borderless: true
                commandText: playbackPanel.revealed ? "Collapse" : "Reveal"
                commandIcon: playbackPanel.revealed ? "v" : ">"
                commandLabelMode: "icon"
                tipKey: playbackPanel.revealed ? "panelCollapse" : "panelReveal"
                Layout.preferredWidth: effectiveCommandLabelMode === "icon" ? scaled(34) : Math.max(90, 6 * font.pixelSize)
                Layout.alignment: Qt.AlignBottom
                onClicked: operatorState.karaokePanelCollapsed = playbackPanel.revealed
            }
            PreviewTab { objectName: "playbackPreviewTab"; Layout.alignment: Qt.AlignBottom }
            EqTab { objectName: "playbackEqTab"; Layout.alignment: Qt.AlignBottom }
            RemoteTab { objectName: "playbackRemoteTab"; Layout.alignment: Qt.AlignBottom }
            HeaderButton {
                objectName: "playbackLiveButton"
                readonly property bool live: operatorState.remoteQueueEnabled
                borderless: true
                prominent: false
                text: "Live"
                commandText: text
                commandIcon: live ? "\u25CF" : ""
                commandLabelMode: live ? "both" : "text"
                customTextColor: live ? "#63d471" : "transparent"
                font.bold: live
                tipKey: live ? "liveToggleOn" : "liveToggleOff"
                Layout.preferredWidth: scaled(88)
                Layout.alignment: Qt.AlignBottom
                onClicked: {
                    if (live)
                        operatorState.stopRemoteQueue()
                    else
                        operatorState.startRemoteQueue()
                }
            }
            WideIconButton {
                objectName: "playbackAudienceButton"
                commandText: "Audience"
                commandIcon: "A"
                commandLabelMode: "icon"
                selected: operatorState.audienceVisible
                tipKey: operatorState.audienceVisible ? "audienceToggleOn" : "audienceToggleOff"
                Layout.alignment: Qt.AlignBottom
                onClicked: operatorState.toggleAudience()
            }
            WideIconButton {
                objectName: "playbackOpenWindowButton"
                commandText: "Open Window"
                commandIcon: "\u231C\u231F"
                commandLabelMode: "icon"
                tipKey: "previewPopout"
                Layout.alignment: Qt.AlignBottom
                onClicked: {
                    popout.show()
                    popout.raise()
                    popout.requestActivate()
                }
            }
        }

        PlaybackFocalSurface {
            objectName: "panelFocalSurface"
            playbackPlayer: playbackPanel.playbackPlayer
            visible: playbackPanel.revealed
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
