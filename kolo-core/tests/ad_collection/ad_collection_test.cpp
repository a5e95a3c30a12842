#include "ad_collection/ad_collection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Card {
  std::u16string title = u"Happy hour", placement = u"fullscreen", media_type = u"text",
                 start = u"18:00", end = u"20:00", text = u"Two for one", media_path,
                 identifier = u"id-1", alternative = u"id-1-alt", local_path;
  std::vector<int32_t> days;
  int32_t duration = 0;
  uint32_t flags = KOLO_AD_ITEM_ENABLED;

  kolo_ad_item_view view() const {
    using kolo::utf16::text_of;
    return {text_of(title),      text_of(placement), text_of(media_type), text_of(start),
            text_of(end),        text_of(text),      text_of(media_path), text_of(identifier),
            text_of(alternative), text_of(local_path), days.empty() ? nullptr : days.data(),
            days.size(),         duration,           flags};
  }
};

std::u16string str(const kolo_utf16_text& t) { return std::u16string(t.units, t.count); }

struct Parsed {
  kolo_ad_collection* record = nullptr;
  kolo_ad_collection_out out{nullptr, 999};
  ~Parsed() { kolo_ad_collection_free(record); }
};

void parse(const std::vector<Card>& cards, Parsed& parsed) {
  std::vector<kolo_ad_item_view> views;
  for (const auto& c : cards) views.push_back(c.view());
  parsed.record = kolo_ad_collection_parse(views.data(), views.size(), &parsed.out);
  ASSERT_NE(parsed.record, nullptr);
  ASSERT_EQ(parsed.out.count, cards.size());
}

