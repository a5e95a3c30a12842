import QtQuick
import QtTest

AudienceTestCase {
    name: "AudienceMessageCards"

    function test_cards_place_and_nudge() {
        const hostile = "<img src=\"http://127.0.0.1:9/x.png\"><font size=7>X"
        Object.assign(operatorState, { audienceTextFields: [hostile, "   "], audienceTextFieldXPositions: [-40, 0],
                                       audienceTextFieldYPositions: [9000, 0], audienceTextFieldFontSizes: [30, 20] })
        const window = createWindow()
        showWindow(window)
        const cards = findAll(window.contentItem, function(node) { return node.objectName === "audienceMessageCard" })
        compare(cards.length, 2)
        verify(!cards[1].visible, "blank text shows no card")
        const content = named(window.contentItem, "audienceContentArea")
        const card = cards[0]
        compare(named(card, "audienceMessageText").textFormat, Text.PlainText)
        compare(Qt.point(card.x, card.y), Qt.point(0, content.height - card.height))

        const guides = named(window.contentItem, "audienceAlignmentGuides")
        verify(!guides.visible)
        mousePress(card, 5, 5)
        verify(guides.visible, "guides while a card is held")
        mouseRelease(card, 5, 5)
        verify(!guides.visible)
        compare(content.selectedMessageIndex, 0)
        compare(operatorState.takeRecorded().pop(), "setAudienceTextFieldPosition([0,0," + Math.round(content.height - card.height) + ",true])")
        operatorState.audienceTextFields = ["Welcome", "   "]
        operatorState.audienceTextFieldXPositions = [100, 0]
        operatorState.audienceTextFieldYPositions = [100, 0]
        content.nudgeSelectedMessage(10, 0)
        compare(operatorState.takeRecorded(), ["setAudienceTextFieldPosition([0,110,100,true])"])
        content.selectedMessageIndex = 5
        content.nudgeSelectedMessage(10, 0)
        compare(operatorState.takeRecorded(), [], "a stale selection moves nothing")
        perform()
        verify(!named(window.contentItem, "audienceMessageCard").visible)
    }
}
