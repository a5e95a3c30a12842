#include "generation/generation.h"

#include "native/entry.h"
#include "native/utf8.h"

#include <array>
#include <optional>
#include <string_view>

namespace {

using namespace kolo::native;

constexpr std::string_view kFiveColumns = "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle";
constexpr std::string_view kSixColumns = "ordinal\tmedia_rel\tcdg_rel\tartist\ttitle\tprovider";

// A line view that is well-formed UTF-8 without NUL bytes, or the refusal.
NativeStatus check_line_text(std::string_view text) {
  const size_t valid = utf8_valid_prefix(text);
  if (valid != text.size()) return malformed(valid);
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) return malformed(nul);
  return ok();
}

// Unsigned 32-bit decimal: digits after one optional plus sign.
std::optional<uint64_t> parse_u32(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    if (value > UINT32_MAX) return std::nullopt;
  }
  return value;
}

}  // namespace

extern "C" NativeStatus kolo_index_track_header_check(const void* line, uint64_t length,
                                                      uint64_t* column_count_out) {
  if (!column_count_out) return invalid_argument();
  if (!line && length != 0) return invalid_argument(length);
  if (length > KOLO_TRACK_LINE_MAX) return too_large(KOLO_TRACK_LINE_MAX, length);
  auto text = text_view(line, length);
  if (!text) return invalid_argument(length);
  if (text->empty()) return malformed(0);
  if (auto s = check_line_text(*text); !is_ok(s)) return s;
  if (*text == kFiveColumns) {
    *column_count_out = 5;
  } else if (*text == kSixColumns) {
    *column_count_out = 6;
  } else {
    return malformed(0);
  }
  return ok();
}

extern "C" NativeStatus kolo_index_track_fields_decode(const void* row, uint64_t length,
                                                       uint64_t expected_ordinal,
                                                       kolo_track_field_range* ranges,
                                                       uint64_t capacity,
                                                       uint64_t* field_count_out) {
  if (capacity < KOLO_TRACK_FIELDS_MAX || !ranges || !field_count_out) {
    return buffer_too_small(KOLO_TRACK_FIELDS_MAX, capacity);
  }
  if (expected_ordinal >= KOLO_TRACK_ORDINAL_LIMIT) {
    return too_many(KOLO_TRACK_ORDINAL_LIMIT, expected_ordinal);
  }
  if (length > KOLO_TRACK_LINE_MAX) return too_large(KOLO_TRACK_LINE_MAX, length);
  auto text = text_view(row, length);
  if (!text) return invalid_argument(length);
  if (auto s = check_line_text(*text); !is_ok(s)) return s;

  std::array<kolo_track_field_range, KOLO_TRACK_FIELDS_MAX> found{};
  uint64_t count = 0;
  uint64_t start = 0;
  while (true) {
    const size_t tab = text->find('\t', start);
    const uint64_t end = tab == std::string_view::npos ? text->size() : tab;
    if (count == KOLO_TRACK_FIELDS_MAX) {
      return status(static_cast<StatusKind>(KOLO_TRACK_FIELD_COUNT), end, KOLO_TRACK_FIELDS_MAX,
                    KOLO_TRACK_FIELDS_MAX + 1);
    }
    if (end - start > KOLO_GENERATION_FIELD_MAX) {
      return too_large(KOLO_GENERATION_FIELD_MAX, end - start, start);
    }
    found[count++] = {start, end - start};
    if (tab == std::string_view::npos) break;
    start = end + 1;
  }
  if (count < KOLO_TRACK_FIELDS_MIN) {
    return status(static_cast<StatusKind>(KOLO_TRACK_FIELD_COUNT), 0, KOLO_TRACK_FIELDS_MIN, count);
  }
  const auto ordinal = parse_u32(text->substr(found[0].offset, found[0].length));
  if (ordinal != expected_ordinal) {
    return status(StatusKind::Malformed, 0, expected_ordinal, ordinal.value_or(UINT64_MAX));
  }
  if (found[1].length == 0) return status(StatusKind::NotFound, found[1].offset, 1, 0);

  for (uint64_t i = 0; i < count; ++i) ranges[i] = found[i];
  *field_count_out = count;
  return ok();
}
