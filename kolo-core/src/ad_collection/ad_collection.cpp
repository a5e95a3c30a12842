#include "ad_collection/ad_collection.h"

#include "native/entry.h"
#include "white_space/white_space.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace kolo::native;
using kolo::utf16::cut;
using kolo::utf16::view_of;
using kolo::white_space::trim;

enum Field { kTitle, kPlacement, kMediaType, kStart, kEnd, kText, kMediaPath, kIdentifier, kFields };

}  // namespace

struct kolo_ad_collection {
  std::vector<std::array<std::u16string, kFields>> texts;
  std::vector<kolo_ad_item_result> results;
};

namespace {

bool ascii_iequal(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (x != b[i]) return false;
  }
  return true;
}

// The matching word of `vocabulary` (lower case), else its first word.
std::u16string_view vocabulary_word(std::u16string_view given,
                                    std::span<const std::u16string_view> vocabulary) {
  while (!given.empty() && (given.front() <= 32 || given.front() == 127)) given.remove_prefix(1);
  while (!given.empty() && (given.back() <= 32 || given.back() == 127)) given.remove_suffix(1);
  for (auto word : vocabulary) {
    if (ascii_iequal(given, word)) return word;
  }
  return vocabulary.front();
}

constexpr std::u16string_view kMediaTypes[] = {u"text", u"image", u"video"};
constexpr std::u16string_view kPlacements[] = {u"fullscreen", u"overlay", u"marquee"};

void normalise(const kolo_ad_item_view& item, const std::vector<std::u16string>& earlier_ids,
               std::array<std::u16string, kFields>& out, kolo_ad_item_result& result) {
  std::u16string_view identifier = view_of(item.identifier);
  if (std::find(earlier_ids.begin(), earlier_ids.end(), identifier) != earlier_ids.end()) {
    identifier = view_of(item.alternative_identifier);
  }
  out[kIdentifier] = identifier;
  out[kMediaPath] = (item.flags & KOLO_AD_ITEM_LOCAL_FILE)
                        ? view_of(item.local_file_path)
                        : trim(cut(view_of(item.media_path), 8192));
  std::u16string_view media_type = vocabulary_word(view_of(item.media_type), kMediaTypes);
  if (out[kMediaPath].empty()) media_type = kMediaTypes[0];
  out[kMediaType] = media_type;
  out[kStart] = cut(trim(view_of(item.start_time)), 8);
  out[kEnd] = cut(trim(view_of(item.end_time)), 8);
  out[kTitle] = trim(cut(view_of(item.title), 120));
  out[kPlacement] = vocabulary_word(view_of(item.placement), kPlacements);
  out[kText] = trim(cut(view_of(item.text), 512));

  int32_t mask = 0;
  for (uint64_t i = 0; i < item.day_count; ++i) {
    const int32_t day = item.days[i];
    if (day >= 1 && day <= 7) mask |= 1 << day;
  }
  const int32_t duration = item.duration_seconds == 0 ? 0 : std::clamp(item.duration_seconds, 5, 600);
  result.duration_seconds = duration;
  result.enabled = (item.flags & KOLO_AD_ITEM_ENABLED) ? 1 : 0;
  result.day_mask = mask;
  result.zero = 0;
}

bool item_views_ok(const kolo_ad_item_view& item, const void* out, uint64_t out_size) {
  const kolo_utf16_text* texts[] = {&item.title,     &item.placement,  &item.media_type,
                                    &item.start_time, &item.end_time,  &item.text,
                                    &item.media_path, &item.identifier, &item.alternative_identifier,
                                    &item.local_file_path};
  for (const auto* t : texts) {
    if (!kolo::utf16::checked(*t) || overlaps(t->units, kolo::utf16::byte_size(*t), out, out_size)) {
      return false;
    }
  }
  auto days = record_array<int32_t>(item.days, item.day_count, 4);
  return days && !overlaps(item.days, days->size_bytes(), out, out_size);
}

}  // namespace

