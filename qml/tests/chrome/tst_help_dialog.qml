import QtQuick
import QtQuick.Controls
import KoloQtQuick

ChromeTestCase {
    id: testCase
    name: "HelpDialog"

    property var help: null

    // The main window's way of holding the help window.
    Component {
        id: hostComponent
        Item {
            id: host
            property bool shown: false
            property HelpDialog dialog: HelpDialog {
                visible: host.shown
                onVisibleChanged: host.shown = visible
            }
        }
    }

    function chapterList() {
        return findItem(help.contentItem, function(node) { return node.hasOwnProperty("highlightFollowsCurrentItem") })
    }

    // The row, scrolled into the middle of the list once the window is placed.
    function chapterRow(index) {
        const list = chapterList()
        waitForRendering(list)
        list.positionViewAtIndex(index, ListView.Center)
        waitForRendering(list)
        return list.itemAtIndex(index)
    }

    function contentFlickable() {
        return findItem(help.contentItem, function(node) {
            return node.hasOwnProperty("flickableDirection") && !node.hasOwnProperty("highlightFollowsCurrentItem")
        })
    }

    function sectionCards() {
        const cards = []
        const visit = function(node) {
            if (node.hasOwnProperty("highlighted") && node.hasOwnProperty("example"))
                cards.push(node)
            const kids = node.children || []
            for (let i = 0; i < kids.length; ++i)
                visit(kids[i])
        }
        visit(contentFlickable())
        return cards.sort(function(a, b) { return a.index - b.index })
    }

    function highlightedSections() {
        return sectionCards().filter(function(card) { return card.highlighted }).map(function(card) { return card.index })
    }

    function exampleBoxOf(card) { return card.children[card.children.length - 1].children[2] }
    function headingOf(card) { return card.children[card.children.length - 1].children[0] }

    function init() {
        resetState()
        help = createChrome("HelpDialog.qml")
        operatorState.takeRecorded()
    }

    function test_startsHiddenAtTheFirstChapter() {
        verify(!help.visible)
        compare([help.selectedChapter, help.selectedSection], [0, -1])
        compare(help.title, "Kolo Help")
        compare([help.minimumWidth, help.minimumHeight], [760, 520])
        compare(help.activeChapter.title, "Show Basics")
    }

    function test_showTopic_data() {
        return [
            // The last chapter has two sections: the index stays, nothing is highlighted.
            { tag: "past the last chapter", chapter: 99, section: 2, shown: [13, 2], highlighted: [] },
            { tag: "before the first chapter", chapter: -5, section: 1, shown: [0, 1], highlighted: [1] },
            { tag: "chapter alone", chapter: 3, section: undefined, shown: [3, -1], highlighted: [] },
            { tag: "section past the last", chapter: 2, section: 99, shown: [2, 99], highlighted: [] },
            { tag: "last chapter's third section", chapter: 12, section: 2, shown: [12, 2], highlighted: [2] }
        ]
    }

    function test_showTopic(data) {
        if (data.section === undefined)
            help.showTopic(data.chapter)
        else
            help.showTopic(data.chapter, data.section)
        verify(help.visible)
        compare([help.selectedChapter, help.selectedSection], data.shown)
        compare(chapterList().currentIndex, data.shown[0])
        waitForRendering(help.contentItem)
        compare(sectionCards().length, KoloHelpLibrary.chapters[data.shown[0]].sections.length)
        compare(highlightedSections(), data.highlighted)
    }

    function test_showTopicScrollsToTheTop() {
        help.showTopic(12, 4)
        const flickable = contentFlickable()
        tryVerify(function() { return flickable.contentHeight > flickable.height + 100 }, 2000, "content taller than view")
        flickable.contentY = 100
        help.showTopic(12, 1)
        tryCompare(flickable, "contentY", 0, 2000)
    }

    function test_chapterClickKeepsTheScrollAndClearsTheHighlight() {
        help.showTopic(12, 3)
        const flickable = contentFlickable()
        tryVerify(function() { return flickable.contentHeight > flickable.height + 100 }, 2000)
        wait(20)  // the topic's own scroll to the top has run
        flickable.contentY = 60
        const row = chapterRow(12)
        mouseClick(row)
        compare([help.selectedChapter, help.selectedSection], [12, -1], "the shown chapter's row still clears it")
        compare(flickable.contentY, 60)
        mouseClick(chapterRow(1))
        compare([help.selectedChapter, help.selectedSection], [1, -1])
        compare(help.activeChapter.title, "Singer Rotation and Queue")
    }

    function test_exampleBoxesAndHighlightColours() {
        help.showTopic(0, 2)
        waitForRendering(help.contentItem)
        const cards = sectionCards()
        compare(cards.map(function(card) { return exampleBoxOf(card).visible }), [true, true, false, true])
        sameColor(headingOf(cards[2]).color, operatorState.surfaceTextColor(operatorState.selectionColor),
                  "highlighted heading")
        sameColor(headingOf(cards[0]).color, operatorState.textPrimaryColor, "other headings")
        compare(headingOf(cards[0]).textFormat, Text.PlainText)
    }

    function test_idleRowsReadAgainstTheColumnSurface_data() {
        return [
            { tag: "dark surface", sunken: "#101216", text: "#ffffff" },
            { tag: "light surface", sunken: "#F4F4F4", text: "#000000" }
        ]
    }

    function test_idleRowsReadAgainstTheColumnSurface(data) {
        operatorState.sunkenSurfaceColor = data.sunken
        help.showTopic(0)
        waitForRendering(help.contentItem)
        const idleTitle = chapterRow(2).children[chapterRow(2).children.length - 2]
        verify(idleTitle.text === "Song Search and Library")
        sameColor(idleTitle.color, data.text)
    }

    function test_appearanceOpensTheSettingsPane() {
        help.showTopic(0)
        const button = findItem(help.contentItem, function(node) { return node.text === "Appearance" })
        mouseClick(button)
        compare(operatorState.takeRecorded(), ["showSettingsDialog(14)"])
        compare(operatorState.settingsPaneIndex, 14)
        verify(help.visible, "the help window stays open")
    }

    function test_closeAndDismissHide() {
        help.showTopic(4, 1)
        help.dismissRequested()
        verify(!help.visible)
        help.visible = true
        compare([help.selectedChapter, help.selectedSection], [4, 1], "reopened where it was")
        const header = findItem(help.contentItem, function(node) { return node.hasOwnProperty("centerActions") })
        header.closeRequested()
        verify(!help.visible)
    }

    function test_theHostsBindingSurvivesEveryWayOfHiding() {
        const host = createTemporaryObject(hostComponent, testCase)
        host.dialog.showTopic(2, 1)
        tryCompare(host, "shown", true, 2000)
        host.dialog.dismissRequested()
        tryCompare(host, "shown", false, 2000)
        host.shown = true
        verify(host.dialog.visible, "the host opens it again")
        const header = findItem(host.dialog.contentItem, function(node) { return node.hasOwnProperty("centerActions") })
        header.closeRequested()
        tryCompare(host, "shown", false, 2000)
        host.shown = true
        verify(host.dialog.visible)
        host.shown = false
        verify(!host.dialog.visible)
    }

    function test_chapterSummaryIsTheRowsToolTip() {
        help.showTopic(0)
        waitForRendering(help.contentItem)
        const row = chapterRow(5)
        mouseMove(row, row.width / 2, row.height / 2)
        tryVerify(function() { return ToolTip.toolTip.visible }, 2000)
        compare(ToolTip.toolTip.text, KoloHelpLibrary.chapters[5].summary)
    }
}
