// The settings window on the recording state of its tests, with 45 shortcut
// rows and 32 audience overlays.
import QtQuick
import "../tests/support"

Item {
    id: scene

    property var operatorState: FakeSettingsState {
        dialogScreenWidth: 1280
        dialogScreenHeight: 800
    }
    property var window: null
    property int typed: 0

    readonly property var actionIds: [
        "selectPreviousSingerAlt", "selectNextSingerAlt", "selectPreviousQueueSong", "selectNextQueueSong",
        "toggleThemeEditor", "showThemeEditorFullscreen", "toggleKaraokePanelMode", "showRemoteSingerManagement",
        "cycleFillerDeckView", "showFillerDialog", "showLibraryDialog", "showHistoryTab", "showHistoryDialog",
        "showProfilesDialog", "showStatisticsDialog", "showMediaSettings", "toggleFullscreen", "showSettingsDialog",
        "addSinger", "togglePlayback", "openSearch", "toggleSingerDrawer", "toggleFunctionKeyHotbar", "showQueueTab",
        "showAudioSettings", "showRecordingDialog", "resetApplicationFontSize", "selectPreviousSinger",
        "selectNextSinger", "moveSingerUp", "moveSingerDown", "moveSongUp", "moveSongDown", "jogBackward",
        "jogForward", "increasePlaybackVolume", "decreasePlaybackVolume", "queueSearchSelection", "searchMoveUp",
        "searchMoveDown", "searchExtendUp", "searchExtendDown", "searchClearOrClose", "searchDeleteCharacter"]

    function open() {
        const rows = actionIds.map((id, i) => ({ id: id, title: id, detail: "Action " + i, sequence: "" }))
        rows.push({ id: "unknownAction", title: "Unknown", detail: "", sequence: "F13" })
        operatorState.hotkeyRows = rows
        const fields = []
        for (let i = 0; i < 32; ++i)
            fields.push({ id: "o" + i, type: i % 2 ? "image" : "text", enabled: true, text: "Message " + i,
                          path: "/img" + i + ".png", width: 400, fontSize: 48, color: "#FFFFFF", x: 40, y: 40 })
        operatorState.audienceOverlayFields = fields
        operatorState.settingsPaneIndex = 7
        operatorState.settingsDialogVisible = true
        window = Qt.createComponent("qrc:/qt/qml/KoloQtQuick/qml/SettingsDialog.qml").createObject(null)
    }

    // One more character of a search, as typing does.
    function typeCharacter(count) {
        const text = "playback".slice(0, 1 + (typed++ % 8))
        window.applySettingsSearch(text)
        return count
    }

    // A whole drag over the cache size row; returns the saves it caused.
    function dragCacheSize(steps) {
        operatorState.commonSearchCacheWordLimit = 500
        operatorState.takeRecorded()
        const row = findRow(window.contentItem, "settings_anchor_common_word_cache_size")
        for (let i = 0; i < steps; ++i)
            row.commitSliderValue(100 + i * 10, false)
        row.commitSliderValue(100 + steps * 10, true)
        return operatorState.takeRecorded().length
    }

    function findRow(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findRow(item.children[i], name)
            if (found)
                return found
        }
        return item.contentItem && item.contentItem !== item ? findRow(item.contentItem, name) : null
    }
}