extern "C" kolo_ad_collection* kolo_ad_collection_parse(const kolo_ad_item_view* items,
                                                        uint64_t count,
                                                        kolo_ad_collection_out* out) {
  if (count > KOLO_AD_MAX_ITEMS) return nullptr;
  auto list = record_array<kolo_ad_item_view>(items, count, 8);
  if (!list || !out || !aligned(out, 8) || wraps(out, sizeof(*out)) ||
      overlaps(items, list->size_bytes(), out, sizeof(*out))) {
    return nullptr;
  }
  for (const auto& item : *list) {
    if (!item_views_ok(item, out, sizeof(*out))) return nullptr;
  }
  return contained<kolo_ad_collection*>(nullptr, [&] {
    auto record = std::make_unique<kolo_ad_collection>();
    record->texts.resize(list->size());
    record->results.resize(list->size());
    std::vector<std::u16string> ids;
    for (size_t i = 0; i < list->size(); ++i) {
      normalise((*list)[i], ids, record->texts[i], record->results[i]);
      ids.push_back(record->texts[i][kIdentifier]);
    }
    // Views only once every text is in place.
    for (size_t i = 0; i < list->size(); ++i) {
      auto& r = record->results[i];
      const auto& t = record->texts[i];
      using kolo::utf16::text_of;
      r.title = text_of(t[kTitle]);
      r.placement = text_of(t[kPlacement]);
      r.media_type = text_of(t[kMediaType]);
      r.start_time = text_of(t[kStart]);
      r.end_time = text_of(t[kEnd]);
      r.text = text_of(t[kText]);
      r.media_path = text_of(t[kMediaPath]);
      r.identifier = text_of(t[kIdentifier]);
    }
    *out = kolo_ad_collection_out{record->results.data(), record->results.size()};
    return record.release();
  });
}

extern "C" void kolo_ad_collection_free(kolo_ad_collection* record) { delete record; }

namespace {

constexpr int64_t kDayMs = 86400000;

bool eligible(const kolo_ad_slot& slot, int64_t t, int32_t weekday) {
  if (!(slot.flags & KOLO_AD_SLOT_ENABLED) || slot.start_ms < 0 || slot.end_ms < 0 || slot.start_ms == slot.end_ms ||
      slot.start_ms >= kDayMs || slot.end_ms >= kDayMs) {
    return false;
  }
  int32_t day = weekday;
  if (slot.start_ms < slot.end_ms) {
    if (t < slot.start_ms || t >= slot.end_ms) return false;
  } else {
    // Runs over midnight: after midnight it belongs to the previous day.
    if (t < slot.start_ms && t >= slot.end_ms) return false;
    if (t < slot.end_ms) day = weekday == 1 ? 7 : weekday - 1;
  }
  if ((slot.flags & KOLO_AD_SLOT_VISUAL_MEDIA) && !(slot.flags & KOLO_AD_SLOT_HAS_MEDIA)) return false;
  const bool every_day = !(slot.flags & KOLO_AD_SLOT_LISTS_DAYS) && slot.day_mask == 0;
  if (!every_day && !(slot.day_mask & (1u << day))) return false;
  return (slot.flags & (KOLO_AD_SLOT_HAS_TEXT | KOLO_AD_SLOT_HAS_MEDIA)) != 0;
}

}  // namespace

extern "C" int64_t kolo_ad_slot_select(const kolo_ad_slot* slots, uint64_t count, int64_t now_ms,
                                       uint32_t time_of_day_ms, int32_t weekday,
                                       int32_t interval_seconds, int32_t default_duration_seconds,
                                       uint8_t duration_window, uint8_t performance_showing) {
  auto list = record_array<kolo_ad_slot>(slots, count, 4);
  if (count == 0 || !list || weekday < 1 || weekday > 7 || time_of_day_ms >= kDayMs ||
      performance_showing) {
    return -1;
  }
  int64_t n = 0;
  for (const auto& slot : *list) n += eligible(slot, time_of_day_ms, weekday) ? 1 : 0;
  if (n == 0) return -1;

  const int64_t period = std::max<int64_t>(int64_t{interval_seconds} * 1000, 1);
  const int64_t q = now_ms / period;
  const int64_t k = ((q % n) + n) % n;
  const int64_t r = now_ms - q * period;

  int64_t seen = 0;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& slot = (*list)[i];
    if (!eligible(slot, time_of_day_ms, weekday) || seen++ != k) continue;
    if (!duration_window) return static_cast<int64_t>(i);
    const int32_t seconds = slot.duration_seconds > 0 ? slot.duration_seconds : default_duration_seconds;
    const int64_t d = std::max<int64_t>(int64_t{seconds} * 1000, 1);
    if (period <= d || r < d) return static_cast<int64_t>(i);
    return -1;
  }
  invariant_broken();
}
