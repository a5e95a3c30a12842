import QtQuick
import QtQuick.Controls
import KoloQtQuick

KoloTestCase {
    id: testCase
    name: "OperatorMenus"

    Component { id: entryComponent; OperatorMenuItem {} }
    Component { id: separatorComponent; OperatorMenuSeparator {} }
    Component { id: plainSeparatorComponent; MenuSeparator {} }
    Component { id: menuComponent; OperatorMenu {} }

    // Builds a menu from a pattern: letters are entries, "|" tidy separators,
    // "!" plain separators.
    function buildMenu(pattern) {
        const menu = createTemporaryObject(menuComponent, stage)
        for (const symbol of pattern) {
            const component = symbol === "|" ? separatorComponent
                            : symbol === "!" ? plainSeparatorComponent : entryComponent
            const item = createTemporaryObject(component, stage, symbol === "|" || symbol === "!" ? {} : { text: symbol })
            menu.addItem(item)
        }
        return menu
    }

    function shown(menu) {
        let text = ""
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            text += item.menuSeparator === true ? "|" : item.text !== undefined && item.text !== "" ? item.text : "!"
        }
        return text
    }

    function test_separatorsTidied_data() {
        return [
            { tag: "leading and doubled", pattern: "|A||B", shown: "A|B" },
            { tag: "trailing", pattern: "A|B|", shown: "A|B" },
            { tag: "only separators", pattern: "||", shown: "" },
            { tag: "plain separators stay", pattern: "!A!!", shown: "!A!!" },
            { tag: "nothing to tidy", pattern: "A|B|C", shown: "A|B|C" }
        ]
    }

    function test_separatorsTidied(data) {
        const menu = buildMenu(data.pattern)
        menu.synchronizeItems()
        compare(shown(menu), data.shown)
        compare(menu.registeredItems.length, data.pattern.length, "taken items stay registered")
    }

    function test_firstTidyIsDeferred() {
        const menu = buildMenu("|A")
        compare(shown(menu), "|A")
        tryCompare(menu, "count", 1)
        compare(shown(menu), "A")
    }

    function test_separatorReturnsWithItsEntry() {
        // The venue list after its separator: empty at first, then one venue.
        const menu = buildMenu("A|")
        menu.synchronizeItems()
        compare(shown(menu), "A")
        const venue = createTemporaryObject(entryComponent, stage, { text: "V" })
        menu.addItem(venue)
        menu.synchronizeItems()
        compare(shown(menu), "A|V")
        venue.destroy()
        wait(0)
        menu.synchronizeItems()
        compare(shown(menu), "A")
        compare(menu.registeredItems.length, 2, "destroyed entries drop out")
    }

    function test_newEntryLandsBeforeItsSuccessor() {
        const menu = buildMenu("A|C")
        menu.synchronizeItems()
        const entry = createTemporaryObject(entryComponent, stage, { text: "B" })
        menu.insertItem(2, entry)
        menu.synchronizeItems()
        compare(shown(menu), "A|BC")
        compare(menu.registeredItems.indexOf(entry), 2)
        // It keeps its place when its neighbours are taken out and put back.
        menu.removeItem(menu.itemAt(0))
        wait(0)
        menu.synchronizeItems()
        compare(shown(menu), "BC")
        compare(menu.registeredItems.indexOf(entry), 1)
    }

    function test_reentryReturnsAtOnce() {
        const menu = buildMenu("|A")
        let nested = 0
        const nest = function() { ++nested; menu.synchronizeItems() }
        menu.contentModel.countChanged.connect(nest)
        menu.synchronizeItems()
        menu.contentModel.countChanged.disconnect(nest)
        verify(nested > 0, "the rearranging signalled while it ran")
        compare(shown(menu), "A")
        verify(!menu.synchronizing)
    }

    function test_menuItemFollowsItsAction() {
        const action = createTemporaryQmlObject("import QtQuick.Controls; Action { text: 'Save'; enabled: false }", stage)
        const bound = createTemporaryObject(entryComponent, stage, { action: action })
        verify(!bound.enabled)
        action.enabled = true
        verify(bound.enabled)
        const free = createTemporaryObject(entryComponent, stage, { text: "<b>Free</b>" })
        verify(free.enabled)
        compare(free.contentItem.textFormat, Text.PlainText, "a venue name is shown as written")
    }

    Component {
        id: contextComponent
        OperatorContextMenu {
            Action { text: "Copy" }
            Action { text: "Remove"; enabled: false }
        }
    }

    function test_contextMenuEntries() {
        const menu = createTemporaryObject(contextComponent, stage)
        menu.popup(stage, 10, 10)
        tryCompare(menu, "opened", true)
        const enabledEntry = menu.itemAt(0)
        const disabledEntry = menu.itemAt(1)
        compare(enabledEntry.contentItem.font.pixelSize, KoloThemeLibrary.buttonPixelSize + 5)
        verify(enabledEntry.implicitWidth >= 190)
        verify(enabledEntry.implicitHeight >= 38)
        compare(disabledEntry.contentItem.opacity, 0.48)
        sameColor(disabledEntry.contentItem.color, operatorState.textSecondaryColor, "disabled text")
        sameColor(disabledEntry.background.color, "transparent", "no highlight fill")
        verify(menu.implicitWidth >= 190 && menu.implicitWidth <= 480)
        menu.close()
    }
}
