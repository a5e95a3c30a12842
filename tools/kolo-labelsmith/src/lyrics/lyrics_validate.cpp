#include "lyrics/lyrics_validate.h"

#include "automation/structured.h"
#include "chapters/chapter_frames.h"
#include "lyrics/lyric_edits.h"
#include "lyrics/lyric_records.h"
#include "native/entry.h"

#include <unordered_set>

namespace kolo::lyrics {
namespace {

using chapters::is_unsigned_integer;
using chapters::member;
using json::Value;
using lib::fail;
using lib::Status;

constexpr uint64_t kRequestLimit = 33554432;

Status check_source(const Value& source) {
  if (!source.is_array() || source.size() > kMaxLyricRecords) return fail("Invalid inspected lyric source");
  return {};
}

Status check_source_records(const Value& source) {
  std::unordered_set<uint64_t> seen;
  for (const Value& record : source) {
    const Value& index = member(record, "sourceIndex");
    if (!is_unsigned_integer(index) || index.get<uint64_t>() > 65535) {
      return fail("Invalid inspected lyric source index");
    }
    if (!seen.insert(index.get<uint64_t>()).second || !member(record, "readOnly").is_boolean()) {
      return fail("Invalid or duplicated inspected lyric source");
    }
  }
  return {};
}

Status validate(const uint8_t* request, uint64_t length) {
  const auto view = request == nullptr || length > kRequestLimit ? std::nullopt : native::view(request, length);
  if (!view) return fail("Invalid lyrics validation span");
  auto decoded = automation::read_structured(*view, kRequestLimit);
  if (!decoded) return fail(decoded.error);
  const Value& doc = *decoded.value;
  if (!doc.is_object()) return fail("Lyrics request must be an object");
  if (doc.size() != 4 || !doc.contains("records")) {
    return fail("Use version/source/limited/records for lyric draft validation");
  }
  const Value& version = member(doc, "version");
  if (!is_unsigned_integer(version) || (version.get<uint64_t>() != 3 && version.get<uint64_t>() != 4)) {
    return fail("Lyrics ID3 version must be 3 or 4");
  }
  const Value& source = member(doc, "source");
  if (auto s = check_source(source); !s) return s;
  const Value& limited = member(doc, "limited");
  if (!limited.is_boolean()) return fail("Lyrics limited must be a boolean");
  if (auto s = check_source_records(source); !s) return s;
  auto plan = apply_edits(static_cast<unsigned>(version.get<uint64_t>()), source, !limited.get<bool>(),
                          doc["records"]);
  if (!plan) return plan.failure();
  return {};
}

}  // namespace
}  // namespace kolo::lyrics

extern "C" void kolo_lyrics_validate(const uint8_t* request, uint64_t length, TagResultCallback callback,
                                     void* host) {
  if (callback == nullptr) return;
  const auto report = kolo::entry::contained_report("Lyrics validation failed", [&] {
    auto result = kolo::lyrics::validate(request, length);
    if (!result) return kolo::entry::failure_report(result.error());
    return kolo::json::Value{{"ok", true}};
  });
  kolo::entry::answer(callback, host, report);
}
