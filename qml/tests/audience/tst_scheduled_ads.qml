import QtQuick
import QtTest
import KoloListenerSupport

AudienceTestCase {
    id: adsCase
    name: "AudienceScheduledAds"

    readonly property string pixel: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg=="

    LocalListener { id: listener }

    function card(state) {
        Object.assign(operatorState, Object.assign({ activeScheduledAudienceAd: true }, state))
    }

    // The report the window gives right now.
    function report(window) {
        const tracking = operatorState.adTracking
        tracking.currentToken = "slot"
        tracking.reports = []
        window.reportAdDelivery()
        tracking.currentToken = ""
        return tracking.reports[0]
    }

    function shown(window) {
        const item = window.contentItem
        return {
            video: named(item, "scheduledAdVideoSurface").visible,
            image: named(item, "scheduledAdImageSurface").visible,
            text: named(item, "scheduledAdTextBox").visible
        }
    }

    function test_what_a_card_shows_data() {
        return [
            { tag: "fullscreen image with text", card: { activeScheduledAudienceAdPlacement: "fullscreen",
                activeScheduledAudienceAdMediaType: "image", activeScheduledAudienceAdMediaPath: "/ads/a.png",
                activeScheduledAudienceAdText: "Happy hour" },
              shown: { video: false, image: true, text: true }, ready: true },
            { tag: "overlay video", card: { activeScheduledAudienceAdPlacement: "overlay",
                activeScheduledAudienceAdMediaType: "video", activeScheduledAudienceAdMediaPath: "/ads/a.mp4" },
              shown: { video: true, image: false, text: false }, ready: false },
            { tag: "media type without a path is a text card", card: { activeScheduledAudienceAdPlacement: "overlay",
                activeScheduledAudienceAdMediaType: "image", activeScheduledAudienceAdText: "Tacos" },
              shown: { video: false, image: false, text: true }, ready: true },
            { tag: "no media and no text", card: { activeScheduledAudienceAdPlacement: "fullscreen" },
              shown: { video: false, image: false, text: false }, ready: false },
            { tag: "unknown placement", card: { activeScheduledAudienceAdPlacement: "corner",
                activeScheduledAudienceAdText: "Tacos" },
              shown: { video: false, image: false, text: false }, ready: false },
            { tag: "marquee with the strip on", card: { activeScheduledAudienceAdPlacement: "marquee",
                activeScheduledAudienceAdText: "Tacos" },
              shown: { video: false, image: false, text: false }, ready: true },
            { tag: "marquee with the strip off", card: { activeScheduledAudienceAdPlacement: "marquee",
                activeScheduledAudienceAdText: "Tacos", audienceMarqueeEnabled: false },
              shown: { video: false, image: false, text: false }, ready: false },
            { tag: "during a performance", perform: true, card: { activeScheduledAudienceAdPlacement: "fullscreen",
                activeScheduledAudienceAdText: "Tacos" },
              shown: { video: false, image: false, text: false }, ready: false },
        ]
    }

    function test_what_a_card_shows(data) {
        if (data.perform)
            perform()
        card(Object.assign({ activeScheduledAudienceAdMediaUrl: data.card.activeScheduledAudienceAdMediaPath
                               ? (data.card.activeScheduledAudienceAdMediaType === "image" ? pixel
                                                                                           : "file:///ads/a.mp4")
                               : "" }, data.card))
        const window = createWindow()
        showWindow(window)
        compare(shown(window), data.shown)
        const image = named(window.contentItem, "scheduledAdImageSurface")
        if (data.shown.image)
            tryCompare(image, "status", Image.Ready)
        compare(report(window).ready, data.ready)
        compare(report(window).error, "")
        testSupport.takeWarnings()
    }

    function test_hidden_or_minimised_window_is_not_ready() {
        card({ activeScheduledAudienceAdPlacement: "overlay", activeScheduledAudienceAdText: "Tacos" })
        const window = createWindow()
        showWindow(window)
        verify(report(window).ready)
        window.showMinimized()
        tryCompare(window, "visibility", Window.Minimized)
        verify(!report(window).ready)
        operatorState.hideAudience()
        tryCompare(window, "visible", false)
        verify(!report(window).ready)
    }

    function test_broken_image_is_reported() {
        card({ activeScheduledAudienceAdPlacement: "fullscreen", activeScheduledAudienceAdMediaType: "image",
               activeScheduledAudienceAdMediaPath: "/ads/broken.png",
               activeScheduledAudienceAdMediaUrl: "data:image/png;base64,AAAA" })
        const window = createWindow()
        showWindow(window)
        tryCompare(named(window.contentItem, "scheduledAdImageSurface"), "status", Image.Error)
        compare(report(window), { token: "slot", ready: false, error: "Image could not be loaded" })
        testSupport.takeWarnings()
    }

    function test_text_box_geometry_data() {
        return [
            { tag: "fullscreen wide", placement: "fullscreen", width: 1920, pixelSize: 96 },
            { tag: "fullscreen 800", placement: "fullscreen", width: 800, pixelSize: 50 },
            { tag: "fullscreen narrow", placement: "fullscreen", width: 400, pixelSize: 42 },
            { tag: "overlay", placement: "overlay", width: 1920, pixelSize: 38 },
        ]
    }

    function test_text_box_geometry(data) {
        const hostile = "<img src=\"http://127.0.0.1:" + listener.port + "/x.png\"><font size=7>X"
        card({ activeScheduledAudienceAdPlacement: data.placement, activeScheduledAudienceAdText: hostile })
        const window = createWindow({ width: data.width, height: 700 })
        showWindow(window)
        const box = named(window.contentItem, "scheduledAdTextBox")
        const text = named(window.contentItem, "adText")
        tryCompare(box.parent, "width", data.width)
        compare(text.font.pixelSize, data.pixelSize)
        compare(text.textFormat, Text.PlainText)
        compare(text.text, hostile)
        if (data.placement === "overlay") {
            compare(box.width, 1120)
            verify(box.height <= window.height - 96)
            sameColor(box.color, "#D0111827")
        } else {
            compare(box.width, data.width)
            sameColor(box.color, "#B0000000")
        }
        wait(200)
        compare(listener.connections, 0)
    }
}
