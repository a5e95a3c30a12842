// The rich metadata edit entry over a random tag span and a random edit
// document: exactly one reply, valid JSON, and any rewritten tag reads back.
#include "id3/id3_tag.h"
#include "rich/rich_edit_entry.h"

#include "json/json.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void check(const uint8_t* report, uint64_t length, const uint8_t* tag, uint64_t tag_length, void* context) {
  ++*static_cast<int*>(context);
  const auto parsed = kolo::json::read_document(std::string_view(reinterpret_cast<const char*>(report), length));
  if (!parsed || !parsed.value->is_object()) std::abort();
  if (tag_length == 0) return;
  if ((*parsed.value)["ok"] != true || tag_length > 16777226) std::abort();
  const auto reread = kolo::lib::parse_id3_tag(std::span<const uint8_t>(tag, tag_length));
  if (!reread || reread->tag_size != tag_length) std::abort();
}

}  // namespace

// Input: a two-byte little-endian tag length, the tag span, then the edit document.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const size_t tag_length = std::min<size_t>(data[0] | (size_t{data[1]} << 8), size - 2);
  const uint8_t* tag = data + 2;
  const uint8_t* edits = tag + tag_length;
  const size_t edits_length = size - 2 - tag_length;
  int replies = 0;
  kolo_rich_metadata_edit(tag, tag_length, edits, edits_length, &check, &replies);
  if (replies != 1) std::abort();
  return 0;
}
