// Stand-in until the settings window lands: follows its flag, switches panes
// by index and keeps the last search.
import QtQuick
import QtQuick.Window

Window {
    id: settingsWindow

    property string searchText: ""

    signal typographyPreviewRequested()

    function showMediaTab() { operatorState.settingsPaneIndex = 2 }
    function showAudioTab() { operatorState.settingsPaneIndex = 3 }
    function showAudienceTab() { operatorState.settingsPaneIndex = 7 }
    function showAdsTab() { operatorState.settingsPaneIndex = 13 }
    function applySettingsSearch(text) { searchText = text }

    title: "Settings"
    width: 640
    height: 480
    color: operatorState.canvasColor
    visible: operatorState.settingsDialogVisible
}
