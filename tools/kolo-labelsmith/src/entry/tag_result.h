// The answer path shared by the tag library's request entries: one compact
// JSON report (and optional tag bytes) through the caller's result callback.
#pragma once

#include "json/json.h"

#include <cstdint>

#ifdef __cplusplus
extern "C" {
#endif

// (report, report length, tag bytes or null, tag length, caller context); both
// ranges are valid only while the callback runs.
typedef void (*TagResultCallback)(const uint8_t* report, uint64_t report_length, const uint8_t* tag,
                                  uint64_t tag_length, void* context);

#ifdef __cplusplus
}  // extern "C"

#include <cstdlib>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <string_view>

namespace kolo::entry {

// {"ok": false, "error": message}
inline json::Value failure_report(std::string_view message) {
  json::Value report = json::Value::object();
  report["ok"] = false;
  report["error"] = std::string(message);
  return report;
}

// Builds the report; any fault inside becomes the entry's fixed failure text.
// Running out of memory ends the process.
template <class Body>
json::Value contained_report(std::string_view fault_text, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    std::abort();
  } catch (...) {
    try {
      return failure_report(fault_text);
    } catch (...) {
      std::abort();
    }
  }
}

// Calls back exactly once with the compact report and the tag bytes, if any.
// Reports hold only valid UTF-8; a report that cannot be written is a broken
// invariant and ends the process rather than unwinding into the caller.
inline void answer(TagResultCallback callback, void* context, const json::Value& report,
                   std::span<const uint8_t> tag = {}) noexcept {
  std::string text;
  try {
    text = json::dump_compact(report);
  } catch (...) {
    std::abort();
  }
  callback(reinterpret_cast<const uint8_t*>(text.data()), text.size(), tag.empty() ? nullptr : tag.data(),
           tag.size(), context);
}

}  // namespace kolo::entry
#endif
