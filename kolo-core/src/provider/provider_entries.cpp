#include "provider/provider_entries.h"

#include "native/entry.h"
#include "native/utf8.h"
#include "provider/filename_provider.h"
#include "provider/provider_code.h"

#include <optional>

namespace {

using namespace kolo::native;

// A text of at most 32768 bytes of valid UTF-8, or the status that refuses it.
std::optional<std::string_view> checked_text(const void* data, uint64_t length, NativeStatus& status) {
  if (length > KOLO_PROVIDER_MAX_TEXT) {
    status = too_large(KOLO_PROVIDER_MAX_TEXT, length);
    return std::nullopt;
  }
  auto text = text_view(data, length);
  if (!text) {
    status = invalid_argument(length);
    return std::nullopt;
  }
  if (!utf8_valid(*text)) {
    status = malformed(0);
    return std::nullopt;
  }
  return text;
}

NativeStatus write_code(const std::optional<std::string>& code, uint8_t* buffer, uint64_t capacity,
                        uint64_t* length) {
  const std::string_view bytes = code ? std::string_view(*code) : std::string_view();
  if (capacity < bytes.size()) return buffer_too_small(bytes.size(), capacity);
  if (buffer == nullptr && !bytes.empty()) return invalid_argument();
  std::copy(bytes.begin(), bytes.end(), buffer);
  *length = bytes.size();
  return ok();
}

}  // namespace

extern "C" NativeStatus kolo_provider_code_normalize(const uint8_t* text, uint64_t text_length, uint8_t* code,
                                                     uint64_t code_capacity, uint64_t* code_length) {
  NativeStatus status = ok();
  const auto checked = checked_text(text, text_length, status);
  if (!checked) return status;
  const auto normalized = kolo::provider::parse_code(*checked);
  if (code_length == nullptr) return invalid_argument();
  return write_code(normalized, code, code_capacity, code_length);
}

extern "C" NativeStatus kolo_provider_from_filename(const uint8_t* name, uint64_t name_length,
                                                    const KoloView* table, uint64_t table_count,
                                                    uint64_t* display_offset, uint64_t* display_length,
                                                    uint8_t* code, uint64_t code_capacity, uint64_t* code_length) {
  if (table_count > KOLO_PROVIDER_MAX_TABLE || display_offset == nullptr || display_length == nullptr ||
      code_length == nullptr) {
    return invalid_argument();
  }
  const auto entries = record_array<KoloView>(table, table_count);
  if (!entries) return invalid_argument();
  NativeStatus status = ok();
  const auto text = checked_text(name, name_length, status);
  if (!text) return status;

  const auto group = kolo::provider::find_filename_group(*text);
  bool known = false;
  if (group.bracketed) {
    for (const KoloView& entry : *entries) {
      const auto listed = checked_text(entry.data, entry.length, status);
      if (!listed) return status;
      known = known || (group.code && *listed == *group.code);
    }
  }
  const bool found = known && !group.display.empty();
  const std::string_view display = found ? group.display : group.trimmed;
  if (auto written = write_code(found ? group.code : std::nullopt, code, code_capacity, code_length); !is_ok(written)) {
    return written;
  }
  *display_offset = static_cast<uint64_t>(display.data() - text->data());
  *display_length = display.size();
  return ok();
}
