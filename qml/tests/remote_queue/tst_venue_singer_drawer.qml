import QtQuick
import QtQuick.Controls
import QtTest

RemoteCase {
    id: testCase
    name: "VenueSingerDrawer"
    width: 700
    height: 600

    readonly property var singers: [
        login("", "", { venueRegular: true }),
        login("al", "Al", { venueRegular: true, tagText: "Rock, duets", hasCode: true }),
        login("bo", "<b>Bo</b>", { tagText: "jazz" }),
        login("cy", "Cy", { venueRegular: true, inRotation: true, hasCode: true }),
        login("dee", "Dee Rock")
    ]

    Component { id: spyComponent; SignalSpy {} }

    // Where the singers panel takes a venue singer.
    DropArea {
        id: singersDrop
        x: 400
        width: 300
        height: 600
        keys: ["kolo/venue-singer"]
        property var dropped: []
        onDropped: function(drop) {
            if (String(drop.source.dragKind) === "venueSinger")
                dropped = dropped.concat([drop.source.dragSingerName])
        }
    }

    function openDrawer() {
        operatorState.remoteSingerRows = singers
        singersDrop.dropped = []
        const drawer = create("VenueSingerDrawer.qml", testCase, { height: 600 })
        verify(!drawer.visible, "closed")
        drawer.open = true
        tryCompare(drawer, "width", 320)
        verify(drawer.visible)
        waitForRendering(drawer)
        return drawer
    }

    function spy(drawer, signalName) {
        return createTemporaryObject(spyComponent, testCase, { target: drawer, signalName: signalName })
    }

    function names(drawer) {
        return drawer.filteredRows.map(function(row) { return row.name })
    }

    function test_filters_data() {
        return [
            { tag: "regulars at first", regulars: true, search: "", filter: "", names: ["", "Al", "Cy"] },
            { tag: "all", regulars: false, search: "", filter: "", names: ["", "Al", "<b>Bo</b>", "Cy", "Dee Rock"] },
            { tag: "search matches names and tags", regulars: false, search: " ROCK ", filter: "", names: ["Al", "Dee Rock"] },
            { tag: "tag filter reads tags only", regulars: false, search: "", filter: "rock", names: ["Al"] },
            { tag: "both must match", regulars: false, search: "bo", filter: "duets", names: [] },
            { tag: "no regulars match", regulars: true, search: "dee", filter: "", names: [] }
        ]
    }

    function test_filters(data) {
        const drawer = openDrawer()
        const toggle = named(drawer, "venueSingerRegularsToggle")
        compare(toggle.checked, true)
        if (!data.regulars)
            mouseClick(toggle)
        named(drawer, "venueSingerSearch").text = data.search
        named(drawer, "venueSingerTagFilter").text = data.filter
        compare(names(drawer), data.names)
        compare(named(drawer, "singerShelf").count, data.names.length)
    }

    function test_toggleAndFiltersSurviveClosing() {
        const drawer = openDrawer()
        const toggle = named(drawer, "venueSingerRegularsToggle")
        const label = named(drawer, "venueSingerRegularsLabel")
        compare(label.text, "Regulars")
        mouseClick(toggle)
        compare(label.text, "All")
        named(drawer, "venueSingerSearch").text = "o"
        const filtered = names(drawer)
        drawer.open = false
        tryCompare(drawer, "visible", false)
        drawer.open = true
        tryCompare(drawer, "width", 320)
        compare(toggle.checked, false)
        compare(names(drawer), filtered)
    }

    function test_rowTexts() {
        const drawer = openDrawer()
        mouseClick(named(drawer, "venueSingerRegularsToggle"))
        const expected = [
            { initial: "?", detail: "Code not set", regular: true },
            { initial: "A", detail: "Rock, duets", regular: true },
            { initial: "<", detail: "jazz", regular: false },
            { initial: "C", detail: "Remote code set", regular: true }
        ]
        for (let i = 0; i < expected.length; ++i) {
            const row = named(drawer, "venueSingerRow" + i)
            compare(named(row, "venueSingerInitial").text, expected[i].initial, "initial " + i)
            compare(named(row, "venueSingerDetail").text, expected[i].detail, "detail " + i)
            compare(named(row, "venueSingerRegularMark").visible, expected[i].regular, "regular mark " + i)
            verify(Qt.colorEqual(named(row, "venueSingerBadge").color,
                                 expected[i].regular ? "#197a45" : operatorState.accentColor), "badge " + i)
            for (const name of ["venueSingerName", "venueSingerDetail", "venueSingerInitial"])
                compare(named(row, name).textFormat, Text.PlainText)
        }
        compare(named(named(drawer, "venueSingerRow2"), "venueSingerName").text, "<b>Bo</b>")
    }

    function test_clickAddsAndShortMovesStillClick() {
        const drawer = openDrawer()
        const requests = spy(drawer, "addSingerRequested")
        const row = named(drawer, "venueSingerRow1")
        mouseClick(row, 40, 20)
        mousePress(row, 40, 20)
        mouseMove(row, 45, 24)
        mouseRelease(row, 45, 24)
        mouseClick(named(row, "venueSingerAdd"))
        compare(requests.count, 3)
        compare(requests.signalArguments[2][0], "Al")
        mouseClick(row, 40, 20, Qt.RightButton)
        compare(requests.count, 3, "the right button opens the menu only")
        named(drawer, "venueSinger" + "Menu1").close()
    }

    function test_singerInRotationIsRefused() {
        const drawer = openDrawer()
        const requests = spy(drawer, "addSingerRequested")
        const row = named(drawer, "venueSingerRow2")
        compare(row.singerName, "Cy")
        compare(row.dragKind, "blockedVenueSinger")
        const add = named(row, "venueSingerAdd")
        verify(!add.enabled)
        compare(add.opacity, 0.35)
        compare(named(row, "venueSingerMouse").cursorShape, Qt.ForbiddenCursor)
        mouseClick(row, 40, 20)
        mouseDrag(row, 40, 20, 500, 0)
        compare(requests.count, 0)
        compare(singersDrop.dropped, [])
        verify(!row.dragActive)

        mouseMove(row, 40, 20)
        tryCompare(named(row, "venueSingerDuplicateTip"), "visible", true)
        mouseClick(row, 40, 20, Qt.RightButton)
        const menu = named(drawer, "venueSingerMenu2")
        tryCompare(menu, "opened", true)
        verify(!named(row, "venueSingerDuplicateTip").visible, "the tip gives way to the menu")
        named(menu, "venueSingerManage").triggered()
        compare(operatorState.takeRecorded(), ["showRemoteSingerManagementForSinger[\"Cy\"]"])
        menu.close()
    }

    function test_dragOntoTheSingersPanel() {
        const drawer = openDrawer()
        const requests = spy(drawer, "addSingerRequested")
        const row = named(drawer, "venueSingerRow1")
        mousePress(row, 40, 20)
        mouseMove(row, 44, 20)
        verify(!row.dragActive, "under 8 pixels")
        mouseMove(row, 60, 20)
        verify(row.dragActive)
        compare(row.opacity, 0.62)
        mouseMove(row, 500, 30)
        mouseRelease(row, 500, 30)
        compare(singersDrop.dropped, ["Al"])
        compare(requests.count, 0, "a drag is no click")
        verify(!row.dragActive)

        mousePress(row, 40, 20)
        mouseMove(row, 80, 20)
        mouseMove(row, 200, 20)
        mouseRelease(row, 200, 20)
        compare(singersDrop.dropped, ["Al"], "dropped outside the panel adds nobody")
        compare(requests.count, 0)
    }

    function test_regularToggleFindsTheKeyInAllRows() {
        const drawer = openDrawer()
        named(drawer, "venueSingerSearch").text = "cy"
        compare(names(drawer), ["Cy"])
        const menu = named(drawer, "venueSingerMenu0")
        compare(named(menu, "venueSingerRegularToggle").text, "Remove from Regulars")
        // A sign-up since the rows were shown moves Cy down one.
        operatorState.remoteSingerRows = [login("aa", "Aa")].concat(singers)
        named(menu, "venueSingerRegularToggle").triggered()
        compare(operatorState.takeRecorded(), ["setRemoteSingerVenueRegular[4,false]"])
        drawer.setVenueRegular("gone", true)
        compare(operatorState.takeRecorded(), [], "an unknown key calls nothing")
        compare(drawer.remoteSingerIndexForKey("dee"), 5)
    }

    function test_headerButtons() {
        const drawer = openDrawer()
        const manage = spy(drawer, "manageRequested")
        const closed = spy(drawer, "closeRequested")
        mouseClick(named(drawer, "venueSingerManageButton"))
        compare(manage.count, 1)
        verify(drawer.open, "the main window decides")
        mouseClick(named(drawer, "venueSingerCloseButton"))
        compare(closed.count, 1)
        verify(!drawer.open)
        tryCompare(drawer, "visible", false)
    }

    function test_manyLogins() {
        const rows = []
        for (let i = 0; i < 2000; ++i)
            rows.push(login("s" + i, "Singer " + i, { venueRegular: i % 2 === 0, tagText: i % 10 === 0 ? "x".repeat(300) : "" }))
        operatorState.remoteSingerRows = rows
        const drawer = create("VenueSingerDrawer.qml", testCase, { height: 600, open: true })
        tryCompare(drawer, "width", 320)
        compare(named(drawer, "singerShelf").count, 1000)
        named(drawer, "venueSingerSearch").text = "singer 1999"
        compare(names(drawer), [])
        named(drawer, "venueSingerSearch").text = "singer 1998"
        compare(names(drawer), ["Singer 1998"])
    }
}
