// Text clean-ups and CSV cells over arbitrary bytes: in-place rewrites never
// grow, the clean-up leaves well-formed UTF-8, and every cell matches its size.
#include "native/utf8.h"
#include "settings/text_cleanup.h"
#include "text/csv_cells.h"

#include <cstdlib>
#include <string>

namespace {

void check_cell(uint64_t (*encode)(const void*, uint64_t, void*, uint64_t), uint64_t size,
                const std::string& text) {
  if (size == UINT64_MAX || size < text.size()) std::abort();
  std::string out(size, '\0');
  if (encode(text.data(), text.size(), out.data(), out.size()) != size) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  std::string cleaned = input;
  const uint64_t n = kolo_utf8_cleanup(cleaned.data(), cleaned.size());
  if (n > size || !kolo::native::utf8_valid(std::string_view(cleaned).substr(0, n))) std::abort();

  std::string separated = input;
  if (kolo_text_separators_to_space(separated.data(), separated.size()) > size) std::abort();

  const uint64_t budget = size ? data[0] : 0;
  if (kolo_utf8_truncate(input.data(), size, budget) > size) std::abort();
  if (kolo_utf8_char_offset(input.data(), size, budget) > size) std::abort();

  check_cell(kolo_csv_field_encode, kolo_csv_field_size(input.data(), size), input);
  check_cell(kolo_ad_csv_encode, kolo_ad_csv_encode(input.data(), size, nullptr, 0), input);
  return 0;
}
