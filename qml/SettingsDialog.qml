// The settings window: a navigation rail with live search and one pane per
// settings area. It writes nothing itself; every pane goes through the
// operator state, and the shown pane is the state's settingsPaneIndex.
import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import QtQuick.Window
import Qt5Compat.GraphicalEffects
import KoloQtQuick
import "settings"
import "settings/SettingsSearch.js" as SettingsSearch

OperatorDialogWindow {
    id: settingsWindow

    readonly property int fixedSettingsWidth: Math.max(360, operatorState.dialogScreenWidth || 0)
    readonly property int fixedSettingsHeight: Math.max(260, operatorState.dialogScreenHeight || 0)
    property bool monitorNumbersVisible: false
    readonly property int contentGutter: dialogMargin
    readonly property int settingsNavigationWidth: 218
    readonly property int roomyPanePadding: 26
    readonly property int settingsSectionGap: 44
    readonly property int captionFontSize: KoloThemeLibrary.captionPixelSize
    readonly property int smallFontSize: KoloThemeLibrary.smallPixelSize
    readonly property int labelFontSize: KoloThemeLibrary.labelPixelSize
    readonly property int bodyFontSize: KoloThemeLibrary.bodyPixelSize
    readonly property int titleFontSize: KoloThemeLibrary.titlePixelSize
    readonly property string currentSettingsPaneName: paneTitleForTab(operatorState.settingsPaneIndex)
    readonly property color trimColor: operatorState.chromeTrimColor
    readonly property color settingsSearchHighlightColor: Qt.rgba(trimColor.r, trimColor.g, trimColor.b, 0.22)
    readonly property color fileItemColor: KoloThemeLibrary.fileItemColor
    property string settingsSearchText: ""
    readonly property string settingsSearchQuery: SettingsSearch.normalizedQuery(settingsSearchText)
    readonly property bool settingsSearchActive: settingsSearchQuery !== ""
    readonly property var settingsPanes: SettingsSearch.panes
    readonly property var settingsNavigationOrder: SettingsSearch.navigationOrder
    property var shortcutGroupRowCache: ({})

    signal typographyPreviewRequested()

    function applyConfiguredScreen() {
        x = operatorState.dialogScreenX || 0
        y = operatorState.dialogScreenY || 0
        width = fixedSettingsWidth
        height = fixedSettingsHeight
    }

    function paneTitleForTab(index) { return SettingsSearch.paneTitle(index) }
    function paneSearchText(index) { return SettingsSearch.paneSearchText(index) }
    function textMatchesSearch(text, tags) { return SettingsSearch.textMatches(settingsSearchQuery, text, tags) }
    function paneMatchesSearch(index) {
        return settingsSearchActive && paneSearchText(index).indexOf(settingsSearchQuery) >= 0
    }
    function paneMatchCount(index) { return SettingsSearch.paneMatchCount(settingsSearchQuery, index) }
    function firstMatchingPane() { return SettingsSearch.firstMatchingPane(settingsSearchQuery) }
    function applySettingsSearch(query) {
        settingsSearchText = query === undefined || query === null ? "" : String(query)
        const first = firstMatchingPane()
        if (first >= 0)
            operatorState.settingsPaneIndex = first
    }
    function applySettingsSearchForSmoke(query) { applySettingsSearch(query) }
    function anchorSlug(text) { return SettingsSearch.anchorSlug(text) }
    function optionIndex(options, id) { return SettingsSearch.optionIndex(options, id) }
    function componentMetric(component, key, fallback) {
        const metrics = operatorState.themeComponentMetrics || {}
        const entry = metrics[component]
        if (!entry || entry[key] === undefined)
            return fallback
        const value = Number(entry[key])
        return isNaN(value) ? fallback : value
    }
    function rebuildShortcutGroupRows() {
        shortcutGroupRowCache = SettingsSearch.shortcutGroupRows(operatorState.hotkeyRows)
    }
    function shortcutGroupRows(groupId) { return shortcutGroupRowCache[groupId] || [] }
    function shortcutSequenceLabel(sequence) { return SettingsSearch.shortcutSequenceLabel(sequence) }

    function openMediaFolderChooser() { settingsMediaFolderDialog.open() }
    function openRecordingFolderChooser() { recordingDestinationDialog.open() }
    function openAudienceOverlayChooser() { audienceOverlayDialog.open() }
    function openAudienceBackgroundChooser() { audienceBackgroundDialog.open() }
    function confirmAudienceReset() { resetAudienceConfirmation.open() }

    function showGeneralTab() { operatorState.settingsPaneIndex = 0 }
    function showThemeTab() { operatorState.settingsPaneIndex = 1 }
    function showMediaTab() { operatorState.settingsPaneIndex = 2 }
    function showAudioTab() { operatorState.settingsPaneIndex = 3 }
    function showAudienceTab() { operatorState.settingsPaneIndex = 7 }
    function showKeyboardTab() { operatorState.settingsPaneIndex = 8 }
    function showRecoveryTab() { operatorState.settingsPaneIndex = 11 }
    function showAdsTab() { operatorState.settingsPaneIndex = 13 }
    function showAudienceScheduledAds() { showAdsTab() }

    objectName: "settingsWindow"
    title: "Kolo Settings - " + currentSettingsPaneName
    flags: Qt.Window | Qt.FramelessWindowHint | Qt.NoDropShadowWindowHint
    modality: Qt.NonModal
    color: "transparent"
    width: fixedSettingsWidth
    height: fixedSettingsHeight
    minimumWidth: fixedSettingsWidth
    maximumWidth: fixedSettingsWidth
    minimumHeight: fixedSettingsHeight
    maximumHeight: fixedSettingsHeight
    visible: operatorState.settingsDialogVisible === true

    onDismissRequested: operatorState.hideSettingsDialog()
    Component.onCompleted: rebuildShortcutGroupRows()

    Connections {
        target: operatorState
        function onHotkeysChanged() { settingsWindow.rebuildShortcutGroupRows() }
    }

    FileDialog {
        id: audienceOverlayDialog
        objectName: "audienceOverlayDialog"
        title: "Choose Audience Image Overlay"
        fileMode: FileDialog.OpenFile
        nameFilters: ["Images (*.png *.jpg *.jpeg *.bmp *.webp)", "All files (*)"]
        onAccepted: operatorState.setAudienceImageOverlay(selectedFile.toString())
    }
    FileDialog {
        id: audienceBackgroundDialog
        objectName: "audienceBackgroundDialog"
        title: "Choose Audience Background"
        fileMode: FileDialog.OpenFile
        nameFilters: ["Images (*.png *.jpg *.jpeg *.bmp *.webp)", "All files (*)"]
        onAccepted: operatorState.setAudienceBackgroundImage(selectedFile.toString())
    }
    FolderDialog {
        id: settingsMediaFolderDialog
        objectName: "settingsMediaFolderDialog"
        title: "Choose Media Folder"
        onAccepted: operatorState.library.addMediaFolderSource(selectedFolder.toString())
    }
    FolderDialog {
        id: recordingDestinationDialog
        objectName: "recordingDestinationDialog"
        title: "Choose Recording Folder"
        onAccepted: operatorState.recording.setDestinationFolderUrl(selectedFolder.toString())
    }

    Instantiator {
        objectName: "settingsMonitorNumbers"
        active: settingsWindow.monitorNumbersVisible
        model: settingsWindow.monitorNumbersVisible ? (operatorState.dialogScreenRows || []) : []
        delegate: SettingsMonitorNumberWindow {
            required property var modelData
            screenRow: modelData
        }
    }

    RectangularGlow {
        objectName: "settingsOuterGlow"
        anchors.fill: settingsFrame
        glowRadius: 10
        spread: 0
        color: operatorState.accentColor
        cornerRadius: settingsFrame.radius + glowRadius
    }

    Rectangle {
        id: settingsFrame
        objectName: "settingsFrame"
        anchors.fill: parent
        anchors.margins: 10
        radius: 12
        color: operatorState.canvasColor

        OperatorConfirmationDialog {
            id: resetAudienceConfirmation
            objectName: "resetAudienceConfirmation"
            danger: true
            title: ""
            standardButtons: Dialog.NoButton
            initialFocusItem: resetAudienceNo

            contentItem: ColumnLayout {
                spacing: 34
                ThemeText {
                    Layout.maximumWidth: 520
                    Layout.topMargin: 10
                    Layout.bottomMargin: 6
                    Layout.alignment: Qt.AlignHCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: "Do you really want to reset the Audience Window settings?"
                    color: "#ff9a9a"
                    font.bold: true
                    font.pixelSize: settingsWindow.titleFontSize
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 20
                    OperatorButton {
                        id: resetAudienceNo
                        objectName: "resetAudienceNo"
                        text: "No"
                        prominent: true
                        Layout.preferredWidth: 112
                        Layout.preferredHeight: 42
                        onClicked: resetAudienceConfirmation.reject()
                    }
                    OperatorButton {
                        objectName: "resetAudienceYes"
                        text: "Yes"
                        Layout.preferredWidth: 112
                        Layout.preferredHeight: 42
                        onClicked: {
                            operatorState.resetAudienceSettings()
                            resetAudienceConfirmation.accept()
                        }
                    }
                }
            }
        }

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: settingsWindow.contentGutter
            spacing: settingsWindow.dialogSpacing + 4

            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                OperatorButton {
                    objectName: "settingsCloseButton"
                    text: "Close"
                    Accessible.name: "Close Settings"
                    onClicked: operatorState.hideSettingsDialog()
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 16

                SettingsNavigationRail {
                    dialog: settingsWindow
                    Layout.preferredWidth: settingsWindow.settingsNavigationWidth
                    Layout.minimumWidth: 190
                    Layout.fillHeight: true
                }

                StackLayout {
                    objectName: "settingsPageStack"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    currentIndex: operatorState.settingsPaneIndex

                    GeneralSettingsPane {}
                    ThemeSettingsPane {}
                    MediaSettingsPane {}
                    AudioSettingsPane {}
                    PlaybackSettingsPane {}
                    MusicSettingsPane {}
                    RecordingSettingsPane {}
                    AudienceSettingsPane {}
                    KeyboardSettingsPane {}
                    StatisticsSettingsPane {}
                    RemoteSettingsPane {}
                    RecoverySettingsPane {}
                    UpdatesSettingsPane {}
                    AdsSettingsPane {}
                    AppearanceSettingsPane {}
                }
            }
        }
    }
}
