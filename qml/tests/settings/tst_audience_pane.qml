import QtQuick
import QtTest

SettingsCase {
    name: "SettingsAudiencePane"

    function openAudience() {
        const window = openSettings({ settingsPaneIndex: 7 })
        operatorState.takeRecorded()
        return window
    }

    function test_qrToggle_data() {
        return [
            { tag: "always unticked is off", mode: 2, ticked: true, want: 0 },
            { tag: "off ticked is between performances", mode: 0, ticked: false, want: 1 },
        ]
    }

    function test_qrToggle(data) {
        operatorState.remoteAccess.qrMode = data.mode
        const window = openAudience()
        const box = named(window, "audienceQrToggle_control")
        compare(box.checked, data.ticked)
        box.forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(operatorState.remoteAccess.qrMode, data.want)
        compare(named(window, "audienceQrVisibility").currentIndex, data.want)
    }

    function test_qrHint() {
        const window = openAudience()
        const hint = named(window, "audienceQrHint")
        compare(hint.text, "Enable local Wi-Fi sharing and start the server in Remote to display a QR code.")
        operatorState.remoteAccess.url = "http://192.168.1.5:8080/"
        compare(hint.text, "Drag the QR on the Audience window to position it.")
    }

    function test_imagesWithoutAPath() {
        const window = openAudience()
        verify(!named(window, "audienceBackgroundClear").enabled)
        compare(named(window, "audienceBackgroundPath").text, "No image selected")
        compare(String(named(window, "audienceBackgroundPath").color), String(Qt.color(operatorState.textSecondaryColor)))
        verify(!named(window, "audienceOverlayClear").enabled)
        verify(!named(window, "settings_anchor_show_image_overlay_control").enabled)
        operatorState.audienceImageOverlay = { path: "/logo.png", enabled: true, width: 300, x: 10, y: 20 }
        verify(named(window, "audienceOverlayClear").enabled)
        verify(named(window, "settings_anchor_show_image_overlay_control").enabled)
    }

    function test_overlayWidthSavesOnRelease() {
        const window = openAudience()
        const row = named(window, "settings_anchor_overlay_width")
        row.commitSliderValue(41.4, false)
        row.commitSliderValue(41.2, false)
        row.commitSliderValue(41.3, true)
        compare(operatorState.takeRecorded(), ["updateAudienceImageOverlay([{\"width\":41},false])",
                                               "updateAudienceImageOverlay([{\"width\":41},true])"])
        named(window, "settings_anchor_overlay_position_reset").clicked()
        compare(operatorState.takeRecorded(), ["updateAudienceImageOverlay([{\"x\":40,\"y\":40},true])"])
    }

    function overlays(count) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ id: "o" + i, type: i % 2 ? "image" : "text", enabled: true, text: "Hello " + i,
                        path: "/img" + i + ".png", width: 400, fontSize: 48, color: "#FFFFFF", x: 40, y: 40 })
        return list
    }

    function test_overlayEditorLimit_data() {
        return [
            { tag: "none", count: 0, add: true },
            { tag: "31", count: 31, add: true },
            { tag: "32", count: 32, add: false },
        ]
    }

    function test_overlayEditorLimit(data) {
        operatorState.audienceOverlayFields = overlays(data.count)
        const window = openAudience()
        compare(named(window, "audienceAddOverlay").enabled, data.add)
    }

    function test_overlayEditorCommitsOnlyTheChangedKeys() {
        operatorState.audienceOverlayFields = overlays(2)
        const window = openAudience()
        const text = named(window, "audienceOverlayBlock0")
        const image = named(window, "audienceOverlayBlock1")
        verify(findNamed(text, "settings_anchor_font_size").visible)
        verify(!findNamed(image, "settings_anchor_font_size").visible)
        const width = findNamed(image, "settings_anchor_width")
        compare(width.commitWhileMoving, false, "each overlay change saves at once")
        width.commitSliderValue(512.4, true)
        findNamed(text, "settings_anchor_position_reset").clicked()
        findNamed(image, "audienceOverlayRemove1").clicked()
        compare(operatorState.takeRecorded(), ["updateAudienceOverlayField([\"o1\",{\"width\":512}])",
                                               "updateAudienceOverlayField([\"o0\",{\"x\":40,\"y\":40}])",
                                               "removeAudienceOverlayField([\"o1\"])"])
    }
}
