import QtQuick
import QtTest

AudienceTestCase {
    id: editorCase
    name: "AdCardsEditor"

    function card(fields) {
        return Object.assign({ title: "Happy hour", enabled: true, mediaType: "text", placement: "fullscreen",
                               startTime: "18:00", endTime: "23:00", durationSeconds: 20, daysOfWeek: [],
                               text: "Two for one", mediaPath: "" }, fields || {})
    }

    function saved(cards) {
        operatorState.scheduledAudienceAdsJson = JSON.stringify(cards)
    }

    function createEditor() {
        return create("audience/AdCardsEditor.qml", { width: 640, height: 1400 })
    }

    function savedCards() {
        return JSON.parse(operatorState.scheduledAudienceAdsJson)
    }

    function test_empty_list_offers_a_first_card_with_the_defaults() {
        const editor = createEditor()
        verify(named(editor, "adEmptyStateCard").visible)
        verify(!named(editor, "adCardForm").visible)
        mouseClick(named(editor, "adCreateFirstButton"))
        verify(!named(editor, "adEmptyStateCard").visible)
        verify(named(editor, "adCardForm").visible)
        compare(named(editor, "adFormHeading").text, "New Ad")
        compare(named(editor, "adStartTimeField").text, "18:00")
        compare(named(editor, "adEndTimeField").text, "23:00")
        compare(named(editor, "adDurationBox").value, 20)
        compare(named(editor, "adSourceBox").currentText, "Text")
        compare(named(editor, "adPlacementBox").currentText, "Fullscreen")
        verify(named(editor, "adEnabledBox").checked)
        verify(named(editor, "adTitleField").activeFocus)
        verify(!named(editor, "adNewCardButton").enabled)
    }

    function test_typed_times_are_normalised_when_editing_finishes_data() {
        return [
            { tag: "four digits", field: "adStartTimeField", typed: "2100", shown: "21:00" },
            { tag: "three digits", field: "adEndTimeField", typed: "930", shown: "09:30" },
            { tag: "minutes past 59", field: "adStartTimeField", typed: "2460", shown: "2460" },
            { tag: "one digit", field: "adEndTimeField", typed: "7", shown: "7" },
            { tag: "already formatted", field: "adEndTimeField", typed: "17:45", shown: "17:45" }
        ]
    }

    function test_typed_times_are_normalised_when_editing_finishes(data) {
        const editor = createEditor()
        editor.add()
        const field = named(editor, data.field)
        field.text = data.typed
        field.editingFinished()
        compare(field.text, data.shown)
    }

    function test_save_refuses_the_first_fault_and_writes_nothing_data() {
        const marquee = "Marquee placement supports text. Choose Fullscreen or Overlay for media."
        const times = "Use different start and end times in 24-hour HH:mm format."
        return [
            { tag: "blank title", draft: { title: "  ", startTime: "7" }, error: "Give this ad a title." },
            { tag: "bad start", draft: { startTime: "2460", text: "" }, error: times },
            { tag: "bad end", draft: { endTime: "7" }, error: times },
            { tag: "equal times", draft: { startTime: "18:00", endTime: "18:00:00" }, error: times },
            { tag: "seconds out of range", draft: { endTime: "18:00:60" }, error: times },
            { tag: "long caption", draft: { text: "x".repeat(513), mediaType: "video", mediaPath: "" },
              error: "Keep the message or caption within 512 characters." },
            { tag: "text card without text", draft: { text: "   ", placement: "marquee" },
              error: "Add the message to display." },
            { tag: "media card without media", draft: { mediaType: "image", mediaPath: " ", placement: "marquee" },
              error: "Choose a media source." },
            { tag: "media marquee", draft: { mediaType: "video", mediaPath: "/ads/a.mp4", placement: "marquee" },
              error: marquee }
        ]
    }

    function test_save_refuses_the_first_fault_and_writes_nothing(data) {
        const editor = createEditor()
        editor.add()
        editor.draft = card(data.draft)
        editor.save()
        compare(editor.errorText, data.error)
        verify(named(editor, "adErrorText").visible)
        verify(editor.dirty)
        compare(operatorState.scheduledAudienceAdsJson, "[]")
        editor.edit("title", "Next")
        compare(editor.errorText, "")
    }

    function test_save_stores_accepted_cards_and_shows_them_saved_data() {
        return [
            { tag: "overnight window", draft: { startTime: "23:00", endTime: "02:00" } },
            { tag: "typed midnight to last minute", draft: { startTime: "0000", endTime: "2359" },
              stored: { startTime: "00:00", endTime: "23:59" } },
            { tag: "caption of 512", draft: { mediaType: "image", mediaPath: "/ads/a.png", text: "x".repeat(512) } },
            { tag: "video overlay", draft: { mediaType: "video", mediaPath: "/ads/a.mp4", placement: "overlay" } },
            { tag: "untrimmed title", draft: { title: " Happy " } }
        ]
    }

    function test_save_stores_accepted_cards_and_shows_them_saved(data) {
        saved([card({ title: "First" })])
        const editor = createEditor()
        mouseClick(named(editor, "adNewCardButton"))
        editor.draft = card(data.draft)
        editor.save()
        compare(editor.errorText, "")
        const cards = savedCards()
        compare(cards.length, 2)
        compare(cards[1], card(Object.assign({}, data.draft, data.stored || {})))
        compare(editor.selectedIndex, 1)
        verify(!editor.dirty)
        compare(named(editor, "adFormHeading").text, "Ad Details")
        compare(named(editor, "adFormState").text, "Saved")
        verify(named(editor, "adDeleteButton").visible)
    }

    function test_saving_an_existing_card_replaces_it_in_place() {
        saved([card({ title: "A" }), card({ title: "B" })])
        const editor = createEditor()
        editor.select(0)
        editor.edit("title", "A2")
        editor.save()
        compare(savedCards().map(function(c) { return c.title }), ["A2", "B"])
        compare(editor.selectedIndex, 0)
    }

    function test_weekdays_are_kept_in_tick_order() {
        const editor = createEditor()
        editor.add()
        mouseClick(named(editor, "adDayFri"))
        mouseClick(named(editor, "adDayMon"))
        compare(editor.draft.daysOfWeek, [5, 1])
        mouseClick(named(editor, "adDayFri"))
        compare(editor.draft.daysOfWeek, [1])
        mouseClick(named(editor, "adDayMon"))
        compare(editor.draft.daysOfWeek, [])
    }

    function test_card_rows_show_schedule_and_content_data() {
        return [
            { tag: "enabled text", card: card(), schedule: "18:00 – 23:00  ·  20 sec", content: "Two for one",
              badge: "TEXT" },
            { tag: "enabled missing", card: (function() { const c = card(); delete c.enabled; return c })(),
              schedule: "18:00 – 23:00  ·  20 sec  ·  Paused", content: "Two for one" },
            { tag: "no duration", card: card({ durationSeconds: 0, enabled: false }),
              schedule: "18:00 – 23:00  ·  45 sec  ·  Paused", content: "Two for one" },
            { tag: "media card", card: card({ mediaType: "video", mediaPath: "/ads/<b>a</b>.mp4", title: "" }),
              schedule: "18:00 – 23:00  ·  20 sec", content: "/ads/<b>a</b>.mp4", title: "Untitled ad" }
        ]
    }

    function test_card_rows_show_schedule_and_content(data) {
        operatorState.scheduledAudienceAdDurationSeconds = 45
        saved([data.card])
        const editor = createEditor()
        compare(named(editor, "adCardSchedule").text, data.schedule)
        compare(named(editor, "adCardContent").text, data.content)
        compare(named(editor, "adCardContent").textFormat, Text.PlainText)
        if (data.title)
            compare(named(editor, "adCardTitle").text, data.title)
        editor.select(0)
        compare(named(editor, "adEnabledBox").checked, data.card.enabled === true)
    }

    function test_a_dirty_draft_holds_the_list_until_cancel() {
        saved([card({ title: "A" })])
        const editor = createEditor()
        editor.select(0)
        editor.edit("title", "Mine")
        verify(!named(editor, "adCardEditButton").enabled)
        operatorState.setScheduledAudienceAdsJson(JSON.stringify([card({ title: "Theirs" }), card({ title: "B" })]))
        compare(editor.cards.length, 1)
        compare(editor.draft.title, "Mine")
        compare(named(editor, "adDiscardButton").text, "Cancel")
        mouseClick(named(editor, "adDiscardButton"))
        compare(editor.cards.length, 2)
        compare(editor.cards[0].title, "Theirs")
        compare(editor.selectedIndex, -1)
        verify(!named(editor, "adCardForm").visible)
    }

    function test_a_viewed_card_follows_changes_from_elsewhere() {
        saved([card({ title: "A" }), card({ title: "B" })])
        const editor = createEditor()
        editor.select(1)
        operatorState.setScheduledAudienceAdsJson(JSON.stringify([card({ title: "A" }), card({ title: "B2" })]))
        compare(named(editor, "adTitleField").text, "B2")
        operatorState.setScheduledAudienceAdsJson(JSON.stringify([card({ title: "A" })]))
        compare(editor.selectedIndex, -1)
    }

    function test_a_full_list_blocks_new_cards_but_not_edits() {
        const many = []
        for (let i = 0; i < 128; ++i)
            many.push(card({ title: "Ad " + i }))
        saved(many)
        const editor = createEditor()
        verify(!named(editor, "adNewCardButton").enabled)
        editor.select(127)
        editor.edit("title", "Last")
        editor.save()
        compare(editor.errorText, "")
        compare(savedCards()[127].title, "Last")
    }

    function test_delete_removes_the_selected_card_only() {
        saved([card({ title: "A" }), card({ title: "B" })])
        const editor = createEditor()
        editor.select(0)
        editor.deleteSelected()
        compare(savedCards().map(function(c) { return c.title }), ["B"])
        compare(editor.selectedIndex, -1)
        operatorState.takeRecorded()
        editor.deleteSelected()
        compare(operatorState.takeRecorded(), [])
    }

    function test_the_caption_area_marks_dirty_only_when_typed_in() {
        saved([card()])
        const editor = createEditor()
        editor.select(0)
        verify(!editor.dirty)
        const area = named(editor, "adTextArea")
        compare(area.text, "Two for one")
        area.forceActiveFocus()
        keyClick(Qt.Key_End)
        keyClick(Qt.Key_Exclam)
        verify(editor.dirty)
        compare(editor.draft.text, "Two for one!")
    }
}
