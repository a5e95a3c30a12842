// The venue's window: the performance, and between songs whatever the
// operator puts on the stage. It is only ever shown, hidden and moved from
// the operator state's audience members; closing it just hides it.
import QtQuick
import QtQuick.Window
import KoloQtQuick

Window {
    id: audienceWindow

    property var playbackPlayer: undefined
    readonly property bool performanceActive: operatorState.audiencePerformanceActive === true
    readonly property bool currentPathLooksVideo: KoloFormatters.mediaPathLooksVideo(operatorState.currentPath || "")
    // CD+G graphics always win over a video track of the same song.
    readonly property bool mp4VideoActive: visible && performanceActive
        && (operatorState.currentPath || "") !== "" && (operatorState.currentCdgPath || "") === ""
        && playbackPlayer !== undefined && playbackPlayer !== null
        && (currentPathLooksVideo || (playbackPlayer.videoTracks || []).length > 0)
    // Kept by hand: a binding on visibility misses the change to fullscreen.
    property bool isFullScreen: false
    readonly property bool remoteAvailable: operatorState.remoteQueueEnabled === true
    readonly property bool scheduledAdActive: operatorState.activeScheduledAudienceAd === true && !performanceActive
    readonly property string scheduledAdPlacement: operatorState.activeScheduledAudienceAdPlacement || ""
    readonly property bool scheduledAdFullscreen: scheduledAdActive && scheduledAdPlacement === "fullscreen"
    readonly property bool scheduledAdOverlay: scheduledAdActive && scheduledAdPlacement === "overlay"
    readonly property bool scheduledAdMarquee: scheduledAdActive && scheduledAdPlacement === "marquee"
    readonly property bool scheduledAdHasMedia: (operatorState.activeScheduledAudienceAdMediaPath || "") !== ""
    readonly property bool scheduledAdVideo: (scheduledAdFullscreen || scheduledAdOverlay) && scheduledAdHasMedia
        && operatorState.activeScheduledAudienceAdMediaType === "video"
    readonly property bool scheduledAdImage: (scheduledAdFullscreen || scheduledAdOverlay) && scheduledAdHasMedia
        && operatorState.activeScheduledAudienceAdMediaType === "image"
    readonly property bool scheduledAdText: (scheduledAdFullscreen || scheduledAdOverlay)
        && (operatorState.activeScheduledAudienceAdText || "") !== ""
    readonly property string effectiveMarqueeText: scheduledAdMarquee
        && (operatorState.activeScheduledAudienceAdText || "") !== ""
        ? operatorState.activeScheduledAudienceAdText : (operatorState.audienceMarqueeText || "")
    readonly property var adTracking: operatorState.adTracking || null
    readonly property string adToken: adTracking ? (adTracking.currentToken || "") : ""

    title: "Kolo Audience"
    width: layout.audienceWindowedFallbackWidth
    height: layout.audienceWindowedFallbackHeight
    minimumWidth: layout.audienceWindowMinWidth
    minimumHeight: layout.audienceWindowMinHeight
    visible: operatorState.audienceVisible === true
    color: operatorState.audienceBackgroundColor || "black"

    // Some window systems ignore x and y: the chosen screen is named as well.
    function moveToScreen(offset) {
        const screens = Qt.application.screens
        const index = operatorState.audienceScreenIndex
        if (index >= 0 && index < screens.length)
            screen = screens[index]
        x = (operatorState.audienceScreenX || 0) + offset
        y = (operatorState.audienceScreenY || 0) + offset
    }

    // The visible binding may show the window before the change handler
    // runs, so a window not yet placed since it was shown counts as hidden.
    property bool placedSinceShown: false

    function applyWindowState() {
        if (operatorState.audienceVisible === true && (visibility === Window.Hidden || !placedSinceShown)) {
            moveToScreen(40)
            show()
            placedSinceShown = true
        }
        if (operatorState.audienceFullscreen === true && visibility !== Window.FullScreen) {
            // Moved first: fullscreen lands on the screen the window is on.
            moveToScreen(0)
            showFullScreen()
        }
        if (operatorState.audienceFullscreen !== true && visibility === Window.FullScreen) {
            showNormal()
            moveToScreen(40)
        }
        isFullScreen = visibility === Window.FullScreen
    }

    // Tells the tracker whether the current card is really on screen.
    function reportAdDelivery() {
        if (!adTracking)
            return
        const shown = visible && visibility !== Window.Minimized && scheduledAdActive
        const state = scheduledAdMarquee ? { ready: operatorState.audienceMarqueeEnabled === true, error: "" }
                                         : scheduledAdLayers.deliveryState()
        adTracking.reportRenderer(adTracking.currentToken, shown && state.ready, state.error)
    }

    onVisibilityChanged: isFullScreen = visibility === Window.FullScreen
    onClosing: function(close) {
        close.accepted = false
        operatorState.hideAudience()
    }
    onVisibleChanged: {
        if (!visible)
            placedSinceShown = false
        Qt.callLater(reportAdDelivery)
        if (visible)
            Qt.callLater(audienceRoot.forceActiveFocus)
    }

    Timer {
        interval: 250
        repeat: true
        running: audienceWindow.adToken !== ""
        onTriggered: audienceWindow.reportAdDelivery()
    }

    Connections {
        target: operatorState
        function onChanged() { audienceWindow.applyWindowState() }
    }

    Rectangle {
        id: audienceRoot

        objectName: "audienceRoot"
        anchors.fill: parent
        color: audienceWindow.color
        focus: true
        Keys.priority: Keys.BeforeItem
        Keys.onPressed: function(event) {
            const action = AudienceShortcuts.shortcutAction(event.key, event.modifiers, Qt.platform.os)
            if (action === "hide")
                operatorState.hideAudience()
            else if (action === "fullscreen")
                operatorState.toggleAudienceFullscreen()
            event.accepted = action !== ""
        }

        Image {
            objectName: "audienceBackgroundImage"
            anchors.fill: parent
            z: 0
            source: operatorState.audienceBackgroundImageUrl || ""
            visible: (operatorState.audienceBackgroundImagePath || "") !== ""
            fillMode: Image.PreserveAspectCrop
            opacity: 0.82
            asynchronous: true
            sourceSize.width: Math.min(4096, Math.max(1, width))
            sourceSize.height: Math.min(4096, Math.max(1, height))
        }

        Rectangle {
            anchors.fill: parent
            z: 0
            color: "#29000000"
        }

        Item {
            id: contentArea

            objectName: "audienceContentArea"
            anchors.fill: parent
            anchors.topMargin: operatorState.audienceMarqueeAtTop === true ? marqueeStrip.height : 0
            anchors.bottomMargin: operatorState.audienceMarqueeAtTop === true ? 0 : marqueeStrip.height
            z: 2
            focus: true

            property int activeMessageDragIndex: -1
            property int selectedMessageIndex: -1

            function pickMessage(index) {
                activeMessageDragIndex = index
                audienceOverlay.selected = false
                audienceQr.selected = false
                clearCustomSelection()
                selectedMessageIndex = index
                forceActiveFocus()
            }

            // Steps start from the stored place, not the displayed one.
            function nudgeSelectedMessage(dx, dy) {
                const card = selectedMessageIndex >= 0 ? messageRepeater.itemAt(selectedMessageIndex) : null
                if (!card || !card.visible)
                    return
                const x = Math.max(0, Math.min(card.storedX + dx, Math.max(0, width - card.width)))
                const y = Math.max(0, Math.min(card.storedY + dy, Math.max(0, height - card.height)))
                operatorState.setAudienceTextFieldPosition(selectedMessageIndex, x, y, true)
            }

            Keys.priority: Keys.BeforeItem
            Keys.onPressed: function(event) {
                if (selectedMessageIndex < 0)
                    return
                if (event.key === Qt.Key_Escape && (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier) {
                    selectedMessageIndex = -1
                    event.accepted = true
                    return
                }
                const delta = AudienceMessageRules.keypadNudge(event.key, event.modifiers)
                if (!delta)
                    return
                nudgeSelectedMessage(delta.x, delta.y)
                event.accepted = true
            }

            // One thing on the stage is selected at a time.
            function clearCustomSelection(exceptIndex) {
                for (let i = 0; i < customOverlayRepeater.count; ++i) {
                    const layer = customOverlayRepeater.itemAt(i)
                    if (layer && i !== exceptIndex)
                        layer.selected = false
                }
            }

            AudiencePerformanceLayers {
                anchors.fill: parent
                window: audienceWindow
            }

            // Branding shows between songs and gives way to a scheduled card.
            AudienceImageOverlay {
                id: audienceOverlay

                z: 8
                settings: operatorState.audienceImageOverlay || ({})
                visible: settings.enabled === true && (settings.path || "") !== ""
                         && !audienceWindow.performanceActive && !audienceWindow.scheduledAdActive
                onSelectedByPointer: {
                    audienceQr.selected = false
                    contentArea.clearCustomSelection()
                    contentArea.selectedMessageIndex = -1
                }
            }

            AudienceAlignmentGuides {
                anchors.fill: parent
                z: 9
                visible: contentArea.activeMessageDragIndex >= 0
            }

            Repeater {
                id: messageRepeater

                model: operatorState.audienceTextFields || []
                delegate: AudienceMessageCard {
                    stage: contentArea
                    visible: modelData.trim() !== ""
                             && !audienceWindow.performanceActive && !audienceWindow.scheduledAdActive
                }
            }

            Repeater {
                id: customOverlayRepeater

                model: (operatorState.audienceOverlayFields || []).length
                delegate: AudienceCustomOverlay {
                    required property int index

                    z: 20 + index
                    settings: (operatorState.audienceOverlayFields || [])[index] || ({})
                    visible: settings.enabled === true
                             && !audienceWindow.performanceActive && !audienceWindow.scheduledAdActive
                    onSelectedByPointer: {
                        contentArea.clearCustomSelection(index)
                        contentArea.selectedMessageIndex = -1
                        audienceOverlay.selected = false
                        audienceQr.selected = false
                    }
                }
            }

            ScheduledAdLayers {
                id: scheduledAdLayers

                anchors.fill: parent
                z: 40
                window: audienceWindow
            }

            AudienceQrOverlay {
                id: audienceQr

                anchors.fill: parent
                z: 60
                access: typeof remoteAccess !== "undefined" ? remoteAccess : null
                performanceActive: audienceWindow.performanceActive
                available: audienceWindow.remoteAvailable
                onSelectedByPointer: {
                    audienceOverlay.selected = false
                    contentArea.clearCustomSelection()
                    contentArea.selectedMessageIndex = -1
                }
            }
        }

        AudienceProgressBar {
            id: playbackProgress

            z: 5
            window: audienceWindow
        }

        AudienceMarquee {
            id: marqueeStrip

            z: 4
            window: audienceWindow
        }

        MouseArea {
            id: dragArea

            property point dragAnchor: Qt.point(0, 0)

            objectName: "audienceDragArea"
            anchors.fill: parent
            z: 1
            acceptedButtons: Qt.LeftButton
            hoverEnabled: true
            cursorShape: audienceWindow.isFullScreen ? Qt.ArrowCursor : Qt.SizeAllCursor
            onPressed: function(mouse) { dragAnchor = Qt.point(mouse.x, mouse.y) }
            onPositionChanged: function(mouse) {
                if (!pressed || audienceWindow.isFullScreen)
                    return
                audienceWindow.x += mouse.x - dragAnchor.x
                audienceWindow.y += mouse.y - dragAnchor.y
            }
            onDoubleClicked: operatorState.toggleAudienceFullscreen()
        }
    }
}
