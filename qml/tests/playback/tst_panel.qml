import QtQuick
import QtTest

PlaybackTestCase {
    name: "PlaybackPanel"

    function panelWith(properties) {
        return create("PlaybackPanel.qml", Object.assign({ width: 1000, height: 640 }, properties || {}))
    }

    function popoutOf(panel) {
        for (let i = 0; i < panel.data.length; ++i) {
            if (panel.data[i].objectName === "playbackPopout")
                return panel.data[i]
        }
        return null
    }

    function inPopout(panel, name) {
        return named(popoutOf(panel).contentItem, name)
    }

    function meterCalls() {
        return operatorState.takeRecorded().filter(function(call) { return call.indexOf("setSpectralMeterEnabled") === 0 })
    }

    function test_header_wraps_below_900_data() {
        return [{ tag: "899", width: 899, columns: 4, rows: 2 }, { tag: "900", width: 900, columns: 8, rows: 1 }]
    }
    function test_header_wraps_below_900(data) {
        const panel = panelWith({ width: data.width })
        const header = named(panel, "playbackHeader")
        compare(header.columns, data.columns)
        const live = named(panel, "playbackLiveButton")
        const collapse = named(panel, "playbackCollapseButton")
        compare(live.y > collapse.y, data.rows === 2, "the fifth button starts a second row")
    }

    function test_scaled_widths_round_halves_up() {
        operatorState.interfaceControlWidthScale = 1.25
        const panel = panelWith()
        compare(named(panel, "playbackCollapseButton").width, 43)
        compare(named(panel, "playbackEqTab").width, 98)
        compare(named(panel, "playbackLiveButton").width, 110)
    }

    function test_spectral_analysis_follows_the_visible_equaliser() {
        const panel = panelWith()
        compare(meterCalls(), ["setSpectralMeterEnabled(false)"], "at creation")
        operatorState.showEqualizer()
        compare(meterCalls(), ["setSpectralMeterEnabled(true)"])
        operatorState.karaokePanelCollapsed = true
        compare(meterCalls(), ["setSpectralMeterEnabled(false)"], "collapsed")
        panel.showSeparateWindow()
        tryVerify(function() { return panel.separateWindowVisible }, 1000, "shown")
        compare(meterCalls(), ["setSpectralMeterEnabled(true)"], "the pop-out shows it")
        panel.hideSeparateWindow()
        tryVerify(function() { return !panel.separateWindowVisible }, 1000, "hidden")
        compare(meterCalls(), ["setSpectralMeterEnabled(false)"])
    }

    function test_tabs_switch_the_shared_view() {
        const panel = panelWith()
        const popout = popoutOf(panel)
        panel.showSeparateWindow()
        compare(popout.title, "Kolo Preview")
        clickCentre(named(panel, "playbackRemoteTab"))
        compare(popout.title, "Kolo Remote Requests")
        verify(inPopout(panel, "previewPopoutRemoteTab").selected)
        clickCentre(named(panel, "playbackEqTab"))
        compare(popout.title, "Kolo Equalizer")
        verify(inPopout(panel, "previewPopoutEqTab").selected && !inPopout(panel, "previewPopoutRemoteTab").selected)
        clickCentre(named(panel, "playbackPreviewTab"))
        compare(operatorState.takeRecorded().filter(function(c) { return c.indexOf("show") === 0 }),
                ["showRemoteRequests", "showEqualizer", "showLyrics"])
        panel.hideSeparateWindow()
        tryVerify(function() { return !panel.separateWindowVisible }, 1000)
    }

    function test_close_key_data() {
        return [
            { tag: "shift+ctrl+e", key: Qt.Key_E, modifiers: Qt.ShiftModifier | Qt.ControlModifier, closes: true },
            { tag: "with keypad flag", key: Qt.Key_E,
              modifiers: Qt.ShiftModifier | Qt.ControlModifier | Qt.KeypadModifier, closes: true },
            { tag: "ctrl+e", key: Qt.Key_E, modifiers: Qt.ControlModifier, closes: false },
            { tag: "shift+e", key: Qt.Key_E, modifiers: Qt.ShiftModifier, closes: false },
            { tag: "shift+meta+e off macOS", key: Qt.Key_E, modifiers: Qt.ShiftModifier | Qt.MetaModifier,
              closes: false },
            { tag: "shift+ctrl+w", key: Qt.Key_W, modifiers: Qt.ShiftModifier | Qt.ControlModifier, closes: false }
        ]
    }
    function test_close_key(data) {
        const panel = panelWith()
        compare(panel.isCloseKey(data.key, data.modifiers), data.closes)
    }

    function test_collapse_keeps_the_header() {
        const panel = panelWith()
        const collapse = named(panel, "playbackCollapseButton")
        compare(collapse.helpText, "Hide the Preview, EQ, and Remote panel.")
        clickCentre(collapse)
        verify(operatorState.karaokePanelCollapsed)
        verify(!panel.revealed)
        verify(!named(panel, "panelFocalSurface").visible)
        verify(named(panel, "playbackHeader").visible)
        compare(collapse.helpText, "Show the Preview, EQ, and Remote panel.")
        compare(collapse.commandText, "Reveal")
    }

    function test_live_button() {
        const panel = panelWith()
        const live = named(panel, "playbackLiveButton")
        compare(live.commandLabelMode, "text")
        verify(!live.font.bold)
        clickCentre(live)
        operatorState.remoteQueueEnabled = true
        compare(live.commandIcon, "\u25CF")
        compare(live.commandLabelMode, "both")
        verify(live.font.bold)
        sameColor(live.customTextColor, "#63d471")
        compare(live.helpText, "Remote requests are open for singers.")
        clickCentre(live)
        compare(operatorState.takeRecorded().filter(function(c) { return c.indexOf("RemoteQueue") > 0 }),
                ["startRemoteQueue", "stopRemoteQueue"])
    }

    function test_startup_equaliser_waits_for_the_profile() {
        operatorState.startupWindows = { "equalizer": true }
        operatorState.startupProfileSelectionRequired = true
        const panel = panelWith()
        wait(700)
        verify(operatorState.takeRecorded().indexOf("showEqualizer") < 0)
        verify(!panel.separateWindowVisible)
        operatorState.startupProfileSelectionRequired = false
        tryVerify(function() { return panel.separateWindowVisible }, 1000)
        verify(operatorState.equalizerVisible)
        panel.hideSeparateWindow()
        wait(700)
        verify(!panel.separateWindowVisible, "opened once")
    }
}