TEST(AdCollection, NormalisesEachCard) {
  struct Case {
    const char* name;
    std::function<void(Card&)> change;
    std::function<void(const kolo_ad_item_result&)> check;
  };
  const Case cases[] = {
      {"video with a path", [](Card& c) { c.media_type = u" VIDEO "; c.media_path = u" /ads/a.mp4 "; },
       [](const kolo_ad_item_result& r) {
         EXPECT_EQ(str(r.media_type), u"video");
         EXPECT_EQ(str(r.media_path), u"/ads/a.mp4");
       }},
      {"video without a path", [](Card& c) { c.media_type = u"video"; },
       [](const kolo_ad_item_result& r) { EXPECT_EQ(str(r.media_type), u"text"); }},
      {"unknown media type", [](Card& c) { c.media_type = u"gif"; c.media_path = u"x"; },
       [](const kolo_ad_item_result& r) { EXPECT_EQ(str(r.media_type), u"text"); }},
      {"local file path kept whole",
       [](Card& c) {
         c.flags |= KOLO_AD_ITEM_LOCAL_FILE;
         c.media_path = u"file:///x";
         c.local_path = u" /x ";
         c.media_type = u"image";
       },
       [](const kolo_ad_item_result& r) {
         EXPECT_EQ(str(r.media_path), u" /x ");
         EXPECT_EQ(str(r.media_type), u"image");
       }},
      {"placement case", [](Card& c) { c.placement = u"Overlay"; },
       [](const kolo_ad_item_result& r) { EXPECT_EQ(str(r.placement), u"overlay"); }},
      {"unknown placement", [](Card& c) { c.placement = u"banner"; },
       [](const kolo_ad_item_result& r) { EXPECT_EQ(str(r.placement), u"fullscreen"); }},
      {"title cut before trim", [](Card& c) { c.title = std::u16string(10, u' ') + std::u16string(120, u'x'); },
       [](const kolo_ad_item_result& r) { EXPECT_EQ(str(r.title).size(), 110u); }},
      {"times trimmed then cut", [](Card& c) { c.start = u"\u3000 18:00:00.000"; c.end = u"20:00 "; },
       [](const kolo_ad_item_result& r) {
         EXPECT_EQ(str(r.start_time), u"18:00:00");
         EXPECT_EQ(str(r.end_time), u"20:00");
       }},
      {"text cut never splits a pair",
       [](Card& c) { c.text = std::u16string(511, u'a') + u"\U0001F600"; },
       [](const kolo_ad_item_result& r) { EXPECT_EQ(str(r.text), std::u16string(511, u'a')); }},
      {"days", [](Card& c) { c.days = {0, 1, 8, 7, 1}; },
       [](const kolo_ad_item_result& r) { EXPECT_EQ(r.day_mask, (1 << 1) | (1 << 7)); }},
      {"disabled", [](Card& c) { c.flags = 0; },
       [](const kolo_ad_item_result& r) { EXPECT_EQ(r.enabled, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Card card;
    c.change(card);
    Parsed parsed;
    parse({card}, parsed);
    c.check(parsed.out.items[0]);
  }
}

TEST(AdCollection, DurationsAndRepeatedIdentifiers) {
  const std::pair<int32_t, int32_t> durations[] = {{3, 5}, {0, 0}, {601, 600}, {-7, 5}, {30, 30}};
  std::vector<Card> cards;
  for (size_t i = 0; i < std::size(durations); ++i) {
    Card c;
    c.duration = durations[i].first;
    c.alternative = u"alt-" + std::u16string(1, static_cast<char16_t>(u'0' + i));
    if (i == 4) c.identifier = u"id-2";
    cards.push_back(c);
  }
  Parsed parsed;
  parse(cards, parsed);
  for (size_t i = 0; i < std::size(durations); ++i) {
    EXPECT_EQ(parsed.out.items[i].duration_seconds, durations[i].second) << i;
  }
  EXPECT_EQ(str(parsed.out.items[0].identifier), u"id-1");
  EXPECT_EQ(str(parsed.out.items[1].identifier), u"alt-1");
  EXPECT_EQ(str(parsed.out.items[2].identifier), u"alt-2");
  EXPECT_EQ(str(parsed.out.items[4].identifier), u"id-2");
}

TEST(AdCollection, RefusedCallsLeaveOutUntouched) {
  Card card;
  kolo_ad_item_view view = card.view();
  kolo_ad_collection_out out{nullptr, 999};
  std::vector<kolo_ad_item_view> many(129, view);
  EXPECT_EQ(kolo_ad_collection_parse(many.data(), many.size(), &out), nullptr);
  EXPECT_EQ(kolo_ad_collection_parse(nullptr, 1, &out), nullptr);
  EXPECT_EQ(kolo_ad_collection_parse(&view, 1, nullptr), nullptr);
  auto odd = view;
  odd.title.units = reinterpret_cast<const char16_t*>(reinterpret_cast<const uint8_t*>(card.title.data()) + 1);
  EXPECT_EQ(kolo_ad_collection_parse(&odd, 1, &out), nullptr);
  auto null_text = view;
  null_text.text = {nullptr, 2};
  EXPECT_EQ(kolo_ad_collection_parse(&null_text, 1, &out), nullptr);
  auto huge = view;
  huge.text.count = uint64_t{1} << 63;
  EXPECT_EQ(kolo_ad_collection_parse(&huge, 1, &out), nullptr);
  auto days = view;
  days.days = nullptr;
  days.day_count = 2;
  EXPECT_EQ(kolo_ad_collection_parse(&days, 1, &out), nullptr);
  auto into_out = view;
  into_out.text = {reinterpret_cast<const char16_t*>(&out), 4};
  EXPECT_EQ(kolo_ad_collection_parse(&into_out, 1, &out), nullptr);
  EXPECT_EQ(out.count, 999u);
  kolo_ad_collection_free(nullptr);

  Parsed empty;
  empty.record = kolo_ad_collection_parse(nullptr, 0, &empty.out);
  ASSERT_NE(empty.record, nullptr);
  EXPECT_EQ(empty.out.count, 0u);
}

constexpr int32_t H = 3600000;
constexpr uint32_t kShow = KOLO_AD_SLOT_ENABLED | KOLO_AD_SLOT_HAS_TEXT;

int64_t pick(const std::vector<kolo_ad_slot>& slots, int64_t now, uint32_t tod, int32_t weekday,
             bool window = false, int32_t interval = 60, bool performance = false) {
  return kolo_ad_slot_select(slots.data(), slots.size(), now, tod, weekday, interval, 15, window,
                             performance);
}

TEST(AdSlots, EligibilityByTimeAndDay) {
  const kolo_ad_slot late_monday{22 * H, 2 * H, 0, 1u << 1, kShow | KOLO_AD_SLOT_LISTS_DAYS};
  struct Case {
    const char* name;
    kolo_ad_slot slot;
    uint32_t tod;
    int32_t weekday;
    bool eligible;
  };
  const Case cases[] = {
      {"23:00 Monday", late_monday, 23u * H, 1, true},
      {"01:00 Tuesday belongs to Monday", late_monday, 1u * H, 2, true},
      {"01:00 Monday belongs to Sunday", late_monday, 1u * H, 1, false},
      {"02:00 is the end", late_monday, 2u * H, 2, false},
      {"Sunday night runs into Monday",
       {22 * H, 2 * H, 0, 1u << 7, kShow | KOLO_AD_SLOT_LISTS_DAYS}, 1u * H, 1, true},
      {"day window", {18 * H, 20 * H, 0, 0, kShow}, 18u * H, 4, true},
      {"before the window", {18 * H, 20 * H, 0, 0, kShow}, 18u * H - 1, 4, false},
      {"start equals end", {18 * H, 18 * H, 0, 0, kShow}, 18u * H, 4, false},
      {"invalid start", {-1, 20 * H, 0, 0, kShow}, 18u * H, 4, false},
      {"disabled", {18 * H, 20 * H, 0, 0, KOLO_AD_SLOT_HAS_TEXT}, 19u * H, 4, false},
      {"days listed but none valid",
       {18 * H, 20 * H, 0, 0, kShow | KOLO_AD_SLOT_LISTS_DAYS}, 19u * H, 4, false},
      {"visual media without a path",
       {18 * H, 20 * H, 0, 0, kShow | KOLO_AD_SLOT_VISUAL_MEDIA}, 19u * H, 4, false},
      {"nothing to show", {18 * H, 20 * H, 0, 0, KOLO_AD_SLOT_ENABLED}, 19u * H, 4, false},
      {"media only", {18 * H, 20 * H, 0, 0, KOLO_AD_SLOT_ENABLED | KOLO_AD_SLOT_HAS_MEDIA}, 19u * H, 4, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pick({c.slot}, 0, c.tod, c.weekday), c.eligible ? 0 : -1) << c.name;
  }
}

TEST(AdSlots, RotationAndDurationWindow) {
  const kolo_ad_slot off{0, 1, 0, 0, 0};
  const kolo_ad_slot first{0, 23 * H, 0, 0, kShow};
  const kolo_ad_slot second{0, 23 * H, 15, 0, kShow};
  const std::vector<kolo_ad_slot> slots{off, first, second};
  EXPECT_EQ(pick(slots, 120000, H, 3), 1);
  EXPECT_EQ(pick(slots, 60000, H, 3), 2);
  EXPECT_EQ(pick(slots, 75000, H, 3, true), -1);
  EXPECT_EQ(pick(slots, 70000, H, 3, true), 2);
  EXPECT_EQ(pick(slots, 75000, H, 3, false), 2);
  EXPECT_EQ(pick(slots, -60000, H, 3), 2) << "negative times rotate too";
  EXPECT_EQ(pick({second}, 75000, H, 3, true, 10), 0) << "period shorter than the duration";
  EXPECT_EQ(pick(slots, 60000, H, 3, false, 60, true), -1);
  EXPECT_EQ(pick(slots, 60000, 86400000u, 3), -1);
  EXPECT_EQ(pick(slots, 60000, H, 0), -1);
  EXPECT_EQ(pick(slots, 60000, H, 8), -1);
  EXPECT_EQ(kolo_ad_slot_select(nullptr, 0, 0, 0, 1, 60, 15, 0, 0), -1);
  EXPECT_EQ(kolo_ad_slot_select(reinterpret_cast<const kolo_ad_slot*>(
                                    reinterpret_cast<const uint8_t*>(slots.data()) + 1),
                                1, 0, H, 3, 60, 15, 0, 0),
            -1);
}

}  // namespace
