// Any accepted tag's frames must tile its bytes exactly, and the rich view of
// whatever the parser accepts must build and serialise (valid UTF-8 throughout).
#include "id3/id3_tag.h"
#include "providers/providers.h"
#include "rich/rich_view.h"
#include "rich/user_text.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> span(data, size);
  auto tag = kolo::lib::parse_id3_tag(span);
  if (!tag) return 0;
  size_t pos = tag->tag_size == 0 ? 0 : 10;
  for (const auto& frame : tag->frames) {
    if (frame.raw.size() < 11 || pos + frame.raw.size() > tag->tag_size ||
        std::memcmp(frame.raw.data(), data + pos, frame.raw.size()) != 0) {
      std::abort();
    }
    pos += frame.raw.size();
    if (frame.id == "TXXX") (void)kolo::rich::read_user_text(frame);
  }
  for (size_t i = pos; i < tag->tag_size; ++i) {
    if (data[i] != 0) std::abort();
  }
  (void)kolo::providers::karaoke_provider_code(tag->frames);
  (void)kolo::json::dump_compact(kolo::rich::inspect(*tag));
  return 0;
}
