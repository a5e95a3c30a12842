#include "entry/review_entries.h"

#include "automation/structured.h"
#include "filename/filename.h"
#include "id3/id3_tag.h"
#include "id3v1/id3v1_plan.h"
#include "id3v1/secondary_review.h"
#include "legacy/legacy_plan.h"
#include "legacy/legacy_review.h"
#include "native/entry.h"

namespace kolo::entry {
namespace {

using json::Value;

constexpr uint64_t kSmallRequestLimit = 524288;
constexpr uint64_t kPlanLimit = 33554432;
constexpr uint64_t kLegacyTagLimit = 16777236;
constexpr uint64_t kLeadingTagLimit = 16777226;
constexpr uint64_t kTrailerLimit = 128;
constexpr std::string_view kInternalFailure = "Labelsmith internal failure";

template <class Probe>
int64_t tag_size(const uint8_t* header, uint64_t length, Probe probe) {
  if (header == nullptr || length > 10) return -1;
  auto size = probe(lib::Bytes(header, static_cast<size_t>(length)));
  return size ? int64_t{*size} : -1;
}

// The report and the bytes for the caller to write.
struct Answer {
  Value report;
  std::vector<uint8_t> payload;
};

template <class T>
Answer report_of(lib::Result<T> result) {
  if (!result) return {failure_report(result.error()), {}};
  if constexpr (std::is_same_v<T, Value>) {
    return {std::move(*result), {}};
  } else if constexpr (std::is_same_v<T, id3v1::PlanResult>) {
    return {std::move(result->report), std::move(result->bytes)};
  } else {
    return {std::move(result->report), std::move(result->tag)};
  }
}

// Reads a plan document; nullopt with the answer set when it is refused.
std::optional<Value> read_plan(const uint8_t* plan, uint64_t length, uint64_t limit, std::string_view not_object,
                               Answer& answer) {
  auto document = automation::read_structured(lib::Bytes(plan, static_cast<size_t>(length)), limit);
  if (!document) {
    answer.report = failure_report(document.error);
    return std::nullopt;
  }
  if (!document.value->is_object()) {
    answer.report = failure_report(not_object);
    return std::nullopt;
  }
  return std::move(*document.value);
}

// The reader's type message for a document whose top level is not an object,
// placed at the first byte of the value.
std::string not_an_object(lib::Bytes text) {
  size_t line = 1, column = 1;
  for (uint8_t b : text) {
    if (b != ' ' && b != '\t' && b != '\r' && b != '\n') break;
    if (b == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "type error: expected an object at line " + std::to_string(line) + " column " + std::to_string(column);
}

// Runs the body with every fault turned into the fault text, then answers once.
template <class Body>
void answer_once(TagResultCallback callback, void* context, std::string_view fault_text, Body&& body) noexcept {
  std::vector<uint8_t> payload;
  const Value report = contained_report(fault_text, [&] {
    Answer a = body();
    payload = std::move(a.payload);
    return std::move(a.report);
  });
  if (report.value("ok", false) == false) payload.clear();
  answer(callback, context, report, payload);
}

}  // namespace
}  // namespace kolo::entry

using kolo::entry::Answer;
using kolo::json::Value;
namespace entry = kolo::entry;

extern "C" int64_t kolo_id3_tag_size(const uint8_t* header, uint64_t length) {
  return entry::tag_size(header, length, kolo::lib::parse_id3_header);
}

extern "C" int64_t kolo_legacy_tag_size(const uint8_t* header, uint64_t length) {
  return entry::tag_size(header, length, kolo::legacy::parse_header);
}

extern "C" void kolo_filename_request(const uint8_t* request, uint64_t request_length, TagResultCallback callback,
                                      void* context) {
  if (callback == nullptr) return;
  entry::answer_once(callback, context, entry::kInternalFailure, [&]() -> Answer {
    if (request == nullptr || request_length > entry::kSmallRequestLimit) {
      return {entry::failure_report("Invalid filename request buffer"), {}};
    }
    auto document = kolo::automation::read_structured(kolo::lib::Bytes(request, static_cast<size_t>(request_length)),
                                                      entry::kSmallRequestLimit);
    if (!document) return {entry::failure_report(document.error), {}};
    try {
      return {kolo::filename::apply_request(*document.value), {}};
    } catch (const kolo::filename::Refusal& refusal) {
      return {entry::failure_report(refusal.what()), {}};
    }
  });
}

extern "C" void kolo_legacy_review(const uint8_t* tag, uint64_t tag_length, const uint8_t* plan,
                                   uint64_t plan_length, TagResultCallback callback, void* context) {
  if (callback == nullptr) return;
  entry::answer_once(callback, context, "Legacy review failed", [&]() -> Answer {
    if (tag == nullptr || tag_length > entry::kLegacyTagLimit || plan_length > entry::kPlanLimit ||
        (plan == nullptr && plan_length != 0)) {
      return {entry::failure_report("Invalid legacy review span"), {}};
    }
    const kolo::lib::Bytes span(tag, static_cast<size_t>(tag_length));
    if (plan == nullptr) return entry::report_of(kolo::legacy::review(span));
    Answer refused;
    auto document = entry::read_plan(plan, plan_length, entry::kPlanLimit, "Legacy plan must be an object", refused);
    if (!document) return refused;
    return entry::report_of(kolo::legacy::apply_plan(span, *document));
  });
}

extern "C" void kolo_id3v1_plan(const uint8_t* trailer, uint64_t trailer_length, const uint8_t* plan,
                                uint64_t plan_length, TagResultCallback callback, void* context) {
  if (callback == nullptr) return;
  entry::answer_once(callback, context, entry::kInternalFailure, [&]() -> Answer {
    if (trailer_length > entry::kTrailerLimit || (trailer == nullptr && trailer_length != 0) ||
        plan_length > entry::kSmallRequestLimit || (plan == nullptr && plan_length != 0)) {
      return {entry::failure_report("Invalid ID3v1 buffer"), {}};
    }
    const auto span = *kolo::native::view(trailer, trailer_length);
    if (plan == nullptr) return entry::report_of(kolo::id3v1::review(span));
    Answer refused;
    auto document =
        entry::read_plan(plan, plan_length, entry::kSmallRequestLimit, "ID3v1 plan must be an object", refused);
    if (!document) return refused;
    return entry::report_of(kolo::id3v1::apply_plan(span, *document));
  });
}

extern "C" void kolo_secondary_tag_review(const uint8_t* tag, uint64_t tag_length, const uint8_t* trailer,
                                          uint64_t trailer_length, const uint8_t* plan, uint64_t plan_length,
                                          TagResultCallback callback, void* context) {
  if (callback == nullptr) return;
  entry::answer_once(callback, context, entry::kInternalFailure, [&]() -> Answer {
    if (trailer_length > entry::kTrailerLimit || tag_length > entry::kLeadingTagLimit || tag == nullptr ||
        plan == nullptr || (trailer == nullptr && trailer_length != 0) || plan_length > entry::kPlanLimit) {
      return {entry::failure_report("Invalid secondary-tag span"), {}};
    }
    const kolo::lib::Bytes plan_bytes(plan, static_cast<size_t>(plan_length));
    auto document = kolo::automation::read_structured(plan_bytes, entry::kPlanLimit);
    if (!document) return {entry::failure_report(document.error), {}};
    if (!document.value->is_object()) return {entry::failure_report(entry::not_an_object(plan_bytes)), {}};
    return entry::report_of(kolo::id3v1::review_secondary(kolo::lib::Bytes(tag, static_cast<size_t>(tag_length)),
                                                          *kolo::native::view(trailer, trailer_length),
                                                          *document.value));
  });
}
