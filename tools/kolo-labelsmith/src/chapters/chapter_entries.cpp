#include "chapters/chapter_entries.h"

#include "automation/structured.h"
#include "chapters/chapter_repair.h"
#include "native/entry.h"

#include <unordered_set>

namespace kolo::chapters {
namespace {

constexpr uint64_t kRequestLimit = 50331648;

// The decoded request, or the message that refuses it.
Result<Value> decode_request(const uint8_t* request, uint64_t length, const char* bad_span) {
  if (request == nullptr || length > kRequestLimit) return lib::fail(bad_span);
  const auto view = native::view(request, length);
  if (!view) return lib::fail(bad_span);
  auto document = automation::read_structured(*view, kRequestLimit);
  if (!document) return lib::fail(document.error);
  return std::move(*document.value);
}

Status check_inspected_source(const Value& source) {
  if (!source.is_array() || source.size() > kMaxChapterRecords) return lib::fail("Invalid inspected chapter source");
  std::unordered_set<uint64_t> seen;
  for (const Value& record : source) {
    const Value& index = member(record, "sourceIndex");
    if (!is_unsigned_integer(index) || index.get<uint64_t>() > 65535) {
      return lib::fail("Invalid inspected chapter ordinal");
    }
    if (!seen.insert(index.get<uint64_t>()).second || !member(record, "readOnly").is_boolean()) {
      return lib::fail("Invalid inspected chapter source");
    }
  }
  return {};
}

Status validate(const uint8_t* request, uint64_t length) {
  auto document = decode_request(request, length, "Invalid chapter validation span");
  if (!document) return document.failure();
  const Value& doc = *document;
  if (!doc.is_object()) return lib::fail("Chapter validation needs an object");
  if (doc.size() != 4) return lib::fail("Use version/source/writable/records for chapter validation");
  const Value& version = member(doc, "version");
  if (!is_unsigned_integer(version) || (version.get<uint64_t>() != 3 && version.get<uint64_t>() != 4)) {
    return lib::fail("Chapter version must be 3 or 4");
  }
  const Value& source = member(doc, "source");
  if (auto s = check_inspected_source(source); !s) return s;
  const Value& writable = member(doc, "writable");
  if (!writable.is_boolean()) return lib::fail("Chapter writable must be boolean");
  auto plan = apply_edits(static_cast<unsigned>(version.get<uint64_t>()), source, writable.get<bool>(),
                          member(doc, "records"));
  if (!plan) return plan.failure();
  return {};
}

Result<Value> review(const uint8_t* request, uint64_t length) {
  auto document = decode_request(request, length, "Invalid chapter repair span");
  if (!document) return document.failure();
  const Value& doc = *document;
  if (!doc.is_object()) return lib::fail("Chapter repair review must be an object");
  if (doc.size() != 3) return lib::fail("Use source/remove/rebuildContents for repair review");
  const Value& source = member(doc, "source");
  if (!source.is_array()) return lib::fail("Complete inspected source records are required");
  const Value& rebuild = member(doc, "rebuildContents");
  if (!rebuild.is_boolean()) return lib::fail("Rebuild choice must be boolean");
  auto report = repair(source, member(doc, "remove"), rebuild.get<bool>());
  if (!report) return report.failure();
  (*report)["ok"] = true;
  return report;
}

}  // namespace
}  // namespace kolo::chapters

extern "C" void kolo_chapter_validate(const uint8_t* request, uint64_t length, TagResultCallback callback,
                                      void* context) {
  if (callback == nullptr) return;
  const auto report = kolo::entry::contained_report("Chapter validation failed", [&] {
    auto result = kolo::chapters::validate(request, length);
    if (!result) return kolo::entry::failure_report(result.error());
    return kolo::json::Value{{"ok", true}};
  });
  kolo::entry::answer(callback, context, report);
}

extern "C" void kolo_chapter_repair_review(const uint8_t* request, uint64_t length, TagResultCallback callback,
                                           void* context) {
  if (callback == nullptr) return;
  const auto report = kolo::entry::contained_report("Chapter repair review failed", [&] {
    auto result = kolo::chapters::review(request, length);
    if (!result) return kolo::entry::failure_report(result.error());
    return std::move(*result);
  });
  kolo::entry::answer(callback, context, report);
}
