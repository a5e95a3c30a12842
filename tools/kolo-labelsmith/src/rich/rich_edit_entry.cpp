#include "rich/rich_edit_entry.h"

#include "chapters/chapter_relocation.h"
#include "media/edit_document.h"
#include "native/entry.h"
#include "rich/rich_edit.h"
#include "rich/rich_view.h"

namespace kolo::rich {
namespace {

using json::Value;
using lib::fail;
using lib::Result;

constexpr uint64_t kMaxTagSpan = 16777226;

// The view of the tag as passed in; `rewritten` receives the new tag.
Result<Value> handle(const uint8_t* tag_bytes, uint64_t tag_length, const uint8_t* request, uint64_t request_length,
                     std::vector<uint8_t>& rewritten) {
  const auto span =
      tag_bytes == nullptr || tag_length > kMaxTagSpan ? std::nullopt : native::view(tag_bytes, tag_length);
  const auto request_span =
      request_length > media::kEditDocumentLimit ? std::nullopt : native::view(request, request_length);
  if (!span || !request_span) return fail("Invalid rich metadata span");
  auto tag = lib::parse_id3_tag(*span);
  if (!tag) return tag.failure();
  // One view serves as the reply and as what the edit compares against.
  Value view = inspect(*tag);
  if (request != nullptr) {
    auto edits = media::decode_edit_document(*request_span);
    if (!edits) return edits.failure();
    if (!edits->is_object()) return fail("Edits must be an object");
    auto out = apply_edits(*tag, *edits, view);
    if (!out) return out.failure();
    if (auto s = chapters::relocate_offsets(*tag, *out); !s) return s.failure();
    rewritten = std::move(*out);
  }
  return view;
}

}  // namespace
}  // namespace kolo::rich

extern "C" void kolo_rich_metadata_edit(const uint8_t* tag, uint64_t tag_length, const uint8_t* request,
                                        uint64_t request_length, TagResultCallback callback, void* host) {
  if (callback == nullptr) return;
  std::vector<uint8_t> rewritten;
  bool succeeded = false;
  const auto report = kolo::entry::contained_report("Rich metadata failed", [&] {
    auto view = kolo::rich::handle(tag, tag_length, request, request_length, rewritten);
    if (!view) return kolo::entry::failure_report(view.error());
    succeeded = true;
    return std::move(*view);
  });
  kolo::entry::answer(callback, host, report, succeeded ? std::span<const uint8_t>(rewritten) : std::span<const uint8_t>());
}
