#include "compat/compat_entry.h"

#include "automation/structured.h"
#include "compat/compat_review.h"
#include "compat/edited_tag.h"

namespace kolo::compat {
namespace {

using json::Value;

constexpr uint64_t kTagLimit = 16777226;
constexpr uint64_t kRequestLimit = 33554432;

Value review(Bytes span, Bytes request_bytes, std::vector<uint8_t>& converted) {
  auto original = lib::parse_id3_tag(span);
  if (!original) return entry::failure_report(original.error());
  auto request = automation::read_structured(request_bytes, kRequestLimit);
  if (!request) return entry::failure_report(request.error);
  Value edits = std::move(*request.value);
  if (!edits.is_object() || !edits.contains("__id3")) return entry::failure_report("Compatibility plan required");
  const Value plan = std::move(edits["__id3"]);
  edits.erase("__id3");
  auto edited = edited_tag(*original, edits);
  if (!edited) return entry::failure_report(edited.error());
  if (!plan.is_object()) return entry::failure_report("Compatibility plan must be an object");
  auto result = review_plan(*edited, plan);
  if (!result) return entry::failure_report(result.error());
  converted = std::move(result->tag);
  return std::move(result->report);
}

}  // namespace
}  // namespace kolo::compat

extern "C" void kolo_compatibility_review(const uint8_t* tag, uint64_t tag_length, const uint8_t* request,
                                          uint64_t request_length, TagResultCallback callback, void* host) {
  if (callback == nullptr) return;
  std::vector<uint8_t> converted;
  const auto report = kolo::entry::contained_report("Compatibility inspection failed", [&] {
    if (tag_length > kolo::compat::kTagLimit || request_length > kolo::compat::kRequestLimit || tag == nullptr ||
        request == nullptr) {
      return kolo::entry::failure_report("Invalid compatibility span");
    }
    return kolo::compat::review(kolo::lib::Bytes(tag, static_cast<size_t>(tag_length)),
                                kolo::lib::Bytes(request, static_cast<size_t>(request_length)), converted);
  });
  if (report.value("ok", false) == false) converted.clear();
  kolo::entry::answer(callback, host, report, converted);
}
