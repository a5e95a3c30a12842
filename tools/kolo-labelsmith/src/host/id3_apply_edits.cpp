#include "host/id3_apply_edits.h"

#include "automation/structured.h"
#include "native/entry.h"
#include "providers/providers.h"
#include "rich/field_edits.h"
#include "rich/new_frames.h"
#include "text/unicode_text.h"

#include <algorithm>

namespace kolo::lib {
namespace {

using json::Value;

constexpr size_t kBasicFields = 7;  // the leading rows of the field table
constexpr uint64_t kMaxTagSpan = 16777226;
constexpr uint64_t kMaxEditBytes = 524288;
constexpr size_t kMaxFieldBytes = 65536;

const rich::FieldRow* basic_field(std::string_view name) {
  const auto end = rich::kFieldTable.begin() + kBasicFields;
  const auto it = std::find_if(rich::kFieldTable.begin(), end, [&](const rich::FieldRow& r) { return r.name == name; });
  return it == end ? nullptr : &*it;
}

Value report_of(const Id3Tag& tag) {
  Value fields = Value::object();
  for (const auto& [name, text] : tag.fields) fields[name] = text;
  Value report = Value::object();
  report["ok"] = true;
  report["loaded"] = tag.tag_size > 0;
  report["audioOffset"] = tag.tag_size;
  report["fields"] = std::move(fields);
  report["karaokeProvider"] = providers::karaoke_provider_code(tag.frames).value_or("");
  report["karaokeProviderPresent"] = providers::has_karaoke_provider_frame(tag.frames);
  return report;
}

// The report of the tag as read; `rebuilt` receives the new tag when edits are given.
Result<Value> handle(const uint8_t* tag_bytes, uint64_t tag_length, const uint8_t* edits, uint64_t edits_length,
                     std::vector<uint8_t>& rebuilt) {
  const auto span = tag_bytes == nullptr || tag_length > kMaxTagSpan ? std::nullopt : native::view(tag_bytes, tag_length);
  const auto edit_span = edits_length > kMaxEditBytes ? std::nullopt : native::view(edits, edits_length);
  if (!span || !edit_span) return fail("Invalid Labelsmith input buffer");
  auto tag = parse_id3_tag(*span);
  if (!tag) return tag.failure();
  if (edits != nullptr) {
    auto decoded = automation::read_structured(*edit_span, kMaxEditBytes);
    if (!decoded) return fail(decoded.error);
    if (!decoded.value->is_object()) return fail("Metadata edits must be an object");
    auto out = apply_id3_edits(*tag, *decoded.value);
    if (!out) return out.failure();
    rebuilt = std::move(*out);
  }
  return report_of(*tag);
}

}  // namespace

Result<std::vector<uint8_t>> apply_id3_edits(const Id3Tag& tag, const Value& edits) {
  std::vector<const rich::FieldRow*> named;
  for (const auto& [name, value] : edits.items()) {
    const rich::FieldRow* row = basic_field(name);
    if (row == nullptr) return fail("Unknown metadata field: " + name);
    if (!value.is_string()) return fail("Metadata fields must be strings");
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > kMaxFieldBytes || text.find('\0') != std::string::npos) {
      return fail("Metadata field exceeds bounds or contains NUL");
    }
    named.push_back(row);
  }
  std::vector<uint8_t> out = rich::start_tag();
  for (const auto& frame : tag.frames) {
    bool dropped = false;
    for (const rich::FieldRow* row : named) {
      auto replaced = rich::replaced_by_field(*row, frame);
      if (!replaced) return replaced.failure();
      if ((dropped = *replaced)) break;
    }
    if (!dropped) out.insert(out.end(), frame.raw.begin(), frame.raw.end());
  }
  for (size_t i = 0; i < kBasicFields; ++i) {
    const rich::FieldRow& row = rich::kFieldTable[i];
    if (std::find(named.begin(), named.end(), &row) == named.end()) continue;
    const std::string_view trimmed = text::trim_white_space(edits[std::string(row.name)].get_ref<const std::string&>());
    if (!trimmed.empty()) rich::append_field_frame(out, row, {std::string(trimmed)}, tag.version);
  }
  if (out.size() - rich::kTagHeaderSize > kMaxId3Size) return fail("Rewritten tag exceeds the 16 MiB limit");
  rich::finish_tag(out, tag.version);
  return out;
}

}  // namespace kolo::lib

extern "C" void kolo_id3_apply_edits(const uint8_t* tag, uint64_t tag_length, const uint8_t* edits,
                                     uint64_t edits_length, TagResultCallback callback, void* user_data) {
  if (callback == nullptr) return;
  std::vector<uint8_t> rebuilt;
  bool succeeded = false;
  const auto report = kolo::entry::contained_report("Labelsmith internal failure", [&] {
    auto result = kolo::lib::handle(tag, tag_length, edits, edits_length, rebuilt);
    if (!result) return kolo::entry::failure_report(result.error());
    succeeded = true;
    return std::move(*result);
  });
  kolo::entry::answer(callback, user_data, report,
                      succeeded ? std::span<const uint8_t>(rebuilt) : std::span<const uint8_t>());
}
