import QtQuick
import QtTest
import KoloQtQuick

TestCase {
    id: testCase
    name: "IdentityPanel"
    when: windowShown
    width: 600
    height: 300

    Component {
        id: panelComponent
        KoloIdentityPanel {
            width: 520
            height: 260
        }
    }

    SignalSpy {
        id: requests
        signalName: "versionRequested"
    }

    function init() {
        testSupport.takeWarnings()
    }

    function cleanup() {
        compare(testSupport.takeWarnings(), [], "QML warnings")
    }

    function makePanel(properties) {
        const panel = createTemporaryObject(panelComponent, testCase.parent, properties || {})
        verify(panel !== null)
        requests.clear()
        requests.target = panel
        waitForRendering(panel)
        return panel
    }

    function named(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        const kids = item.children || []
        for (let i = 0; i < kids.length; ++i) {
            const found = named(kids[i], name)
            if (found)
                return found
        }
        return null
    }

    function test_versionAndReleaseLines_data() {
        return [
            { tag: "plain, nothing set", interactive: false, version: "", date: "",
              plain: "", link: false, released: "" },
            { tag: "plain with version", interactive: false, version: "1.3.6", date: "2026-10-13",
              plain: "Version 1.3.6", link: false, released: "Released 2026-10-13" },
            { tag: "link with empty version", interactive: true, version: "", date: "",
              plain: "", link: true, released: "", linkText: "Version ",
              accessible: "Version  \u2014 Software Updates" },
            { tag: "markup stays text", interactive: false, version: "<b>9</b>", date: "<i>x</i>",
              plain: "Version <b>9</b>", link: false, released: "Released <i>x</i>" },
        ]
    }

    function test_versionAndReleaseLines(data) {
        const panel = makePanel({ versionInteractive: data.interactive, appVersion: data.version,
                                  appReleaseDate: data.date })
        const plain = named(panel, "versionText")
        compare(plain.visible, !data.link)
        compare(plain.text, data.plain)
        compare(plain.textFormat, Text.PlainText)
        compare(named(panel, "releaseDateText").text, data.released)
        compare(named(panel, "versionLink").visible, data.link)
        if (data.link) {
            compare(named(panel, "versionLinkText").text, data.linkText)
            compare(named(panel, "versionLink").Accessible.name, data.accessible)
        }
    }

    function test_updateAvailableGrowsTheLink() {
        const panel = makePanel({ versionInteractive: true, appVersion: "1.3.6" })
        const link = named(panel, "versionLink")
        compare(link.height, 28)
        compare(link.Accessible.role, Accessible.Link)
        compare(link.Accessible.name, "Version 1.3.6 \u2014 Software Updates")
        panel.updateAvailable = true
        tryCompare(link, "height", 48)
        compare(named(panel, "versionLinkText").text, "Version 1.3.6\nUpdate available")
        compare(link.Accessible.name, "Version 1.3.6 \u2014 Update available")
    }

    function test_progressFillIsClamped_data() {
        return [
            { tag: "below zero", progress: -0.5, fraction: 0 },
            { tag: "above one", progress: 3, fraction: 1 },
            { tag: "inside", progress: 0.38, fraction: 0.38 },
        ]
    }

    function test_progressFillIsClamped(data) {
        const panel = makePanel({ showProgress: true, stage: "Preparing Kolo" })
        const track = named(panel, "progressTrack")
        compare(track.height, 5)
        panel.progress = data.progress
        tryCompare(named(panel, "progressFill"), "width", track.width * data.fraction, 1000)
    }

    function test_progressParts_data() {
        return [
            { tag: "progress with stage", show: true, stage: "Ready", track: true, stageLine: true, filler: false },
            { tag: "progress without stage", show: true, stage: "", track: true, stageLine: false, filler: false },
            { tag: "no progress", show: false, stage: "Ready", track: false, stageLine: false, filler: true },
        ]
    }

    function test_progressParts(data) {
        const panel = makePanel({ showProgress: data.show, stage: data.stage })
        compare(named(panel, "progressTrack").visible, data.track)
        compare(named(panel, "stageText").visible, data.stageLine)
        compare(named(panel, "identityFiller").visible, data.filler)
    }

    function test_railAndMargin_data() {
        return [ { tag: "rail", rail: true, margin: 38 }, { tag: "no rail", rail: false, margin: 0 } ]
    }

    function test_railAndMargin(data) {
        const panel = makePanel({ showRail: data.rail })
        compare(named(panel, "identityRail").visible, data.rail)
        compare(named(panel, "identityRail").width, 7)
        compare(named(panel, "identityContent").x, data.margin)
    }

    function test_linkActivations_data() {
        return [
            { tag: "click", act: function(link) { mouseClick(link) } },
            { tag: "return", act: function(link) { link.forceActiveFocus(); keyClick(Qt.Key_Return) } },
            { tag: "space", act: function(link) { link.forceActiveFocus(); keyClick(Qt.Key_Space) } },
        ]
    }

    function test_linkActivations(data) {
        const panel = makePanel({ versionInteractive: true, appVersion: "1.3.6" })
        const link = named(panel, "versionLink")
        data.act(link)
        compare(requests.count, 1)
        verify(link.activeFocus, "the link keeps the focus")
    }

    function test_tabReachesTheLinkOnlyWhileShown() {
        const before = createTemporaryQmlObject("import QtQuick; Item { width: 10; height: 10; activeFocusOnTab: true }",
                                                testCase.parent)
        const panel = makePanel({ versionInteractive: false })
        before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(!named(panel, "versionLink").activeFocus)
        panel.versionInteractive = true
        before.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(named(panel, "versionLink").activeFocus)
        keyClick(Qt.Key_Enter)
        compare(requests.count, 0, "keypad Enter is not an activation")
    }
}
