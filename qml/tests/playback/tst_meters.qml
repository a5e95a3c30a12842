import QtQuick
import QtTest

PlaybackTestCase {
    name: "VolumeMeterAndRecordButton"

    function meterWith(properties) {
        return create("playback/VolumeMeter.qml", Object.assign({ width: 36, height: 200 }, properties || {}))
    }

    function test_level_data() {
        return [
            { tag: "inactive shows nothing", active: false, peak: 1, level: 0, colour: "" },
            { tag: "-60 dBFS shows nothing", active: true, peak: 0.001, level: 0, colour: "" },
            { tag: "over full scale clamps red", active: true, peak: 3, level: 1, colour: "#e5484d" },
            { tag: "-12 dBFS amber", active: true, peak: Math.pow(10, -12 / 20), level: 0.8, colour: "#e8b339" },
            { tag: "-20 dBFS accent", active: true, peak: 0.1, level: 2 / 3, colour: "accent" }
        ]
    }
    function test_level(data) {
        const meter = meterWith({ active: data.active, signalPeak: data.peak })
        fuzzyCompare(meter.displayedLevel, data.level, 1e-9)
        const bar = named(meter, "liveLevelBar")
        fuzzyCompare(bar.height, (meter.height - 10) * data.level, 1e-6)
        if (data.colour !== "")
            sameColor(bar.color, data.colour === "accent" ? operatorState.accentColor : data.colour)
    }

    function test_gains_scale_the_level() {
        const meter = meterWith({ active: true, signalPeak: 0.5, volume: 0.5, visualGain: 2 })
        compare(meter.peakLevel, 0.5)
    }

    function test_press_reports_clamped_volume_data() {
        return [
            { tag: "top edge", y: 0, value: 1 },
            { tag: "bottom row", y: 199, value: 1 - 199 / 200 },
            { tag: "middle", y: 50, value: 0.75 }
        ]
    }
    function test_press_reports_clamped_volume(data) {
        const meter = meterWith()
        const moved = []
        const events = []
        meter.volumeMoved.connect(function(value) { moved.push(value); events.push("moved") })
        meter.volumeInteractionStarted.connect(function() { events.push("started") })
        meter.volumeInteractionFinished.connect(function() { events.push("finished") })
        mousePress(meter, 18, data.y)
        mouseMove(meter, 18, -40)
        mouseMove(meter, 18, 400)
        mouseRelease(meter, 18, 400)
        compare(moved, [data.value, 1, 0], "drags beyond the meter stay clamped")
        compare(events[0], "started")
        compare(events[events.length - 1], "finished")
        compare(operatorState.takeCalls().filter(function(c) { return c === "flushControlSettings" }).length, 1)
    }

    function test_handle_stays_inside_data() {
        return [
            { tag: "silent", volume: 0, y: 200 - 22 - 4 },
            { tag: "full", volume: 1, y: 4 },
            { tag: "half", volume: 0.5, y: (200 - 22) / 2 }
        ]
    }
    function test_handle_stays_inside(data) {
        compare(named(meterWith({ volume: data.volume }), "volumeHandle").y, data.y)
    }

    function test_texts() {
        const meter = meterWith({ volume: 0.456 })
        compare(meter.Accessible.name, "Volume 46 percent")
        compare(meter.effectiveHelpText, "Drag to set volume.")
        meter.accessibleLabel = "Music"
        compare(meter.effectiveHelpText, "Drag to set music.")
    }

    function test_output_meter_on_the_surface() {
        Object.assign(operatorState, { musicVolume: 0.4 })
        operatorState.mainAudioPipeline.peakAmplitude = 0.5
        const surface = createSurface()
        const meter = named(surface, "singerVolumeMeter")
        compare(meter.volume, 0.4)
        verify(!meter.active)
        operatorState.playbackStatus = "paused"
        verify(!meter.active, "paused shows the meter inactive")
        operatorState.playbackStatus = "playing"
        verify(meter.active)
        mouseClick(meter, meter.width / 2, meter.height / 4)
        fuzzyCompare(operatorState.musicVolume, 0.75, 0.01)
        operatorState.showRemoteRequests()
        verify(!meter.visible)
    }

    function button(surface) { return named(surface, "karaokeRecordButton") }

    function test_record_looks_data() {
        return [
            { tag: "idle", armed: false, status: "stopped", text: "\u25CF", name: "Arm recording",
              tip: "Arm recording", face: "#8f1f1f", halo: false },
            { tag: "armed", armed: true, status: "stopped", text: "ARM", name: "Recording armed",
              tip: "Recording armed for karaoke", face: "go", halo: false },
            { tag: "recording", armed: true, status: "playing", text: "REC", name: "Recording active",
              tip: "Stop recording", face: "hot", halo: true },
            { tag: "paused keeps recording", armed: true, status: "paused", text: "REC", name: "Recording active",
              tip: "Stop recording", face: "hot", halo: true },
            { tag: "playing without arming", armed: false, status: "playing", text: "\u25CF", name: "Arm recording",
              tip: "Arm recording", face: "#8f1f1f", halo: false }
        ]
    }
    function test_record_looks(data) {
        operatorState.recording.armed = data.armed
        operatorState.playbackStatus = data.status
        operatorState.currentPath = "/m/a.mp3"
        const record = button(createSurface())
        compare(record.text, data.text)
        compare(record.Accessible.name, data.name)
        compare(record.toolTipText, data.tip)
        const face = data.face === "go" ? operatorState.playbackGoColor
                   : data.face === "hot" ? operatorState.playbackHotColor : data.face
        sameColor(record.faceColor, face)
        compare(named(record.background, "pulseHalo").visible, data.halo)
        if (data.halo)
            sameColor(record.readableTextColor, "#FFFFFF")
        clickCentre(record)
        compare(operatorState.takeRecorded().filter(function(c) { return c.indexOf("recording.") === 0 }),
                [data.armed ? "recording.stop" : "recording.start"])
    }

    function test_record_label_size_data() {
        return [
            { tag: "58 dot", height: 58, armed: false, size: Math.max(18, 0.42 * 58) },
            { tag: "58 arm", height: 58, armed: true, size: Math.max(10, Math.min(17, 0.28 * 58)) },
            { tag: "30 dot", height: 30, armed: false, size: 18 },
            { tag: "30 arm", height: 30, armed: true, size: 10 }
        ]
    }
    function test_record_label_size(data) {
        operatorState.recording.armed = data.armed
        const record = create("playback/RecordTransportButton.qml", { width: data.height, height: data.height })
        fuzzyCompare(record.contentItem.font.pixelSize, data.size, 1)
    }

    function test_record_press_darkens_the_face() {
        const record = create("playback/RecordTransportButton.qml", { width: 58, height: 58 })
        sameColor(record.background.color, record.faceColor, "at rest")
        mousePress(record, 29, 29)
        sameColor(record.background.color, Qt.darker(record.faceColor, 1.22), "held")
        mouseRelease(record, 29, 29)
        sameColor(record.background.color, record.faceColor, "released")
        operatorState.takeRecorded()
    }
}
