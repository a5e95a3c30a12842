// The workbench window: file rail, the Audio, Meta and Files workspaces, the
// command set with its gates, the file dialogs and the flows that protect
// unsaved bundle, audio and metadata edits before a switch or a close.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts

ApplicationWindow {
    id: root

    required property QtObject vaultAccess
    required property QtObject renamer
    required property QtObject batch
    required property QtObject document
    required property QtObject audioEditor
    required property QtObject bundle
    required property var shortcutLabels
    property bool smokeMode: false
    property string fixedFont: "Monospace"

    readonly property QtObject activeEditor: bundle.loaded ? bundle : audioEditor
    property var bundlePending: null
    property url requestedBundle
    property bool allowClose: false
    property bool inspectorVisible: true
    property bool restoreMaximized: true
    property int workspaceIndex: 0
    property url manualSaveSuggestion
    property bool timelinePanHeld: false
    // A close that waits for a running bundle job to stop.
    property bool closeAfterBundleJob: false

    readonly property bool wide: width >= 1000
    readonly property bool spectrumShown: visible && visibility !== Window.Minimized
                                          && width - ((document.files || []).length > 1 ? 220 : 0) >= 932
    readonly property bool bundleLoaded: bundle.loaded
    readonly property var bundlePanelItem: bundleLoader.item
    readonly property bool baseCommandsAllowed: !filesPanel.modalOpen && !batchEditor.visible && !batchEditor.confirming
        && !document.busy && !bundle.busy && !(bundlePanelItem ? bundlePanelItem.modalOpen : false)
        && !metadataPanel.modalOpen && !audioPanel.modalOpen
        && !bundleUnsavedDialog.visible && !bundleErrorDialog.visible && !bundleOpenDialog.visible
        && !bundleSaveDialog.visible && !settingsPanel.visible && !unsavedDialog.visible && !audioUnsavedDialog.visible
        && !writeConfirm.visible && !openDialog.visible && !saveDialog.visible && !exportDialog.visible
        && !aboutDialog.visible
    readonly property bool navigationAllowed: baseCommandsAllowed && !audioPanel.contextOpen
        && !(bundlePanelItem ? bundlePanelItem.contextOpen : false)
    readonly property var textTarget: {
        const item = activeFocusItem
        return item && typeof item.selectAll === "function" && item.text !== undefined ? item : null
    }
    readonly property bool audioCommandsAllowed: baseCommandsAllowed && workspaceIndex === 0 && activeEditor.ready === true
    readonly property bool audioTabKeys: workspaceIndex === 0 && textTarget === null
    readonly property var audioActions: ({ "labels": shortcutLabels, "trim": trimAction, "cut": cutAction,
                                           "copy": copyAction, "paste": pasteAction, "remove": deleteAction,
                                           "undo": undoAction, "redo": redoAction, "selectAll": selectAllAction,
                                           "deselect": deselectAction, "previewSelection": previewSelectionAction,
                                           "exportAudio": exportAudioAction })
    readonly property string audioFilter: "Audio files (*.mp3 *.flac *.m4a *.m4b *.mp4 *.aac *.wav *.wave *.aif *.aiff *.aifc *.ogg *.oga *.opus *.spx *.ape *.mpc *.mp+ *.wv *.wma *.asf *.caf *.dsf *.dff *.mp2 *.ac3 *.eac3 *.ec3 *.tta *.tak)"

    function namesBundle(url) {
        let text = String(url)
        if (text.endsWith("/"))
            text = text.slice(0, -1)
        return text.toLowerCase().endsWith(".kolo")
    }

    function requestPaths(urls, append) {
        const list = Array.from(urls || [])
        const bundles = list.filter(url => namesBundle(url))
        if (list.length === 1 && bundles.length === 1) {
            requestBundle(list[0])
            return
        }
        if (bundles.length > 0) {
            bundle.report("Open one Kolo bundle at a time.")
            return
        }
        leaveBundle(() => document.requestFiles(list, append === true))
    }

    function leaveBundle(next) {
        if (bundle.busy)
            return
        if (bundle.loaded && bundle.edited) {
            bundlePending = next
            bundleUnsavedDialog.open()
            return
        }
        bundle.close()
        next()
    }

    function requestBundle(url) {
        leaveBundle(() => {
            requestedBundle = url
            document.requestExternalNavigation()
        })
    }

    function continueAfterBundle() {
        const next = bundlePending
        bundlePending = null
        bundle.close()
        if (next)
            next()
    }

    function saveBundle() {
        if (!smokeMode)
            bundleSaveDialog.open()
    }

    function adjustFont(delta) {
        document.setSetting("fontAdjustment", Math.max(-4, Math.min(12, Theme.fontAdjustment + delta)))
    }

    function showManualSave() {
        manualSaveSuggestion = document.suggestedCopyUrl()
        if (!smokeMode) {
            saveDialog.selectedFile = manualSaveSuggestion
            saveDialog.open()
        }
    }

    function showPreferredSave() {
        if (bundle.loaded)
            saveBundle()
        else if (document.filenamePreview)
            document.requestSaveFilenameAs()
        else
            showManualSave()
    }

    function toggleFullScreen() {
        if (visibility === Window.FullScreen) {
            visibility = restoreMaximized ? Window.Maximized : Window.Windowed
        } else {
            restoreMaximized = visibility === Window.Maximized
            visibility = Window.FullScreen
        }
    }

    function updateVisualizer() {
        if (document)
            document.setVisualizerVisible(spectrumShown)
    }

    function scrollMetadataTo(field) {
        const flick = metaScroll.contentItem
        const top = field.mapToItem(metaColumn, 0, 0).y
        const bottom = top + field.height
        let y = flick.contentY
        if (top < y)
            y = top
        else if (bottom > y + flick.height)
            y = bottom - flick.height
        flick.contentY = Math.max(0, Math.min(y, flick.contentHeight - flick.height))
    }

    width: Math.min(1120, Screen.desktopAvailableWidth - 40)
    height: Math.min(860, Screen.desktopAvailableHeight - 80)
    minimumWidth: 800
    minimumHeight: 640
    visible: true
    color: Theme.window
    font.pixelSize: Theme.fontSize(13)
    palette.window: Theme.card
    palette.windowText: Theme.text
    palette.text: Theme.text
    palette.base: Theme.entry
    palette.button: Theme.card
    palette.buttonText: Theme.text
    palette.highlight: Theme.accent
    palette.highlightedText: Theme.accentText
    title: "Kolo Sonmill" + (bundle.loaded ? " — " + bundle.fileName + (bundle.edited ? " •" : "")
                             : (document.loaded ? " — " + document.fileName : "") + (document.dirty ? " •" : ""))

    Binding { target: Theme; property: "highContrast"; value: root.document.settings.increasedContrast === true }
    Binding { target: Theme; property: "reducedMotion"; value: root.document.settings.reducedMotion === true }
    Binding {
        target: Theme
        property: "fontAdjustment"
        value: root.document.settings.fontAdjustment === undefined ? 4 : root.document.settings.fontAdjustment
    }

    onSpectrumShownChanged: updateVisualizer()
    Component.onCompleted: updateVisualizer()

    onClosing: close => {
        if (allowClose)
            return
        close.accepted = false
        if (bundle.busy) {
            // A long bundle job must not make the window unclosable.
            closeAfterBundleJob = true
            bundle.cancel()
            return
        }
        leaveBundle(() => document.requestClose())
    }

    Connections {
        target: root.document
        function onFilesChanged() { root.updateVisualizer() }
        function onUnsavedChanges() {
            if (root.audioEditor.edited)
                audioUnsavedDialog.open()
            else
                unsavedDialog.open()
        }
        function onSaveCopyRequested() { root.showPreferredSave() }
        function onSaveFilenameAsRequested(url) {
            if (!root.smokeMode) {
                saveDialog.selectedFile = url
                saveDialog.open()
            }
        }
        function onWriteConfirmationRequested(review) {
            writeConfirm.review = review
            writeConfirm.open()
        }
        function onExternalNavigationApproved() {
            root.document.stopPlayback()
            root.workspaceIndex = 0
            root.bundle.open(root.requestedBundle)
        }
        function onCloseApproved() {
            root.allowClose = true
            Qt.callLater(root.close)
        }
    }

    Connections {
        target: root.bundle
        function onOpened() { root.workspaceIndex = 0 }
        function onOperationFinished(kind, ok) {
            if (kind === "open" && !ok)
                bundleErrorDialog.open()
            if (kind === "save" && ok && root.bundlePending)
                root.continueAfterBundle()
            if (root.closeAfterBundleJob) {
                root.closeAfterBundleJob = false
                Qt.callLater(root.close)
            }
        }
    }

    // Commands: one action each, shared by menus, buttons and panels.
    Action {
        id: bundleOpenAction
        text: "Open Kolo Bundle…"
        shortcut: "Ctrl+Alt+O"
        enabled: root.navigationAllowed
        onTriggered: bundleOpenDialog.open()
    }
    Action {
        id: openAction
        text: "Open Audio…"
        shortcut: StandardKey.Open
        enabled: root.navigationAllowed
        onTriggered: openDialog.open()
    }
    Action {
        id: saveAction
        text: "Save Copy…"
        shortcut: StandardKey.Save
        enabled: root.navigationAllowed && (root.bundleLoaded || root.document.metadataSaveAllowed === true)
        onTriggered: root.showPreferredSave()
    }
    Action {
        id: manualAction
        objectName: "manualSaveAction"
        text: "Save Copy with Different Name…"
        enabled: !root.bundleLoaded && root.document.metadataSaveAllowed === true && root.navigationAllowed
        onTriggered: root.showManualSave()
    }
    Action {
        id: writeAction
        text: "Write Metadata"
        enabled: !root.bundleLoaded && root.document.loaded && root.document.dirty
                 && root.document.metadataSaveAllowed === true && root.navigationAllowed
        onTriggered: root.document.requestWriteMetadata()
    }
    Action {
        id: previousFileAction
        objectName: "previousFileAction"
        text: "Previous File"
        shortcut: "F1"
        enabled: !root.bundleLoaded && root.navigationAllowed && root.document.currentFileIndex > 0
        onTriggered: root.document.navigateFiles(-1)
    }
    Action {
        id: nextFileAction
        objectName: "nextFileAction"
        text: "Next File"
        shortcut: "F2"
        enabled: !root.bundleLoaded && root.navigationAllowed && root.document.currentFileIndex >= 0
                 && root.document.currentFileIndex < (root.document.files || []).length - 1
        onTriggered: root.document.navigateFiles(1)
    }
    Action {
        id: batchAction
        objectName: "batchAction"
        text: "Batch Metadata…"
        shortcut: "Ctrl+Shift+M"
        enabled: !root.bundleLoaded && root.workspaceIndex === 1 && root.navigationAllowed
                 && (root.document.files || []).length > 1
        onTriggered: batchEditor.open()
    }
    Action {
        id: namesAction
        objectName: "namesAction"
        text: "Smart Filenames…"
        shortcut: "Ctrl+Shift+R"
        enabled: !root.bundleLoaded && root.navigationAllowed
        onTriggered: root.workspaceIndex = 2
    }
    Action {
        id: previewNamesAction
        text: "Preview Filename Changes"
        shortcut: root.workspaceIndex === 2 ? "Ctrl+R" : ""
        enabled: !root.bundleLoaded && root.workspaceIndex === 2 && root.navigationAllowed && root.document.loaded
        onTriggered: filesPanel.previewNames()
    }
    Action {
        id: settingsAction
        text: "Settings…"
        shortcut: "Ctrl+,"
        enabled: root.navigationAllowed
        onTriggered: settingsPanel.open()
    }
    Action {
        id: fullScreenAction
        objectName: "fullScreenAction"
        text: root.visibility === Window.FullScreen ? "Exit Full Screen" : "Enter Full Screen"
        shortcut: Qt.platform.os === "osx" ? "Meta+Ctrl+F" : "F11"
        enabled: root.navigationAllowed
        onTriggered: root.toggleFullScreen()
    }
    Action {
        id: inspectorAction
        text: "Show Inspector"
        checkable: true
        checked: root.inspectorVisible
        onTriggered: root.inspectorVisible = !root.inspectorVisible
    }
    Action {
        id: undoAction
        objectName: "undoAction"
        text: root.workspaceIndex === 2 && !root.textTarget ? "Undo Last Rename…" : "Undo"
        shortcut: StandardKey.Undo
        enabled: root.textTarget ? root.textTarget.canUndo === true
                 : root.workspaceIndex === 2 ? root.navigationAllowed && root.renamer.canUndo
                 : root.audioCommandsAllowed && root.activeEditor.canUndo === true
        onTriggered: {
            if (root.textTarget)
                root.textTarget.undo()
            else if (root.workspaceIndex === 2)
                root.renamer.reviewUndo()
            else
                root.activeEditor.undo()
        }
    }
    Action {
        id: redoAction
        text: "Redo"
        shortcut: Qt.platform.os === "osx" ? "Ctrl+Shift+Z" : StandardKey.Redo
        enabled: root.textTarget ? root.textTarget.canRedo === true
                 : root.audioCommandsAllowed && root.activeEditor.canRedo === true
        onTriggered: root.textTarget ? root.textTarget.redo() : root.activeEditor.redo()
    }
    Action {
        id: cutAction
        objectName: "audioCutAction"
        text: "Cut"
        shortcut: StandardKey.Cut
        enabled: root.textTarget ? !root.textTarget.readOnly && root.textTarget.selectedText !== ""
                 : root.audioCommandsAllowed && root.activeEditor.canCopy === true
        onTriggered: root.textTarget ? root.textTarget.cut() : root.activeEditor.cut()
    }
    Action {
        id: copyAction
        objectName: "audioCopyAction"
        text: "Copy"
        shortcut: StandardKey.Copy
        enabled: root.textTarget ? root.textTarget.selectedText !== ""
                 : root.audioCommandsAllowed && root.activeEditor.canCopy === true
        onTriggered: root.textTarget ? root.textTarget.copy() : root.activeEditor.copySelection()
    }
    Action {
        id: pasteAction
        objectName: "audioPasteAction"
        text: "Paste"
        shortcut: StandardKey.Paste
        enabled: root.textTarget ? !root.textTarget.readOnly
                 : root.audioCommandsAllowed && root.activeEditor.canPaste === true
        onTriggered: root.textTarget ? root.textTarget.paste() : root.activeEditor.paste()
    }
    Action {
        id: selectAllAction
        objectName: "selectAllAction"
        readonly property bool railFocused: (root.workspaceIndex === 1 || root.workspaceIndex === 2)
                                            && root.activeFocusItem !== null && root.activeFocusItem.objectName === "fileList"
        text: "Select All"
        shortcut: StandardKey.SelectAll
        enabled: root.textTarget !== null || railFocused || root.audioCommandsAllowed
        onTriggered: {
            if (root.textTarget)
                root.textTarget.selectAll()
            else if (railFocused)
                root.batch.selectAll()
            else
                root.activeEditor.select(0, root.activeEditor.outputDuration)
        }
    }
    Action {
        id: trimAction
        objectName: "audioTrimAction"
        text: "Trim to Selection"
        shortcut: root.audioTabKeys ? "Ctrl+T" : ""
        enabled: root.audioCommandsAllowed && root.activeEditor.canCopy === true
        onTriggered: root.activeEditor.trim()
    }
    Action {
        id: deleteAction
        text: "Delete Selection"
        enabled: root.audioCommandsAllowed && root.activeEditor.canCopy === true
        onTriggered: root.activeEditor.removeSelection()
    }
    Action {
        id: deselectAction
        text: "Deselect"
        shortcut: root.audioTabKeys ? "Ctrl+Shift+A" : ""
        enabled: root.audioCommandsAllowed && root.activeEditor.canCopy === true
        onTriggered: root.activeEditor.select(root.activeEditor.timelinePosition, root.activeEditor.timelinePosition)
    }
    Action {
        id: previewSelectionAction
        objectName: "previewSelectionAction"
        text: "Preview Selection"
        enabled: root.audioCommandsAllowed && root.activeEditor.canCopy === true
        onTriggered: root.activeEditor.previewSelection()
    }
    Action {
        id: exportAudioAction
        objectName: "exportAudioAction"
        text: "Export Audio…"
        shortcut: root.audioTabKeys ? "Ctrl+Shift+E" : ""
        enabled: root.audioCommandsAllowed
        onTriggered: exportDialog.open()
    }
    Action {
        id: saveBundleAction
        text: "Save Bundle Copy…"
        enabled: root.bundleLoaded && root.navigationAllowed
        onTriggered: root.saveBundle()
    }
    Action {
        id: quitAction
        text: "Quit"
        shortcut: StandardKey.Quit
        onTriggered: root.close()
    }
    Action {
        id: vaultAction
        text: "Encrypted Sessions…"
        enabled: root.navigationAllowed
        onTriggered: root.vaultAccess.openWindow()
    }
    Action {
        id: fromFilenameAction
        text: "From Filename"
        enabled: !root.bundleLoaded && root.workspaceIndex === 1 && root.navigationAllowed && root.document.loaded
                 && !root.document.metadataFrozen
        onTriggered: root.document.useFilename()
    }
    Action {
        id: cleanSpacingAction
        text: "Clean Spacing"
        enabled: fromFilenameAction.enabled
        onTriggered: root.document.cleanSpacing()
    }
    Action {
        id: aboutAction
        onTriggered: aboutDialog.open()
    }

    Shortcut {
        sequence: "Escape"
        enabled: root.visibility === Window.FullScreen && root.navigationAllowed
        onActivated: root.toggleFullScreen()
    }
    Shortcut {
        sequences: [StandardKey.Close]
        onActivated: root.close()
    }
    Shortcut {
        sequences: [StandardKey.ZoomIn]
        context: Qt.ApplicationShortcut
        onActivated: root.adjustFont(2)
    }
    Shortcut {
        sequences: [StandardKey.ZoomOut]
        context: Qt.ApplicationShortcut
        onActivated: root.adjustFont(-2)
    }

    menuBar: MenuBar {
        Menu {
            title: "&File"
            MenuItem { action: openAction }
            MenuItem { action: bundleOpenAction }
            MenuItem { action: saveBundleAction }
            MenuItem { action: saveAction }
            MenuItem { action: manualAction }
            MenuItem { action: writeAction }
            MenuSeparator {}
            MenuItem { action: quitAction }
        }
        Menu {
            title: "&Edit"
            MenuItem { action: undoAction }
            MenuItem { action: redoAction }
            MenuSeparator {}
            MenuItem { action: cutAction }
            MenuItem { action: copyAction }
            MenuItem { action: pasteAction }
            MenuItem { action: selectAllAction }
            MenuSeparator {}
            MenuItem { action: trimAction }
            MenuItem { action: deleteAction }
            MenuItem { action: deselectAction }
        }
        Menu {
            title: "&Audio"
            MenuItem { action: previewSelectionAction }
            MenuItem { action: exportAudioAction }
        }
        Menu {
            title: "&View"
            MenuItem { action: inspectorAction }
            MenuSeparator {}
            MenuItem { action: fullScreenAction }
        }
        Menu {
            title: "&Navigate"
            MenuItem { action: previousFileAction }
            MenuItem { action: nextFileAction }
        }
        Menu {
            title: "&Tools"
            MenuItem { action: vaultAction }
            MenuItem { action: namesAction }
            MenuItem { action: previewNamesAction }
            MenuItem { action: batchAction }
            MenuItem { action: settingsAction }
            MenuItem { action: fromFilenameAction }
            MenuItem { action: cleanSpacingAction }
        }
        Menu {
            title: "&Help"
            MenuItem { text: "About Kolo Sonmill"; onTriggered: aboutDialog.open() }
        }
    }

    Menu {
        id: overflowMenu
        MenuItem { action: settingsAction }
        MenuItem { action: fullScreenAction }
        MenuItem { text: "About Sonmill"; onTriggered: aboutDialog.open() }
    }

    component WorkspaceTab: TabButton {
        id: tab
        implicitHeight: Theme.controlHeight(36)
        contentItem: Text {
            textFormat: Text.PlainText
            text: tab.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Theme.fontSize(14)
            font.weight: tab.checked ? Font.DemiBold : Font.Normal
            color: tab.checked ? Theme.accent : Theme.secondary
        }
        background: Surface {
            radius: 8
            tone: tab.checked ? "raised" : "sunken"
            color: tab.checked ? Theme.selection : Theme.display
            active: tab.activeFocus
        }
    }

    RowLayout {
        z: Theme.contentLayer
        anchors.fill: parent
        anchors.margins: Theme.padding
        spacing: Theme.gap

        FileRail {
            Layout.fillHeight: true
            Layout.preferredWidth: 208
            document: root.document
            batch: root.batch
            active: true
            alwaysVisible: true
            selectionMode: root.workspaceIndex === 1 || root.workspaceIndex === 2
            selectionLabel: root.workspaceIndex === 2 ? "Files" : "Meta"
            navigationAllowed: root.navigationAllowed && !root.bundleLoaded
            onBatchRequested: {
                if (root.workspaceIndex === 2)
                    filesPanel.selectScope(1)
                else
                    batchEditor.open()
            }
        }

        ColumnLayout {
            objectName: "workspace"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumWidth: 0
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: 40
                spacing: root.wide ? 16 : 8
                Label {
                    text: "Sonmill"
                    font.pixelSize: Theme.fontSize(root.wide ? 24 : 18)
                    font.weight: Font.DemiBold
                    color: Theme.text
                }
                Rectangle {
                    objectName: "brandSeparator"
                    visible: root.wide
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 24
                    color: Theme.border
                }
                Label {
                    objectName: "brandLabel"
                    visible: root.wide
                    text: "Kolo"
                    font.pixelSize: Theme.fontSize(15)
                    color: Theme.secondary
                }
                TabBar {
                    id: workspaceTabs
                    objectName: "workspaceTabs"
                    Layout.preferredWidth: root.wide ? 330 : 240
                    spacing: 3
                    currentIndex: root.workspaceIndex
                    onCurrentIndexChanged: root.workspaceIndex = currentIndex
                    background: Surface { tone: "sunken"; radius: 9 }
                    WorkspaceTab { objectName: "audioTab"; text: "Audio" }
                    WorkspaceTab { objectName: "metaTab"; text: "Meta" }
                    WorkspaceTab { objectName: "filesTab"; text: "Files"; enabled: !root.bundleLoaded }
                }
                Item { Layout.fillWidth: true }
                ChromeButton {
                    visible: root.wide && root.bundleLoaded
                    action: bundleOpenAction
                }
                ChromeButton {
                    objectName: "openButton"
                    action: openAction
                    text: root.wide ? openAction.text : "Open…"
                    iconSource: "qrc:/icons/open.svg"
                }
                ChromeButton {
                    text: "•••"
                    description: "More options and Settings"
                    onClicked: overflowMenu.popup(this, 0, height)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.minimumHeight: 220
                Layout.maximumHeight: 256
                Layout.preferredHeight: 240
                visible: root.workspaceIndex === 0 && root.bundleLoaded
                spacing: Theme.gap
                SurfaceCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitHeight: 256
                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 12
                        Label {
                            Layout.fillWidth: true
                            text: root.bundle.fileName || ""
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.fontSize(21)
                            font.weight: Font.DemiBold
                            elide: Text.ElideMiddle
                            color: Theme.text
                        }
                        Label {
                            Layout.fillWidth: true
                            text: root.bundle.filePath || ""
                            textFormat: Text.PlainText
                            font.pixelSize: Theme.fontSize(12)
                            color: Theme.secondary
                            elide: Text.ElideMiddle
                            ToolTip.visible: bundlePathHover.hovered
                            ToolTip.text: text
                            HoverHandler { id: bundlePathHover }
                        }
                        Label {
                            textFormat: Text.PlainText
                            text: (root.bundle.tracks || []).length + " audio tracks · "
                                  + (root.bundle.previewReady ? "Mix preview" : "Original assets preserved")
                            font.pixelSize: Theme.fontSize(13)
                            color: Theme.secondary
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            ChromeButton {
                                objectName: "bundleTransportButton"
                                text: root.bundle.playing ? "Pause" : "Play"
                                iconSource: root.bundle.playing ? "qrc:/icons/pause.svg" : "qrc:/icons/play.svg"
                                enabled: !root.bundle.busy
                                onClicked: root.bundle.togglePlayback()
                            }
                            ChromeButton {
                                text: "Stop"
                                enabled: !root.bundle.busy
                                onClicked: root.bundle.stop()
                            }
                            Label {
                                textFormat: Text.PlainText
                                text: (Number(root.bundle.timelinePosition || 0) / 1000).toFixed(2) + " s"
                                color: Theme.accent
                                font.family: root.fixedFont
                            }
                            Slider {
                                Layout.fillWidth: true
                                from: 0
                                to: Math.max(1, root.bundle.outputDuration || 0)
                                value: root.bundle.timelinePosition || 0
                                enabled: !root.bundle.busy
                                Accessible.name: "Bundle playback position"
                                onMoved: root.bundle.scrubOutput(value)
                            }
                            Slider {
                                Layout.preferredWidth: 96
                                from: 0
                                to: 1
                                value: root.bundle.volume || 0
                                Accessible.name: "Mix preview volume"
                                onMoved: root.bundle.volume = value
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: "EQ and mix edits are reversible. Originals and dry capture remain intact."
                            font.pixelSize: Theme.fontSize(12)
                            color: Theme.secondary
                            wrapMode: Text.Wrap
                        }
                    }
                }
                CdgPreview {
                    objectName: "bundleCdgPreview"
                    session: root.bundle
                    Layout.preferredWidth: Math.min(340, 0.32 * root.width)
                    Layout.fillHeight: true
                }
            }

            Flickable {
                id: bundleScroll
                objectName: "bundleScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: root.workspaceIndex === 0 && root.bundleLoaded
                clip: true
                contentWidth: width
                contentHeight: Math.max(height, bundleLoader.item ? bundleLoader.item.implicitHeight : 0)
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                Loader {
                    id: bundleLoader
                    active: root.bundleLoaded
                    width: bundleScroll.width
                    height: bundleScroll.contentHeight
                    sourceComponent: BundlePanel {
                        objectName: "bundlePanel"
                        session: root.bundle
                        editActions: root.audioActions
                        onSaveRequested: root.saveBundle()
                        onExportRequested: exportDialog.open()
                    }
                }
            }

            SurfaceCard {
                Layout.fillWidth: true
                visible: root.workspaceIndex === 1 && root.bundleLoaded
                ColumnLayout {
                    anchors.fill: parent
                    Label {
                        text: "Bundle originals"
                        font.pixelSize: Theme.fontSize(24)
                        font.weight: Font.DemiBold
                        color: Theme.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Original metadata stays with each preserved source asset. Bundle mix, EQ and timeline edits are saved from Audio with Save Bundle Copy. Open an individual audio file to edit its tags."
                        color: Theme.secondary
                        wrapMode: Text.Wrap
                    }
                }
            }

            PlaybackPanel {
                Layout.fillWidth: true
                visible: root.workspaceIndex === 0 && !root.bundleLoaded
                document: root.document
                editor: root.audioEditor
                fixedFont: root.fixedFont
            }

            RowLayout {
                id: metaRow
                readonly property bool wide: width >= 1000
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: root.workspaceIndex === 1 && !root.bundleLoaded
                spacing: Theme.gap

                ScrollView {
                    id: metaScroll
                    objectName: "metaScroll"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: availableWidth
                    ColumnLayout {
                        id: metaColumn
                        width: metaScroll.availableWidth
                        height: Math.max(metaScroll.availableHeight, implicitHeight)
                        spacing: Theme.gap
                        FilenamePanel {
                            objectName: "filenamePanel"
                            Layout.fillWidth: true
                            document: root.document
                            onProviderHelpRequested: metadataPanel.openProviderHelp()
                        }
                        MetadataPanel {
                            id: metadataPanel
                            objectName: "metadataPanel"
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            document: root.document
                            onCurrentSectionChanged: metaScroll.contentItem.contentY = 0
                            onFieldFocusRequested: field => root.scrollMetadataTo(field)
                        }
                    }
                }

                ScrollView {
                    objectName: "inspectorRail"
                    Layout.preferredWidth: 310
                    Layout.minimumWidth: 280
                    Layout.maximumWidth: 350
                    Layout.fillHeight: true
                    visible: root.inspectorVisible && metaRow.wide
                    clip: true
                    InspectorPanel {
                        objectName: "inspectorPanel"
                        width: parent ? parent.width : 310
                        document: root.document
                    }
                }
            }

            Flickable {
                id: audioScroll
                objectName: "audioScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: root.workspaceIndex === 0 && !root.bundleLoaded
                clip: true
                contentWidth: width
                contentHeight: Math.max(height, audioPanel.implicitHeight)
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}
                AudioPanel {
                    id: audioPanel
                    objectName: "audioPanel"
                    width: audioScroll.width
                    height: audioScroll.contentHeight
                    editor: root.audioEditor
                    document: root.document
                    editActions: root.audioActions
                    autoPrepare: !root.smokeMode
                    onExportRequested: exportDialog.open()
                }
            }

            FilesPanel {
                id: filesPanel
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: root.workspaceIndex === 2 && !root.bundleLoaded
                document: root.document
                batch: root.batch
                renamer: root.renamer
            }

            StatusFooter {
                Layout.fillWidth: true
                visible: root.workspaceIndex === 1 && !root.bundleLoaded
                document: root.document
                saveAction: saveAction
            }
        }
    }

    DropArea {
        id: dropArea
        objectName: "fileDropArea"
        z: Theme.chromeLayer
        anchors.fill: parent
        enabled: root.navigationAllowed
        onEntered: drag => {
            if (drag.hasUrls)
                drag.acceptProposedAction()
        }
        onDropped: drop => {
            if (!drop.hasUrls)
                return
            root.requestPaths(drop.urls, true)
            drop.acceptProposedAction()
        }

        Rectangle {
            objectName: "dropHint"
            anchors.fill: parent
            anchors.margins: Theme.padding
            visible: dropArea.containsDrag && root.workspaceIndex === 2
            color: "#D91C2925"
            radius: Theme.radius
            border.width: 2
            border.color: Theme.accent
            Label {
                anchors.centerIn: parent
                width: Math.min(520, parent.width - 40)
                text: "Drop audio files to add them to Files"
                font.pixelSize: Theme.fontSize(20)
                font.weight: Font.DemiBold
                color: Theme.text
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    WriteConfirmation {
        id: writeConfirm
        document: root.document
    }

    BatchEditor {
        id: batchEditor
        batch: root.batch
        document: root.document
    }

    SettingsPanel {
        id: settingsPanel
        objectName: "settingsPanel"
        document: root.document
    }

    component ConfirmDialog: Dialog {
        id: confirm
        property string message
        default property alias buttons: buttonRow.data
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 20
        background: Surface { tone: "raised" }
        ColumnLayout {
            width: parent.width
            spacing: 16
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: confirm.message
                color: Theme.text
                wrapMode: Text.Wrap
            }
            RowLayout {
                id: buttonRow
                Layout.alignment: Qt.AlignRight
                spacing: 8
            }
        }
    }

    Dialog {
        id: bundleErrorDialog
        objectName: "bundleOpenError"
        title: "Unable to Open Bundle"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(520, root.width - 40)
        padding: 20
        background: Surface { tone: "raised" }
        standardButtons: Dialog.Ok
        Label {
            width: parent.width
            text: root.bundle.status || ""
            textFormat: Text.PlainText
            color: Theme.text
            wrapMode: Text.Wrap
        }
    }

    ConfirmDialog {
        id: bundleUnsavedDialog
        objectName: "bundleUnsavedDialog"
        title: "Keep your bundle edits?"
        width: Math.min(540, root.width - 40)
        message: "Save a new bundle copy to keep the mix, EQ and synchronized timeline edits before leaving."
        onRejected: root.bundlePending = null
        ChromeButton {
            text: "Cancel"
            onClicked: bundleUnsavedDialog.reject()
        }
        ChromeButton {
            objectName: "discardBundleButton"
            text: "Discard"
            onClicked: {
                bundleUnsavedDialog.close()
                root.continueAfterBundle()
            }
        }
        ChromeButton {
            text: "Save Bundle Copy…"
            primary: true
            onClicked: {
                bundleUnsavedDialog.close()
                root.saveBundle()
            }
        }
    }

    ConfirmDialog {
        id: audioUnsavedDialog
        objectName: "audioUnsavedDialog"
        title: "Keep your audio edits?"
        width: Math.min(540, root.width - 40)
        closePolicy: Popup.CloseOnEscape
        message: "Export the edited audio before leaving this file, discard the audio edits, or continue editing. Your original file is preserved."
        onRejected: root.document.cancelPending()
        ChromeButton {
            text: "Cancel"
            onClicked: audioUnsavedDialog.reject()
        }
        ChromeButton {
            objectName: "discardAudioButton"
            text: "Discard Audio Edits"
            onClicked: {
                audioUnsavedDialog.close()
                root.audioEditor.discardEdits()
                root.document.continuePending()
            }
        }
        ChromeButton {
            text: "Export Audio…"
            primary: true
            onClicked: {
                audioUnsavedDialog.close()
                exportDialog.open()
            }
        }
    }

    ConfirmDialog {
        id: unsavedDialog
        objectName: "unsavedDialog"
        title: "Keep your metadata changes?"
        width: Math.min(580, root.width - 40)
        closePolicy: Popup.CloseOnEscape
        message: "Write to the current file, save a copy, discard the edits, or continue editing."
        onRejected: root.document.cancelPending()
        ChromeButton {
            text: "Cancel"
            onClicked: {
                unsavedDialog.close()
                root.document.resolvePending("cancel")
            }
        }
        ChromeButton {
            objectName: "discardChangesButton"
            text: "Discard"
            onClicked: {
                unsavedDialog.close()
                root.document.resolvePending("discard")
            }
        }
        ChromeButton {
            text: "Write Metadata"
            onClicked: {
                unsavedDialog.close()
                root.document.requestWriteMetadata()
            }
        }
        ChromeButton {
            text: "Save Copy…"
            primary: true
            onClicked: {
                unsavedDialog.close()
                root.document.resolvePending("save")
            }
        }
    }

    Dialog {
        id: aboutDialog
        title: "Kolo Sonmill"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(460, root.width - 40)
        standardButtons: Dialog.Ok
        background: Surface { tone: "raised" }
        Label {
            textFormat: Text.PlainText
            width: parent.width
            text: "Version " + Qt.application.version + "\nBuilt with Qt Quick and the Kolo Labelsmith tag library.\nAudio metadata preparation and preview"
            color: Theme.text
            wrapMode: Text.Wrap
        }
    }

    FolderDialog {
        id: bundleOpenDialog
        title: "Open a Kolo .kolo Bundle"
        onAccepted: root.requestBundle(selectedFolder)
    }

    FileDialog {
        id: bundleSaveDialog
        title: "Save a New Kolo Bundle Copy"
        fileMode: FileDialog.SaveFile
        nameFilters: ["Kolo bundle (*.kolo)"]
        defaultSuffix: "kolo"
        onAccepted: root.bundle.saveCopy(selectedFile)
    }

    FileDialog {
        id: openDialog
        title: "Open Audio files"
        fileMode: FileDialog.OpenFiles
        nameFilters: [root.audioFilter]
        onAccepted: root.requestPaths(selectedFiles)
    }

    FileDialog {
        id: saveDialog
        title: "Save an edited copy"
        fileMode: FileDialog.SaveFile
        nameFilters: [root.document.formatLabel + " audio (*." + root.document.fileExtension + ")"]
        defaultSuffix: root.document.fileExtension || ""
        onAccepted: root.document.saveCopy(selectedFile)
        onRejected: root.document.cancelPending()
    }

    FileDialog {
        id: exportDialog
        title: "Export Audio as a New File"
        fileMode: FileDialog.SaveFile
        nameFilters: ["WAV audio (*.wav)", "FLAC audio (*.flac)", "MP3 audio (*.mp3)"]
        defaultSuffix: "wav"
        onAccepted: root.activeEditor.exportTo(selectedFile)
        onRejected: root.document.cancelPending()
    }
}
