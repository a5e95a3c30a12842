import QtQuick
import QtTest
import KoloQtQuick
import "qrc:/qt/qml/KoloQtQuick/qml/admin/DiagnosticsRules.js" as DiagnosticsRules

AdminTestCase {
    name: "DiagnosticsPanel"

    function openDiagnostics(members) {
        for (const key in members || {})
            operatorState[key] = members[key]
        return openWindow("DiagnosticsPanel.qml", "diagnosticsVisible")
    }

    function timingsTab(window) {
        mouseClick(withText(window, "Timings"))
    }

    function test_headerButtonsAndDismissal() {
        const window = openDiagnostics()
        compare(window.title, "Kolo Diagnostics")
        for (const text of ["Write Dump", "Open Logs", "Refresh"])
            mouseClick(withText(window, text))
        compare(withText(window, "Status").Accessible.name, "Show Status diagnostics")
        compare(withText(window, "Timings").Accessible.name, "Show Timings diagnostics")
        keyClick(Qt.Key_Escape)
        compare(operatorState.takeRecorded(), ["writeDiagnosticDump", "openDiagnosticsFolder", "refreshDiagnostics",
                                               "hideDiagnostics"])
        verify(!window.visible)
    }

    function test_statusRowsAreText() {
        const window = openDiagnostics({ diagnosticsStatusRows: [
            { section: "Library", name: "Songs", value: "<img src=http://127.0.0.1:9/x>", detail: "d" }, {}] })
        const value = withText(window, "<img src=http://127.0.0.1:9/x>")
        compare(value.textFormat, Text.PlainText)
        compare(value.elide, Text.ElideNone)
    }

    function test_timingTexts_data() {
        return [
            { tag: "above a frame", maximum: 16.8, alert: true, text: "16.8 ms" },
            { tag: "exactly a frame", maximum: 16.7, alert: false, text: "16.7 ms" },
            { tag: "rounded", maximum: 16.72, alert: true, text: "16.7 ms" },
            { tag: "missing", maximum: undefined, alert: false, text: "0.0 ms" },
        ]
    }

    function test_timingTexts(data) {
        compare(DiagnosticsRules.isSlowTiming({ maximum: data.maximum }), data.alert)
        compare(DiagnosticsRules.millisecondsText(data.maximum), data.text)
    }

    function test_timingsPage() {
        const window = openDiagnostics({ timingRows: [
            { name: "Playback.CDGRender", count: 12, average: 2.04, maximum: 16.8, last: 1, detail: "" },
            { name: "Refresh.PublishedState", count: 3, average: 1, maximum: 16.7, last: 1, detail: "" }] })
        timingsTab(window)
        compare(withText(window, "2 timing points").visible, true)
        const slow = withText(window, "Playback.CDGRender").parent.parent
        verify(slow.alert)
        verify(!withText(window, "Refresh.PublishedState").parent.parent.alert)
        withText(window, "2.0 ms")
        compare(withText(window, "Disk Write").parent.children[1].text, "-")
        mouseClick(withText(window, "Reset Timings"))
        mouseClick(withText(window, "Rebuild Cache"))
        operatorState.library.indexing = true
        verify(!withText(window, "Rebuild Cache").enabled)
        operatorState.timingRows = []
        withText(window, "0 timing points")
        compare(operatorState.takeRecorded(), ["resetTimingMetrics", "rebuildCommonSearchCache"])
    }

    function test_probeStates() {
        const window = openDiagnostics({ performanceProbeRunning: true })
        timingsTab(window)
        const running = withText(window, "Running")
        verify(!running.enabled)
        operatorState.performanceProbeRunning = false
        operatorState.performanceProbePhase = "completed"
        operatorState.performanceProbeWriteRate = "812 MB/s"
        operatorState.performanceProbeStatus = "Probe finished"
        const button = withText(window, "Run Probe")
        verify(button.selected)
        compare(withText(window, "Disk Write").parent.children[1].text, "812 MB/s")
        const status = withText(window, "Probe finished")
        operatorState.performanceProbeExportPath = "/logs/probe.json"
        compare(status.text, "Probe finished  /logs/probe.json")
        sameColor(status.color, operatorState.textSecondaryColor)
        operatorState.performanceProbePhase = "failed"
        sameColor(status.color, operatorState.themeTextColor("#ff6b6b"))
        mouseClick(button)
        compare(operatorState.takeRecorded(), ["runPerformanceProbe"])
    }
}
