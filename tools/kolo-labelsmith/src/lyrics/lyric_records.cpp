#include "lyrics/lyric_records.h"

#include "compat/text_values.h"
#include "native/utf8.h"
#include "rich/user_text.h"

#include <algorithm>
#include <string>

namespace kolo::lyrics {
namespace {

using json::Value;
using lib::Bytes;
using lib::fail;
using lib::Result;

constexpr size_t kMaxContent = 279552;

bool is_lyric_frame(const lib::Id3Frame& frame) { return frame.id == "USLT" || frame.id == "SYLT"; }

const char* kind_of(const lib::Id3Frame& frame) { return frame.id == "USLT" ? "plain" : "synchronized"; }

Result<Value> read_cues(Bytes rest, uint8_t encoding, Bytes descriptor) {
  Value cues = Value::array();
  uint32_t previous = 0;
  size_t total = 0;
  while (!rest.empty()) {
    if (cues.size() == kMaxCues) return fail("Lyrics exceed 4096 cues");
    auto split = rich::read_terminated_text(rest, encoding);
    if (!split) return split.failure();
    if (split->remaining.size() < 4) return fail("Truncated lyrics timestamp");
    auto text = compat::decode_text_value(split->text, encoding, descriptor);
    if (!text) return text.failure();
    if (auto bound = check_bound(*text, kMaxText); !bound) return bound.failure();
    total += text->size();
    if (total > kMaxText) return fail("Lyrics exceed 65536 text bytes");
    const uint32_t time = lib::read_be32(split->remaining.data());
    if (time < previous) return fail("Unsorted lyrics timestamps are preserved without editing");
    previous = time;
    cues.push_back(Value{{"time", time}, {"text", std::move(*text)}});
    rest = split->remaining.subspan(4);
  }
  return cues;
}

Result<Value> read_record(const lib::Id3Frame& frame, size_t source_index, unsigned version) {
  if (frame.flagged()) return fail("Flagged lyrics are preserved without decoding");
  const bool synchronized = frame.id == "SYLT";
  const size_t header = synchronized ? 6 : 4;
  const Bytes content = frame.body();
  if (content.size() < header || content.size() > kMaxContent) return fail("Truncated or over-limit lyrics frame");
  const uint8_t encoding = content[0];
  if (encoding > 3 || (version == 3 && encoding > 1)) {
    return fail("Lyrics encoding is not valid for this ID3 version");
  }
  const std::string language(reinterpret_cast<const char*>(content.data() + 1), 3);
  if (!native::utf8_valid(language)) return fail("Invalid lyric language");
  if (!is_language_code(language)) return fail(kLanguageMessage);
  auto split = rich::read_terminated_text(content.subspan(header), encoding);
  if (!split) return split.failure();
  const Bytes descriptor = split->text;
  auto description = compat::decode_text_value(descriptor, encoding, descriptor);
  if (!description) return description.failure();
  if (auto bound = check_bound(*description, kMaxDescription); !bound) return bound.failure();

  Value record = Value::object();
  record["kind"] = kind_of(frame);
  record["language"] = language;
  record["description"] = std::move(*description);
  record["sourceIndex"] = source_index;
  record["readOnly"] = false;
  if (synchronized) {
    const uint8_t format = content[4], content_type = content[5];
    if ((format != 1 && format != 2) || content_type > (version == 3 ? 6 : 8)) {
      return fail("Unknown lyric timestamp format or content type");
    }
    auto cues = read_cues(split->remaining, encoding, descriptor);
    if (!cues) return cues.failure();
    record["timestampFormat"] = format;
    record["contentType"] = content_type;
    record["cues"] = std::move(*cues);
    if (format == 1) {
      record["readOnly"] = true;
      record["reason"] = "MPEG-frame timestamps require explicit time conversion";
    }
    return record;
  }
  auto text = compat::decode_text_value(split->remaining, encoding, descriptor);
  if (!text) return text.failure();
  if (auto bound = check_bound(*text, kMaxText); !bound) return bound.failure();
  record["text"] = std::move(*text);
  return record;
}

void mark_duplicates(Value& records) {
  std::vector<bool> duplicate(records.size(), false);
  for (size_t i = 0; i < records.size(); ++i) {
    if (!has_identity(records[i])) continue;
    for (size_t j = 0; j < records.size(); ++j) {
      if (j != i && has_identity(records[j]) && same_identity(records[i], records[j])) duplicate[i] = true;
    }
  }
  for (size_t i = 0; i < records.size(); ++i) {
    if (!duplicate[i]) continue;
    records[i]["readOnly"] = true;
    records[i]["reason"] = "Duplicate language/description records require explicit resolution";
  }
}

}  // namespace

bool is_language_code(std::string_view text) {
  return text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
         });
}

lib::Status check_bound(std::string_view text, size_t limit) {
  if (text.size() <= limit && text.find('\0') == std::string_view::npos) return {};
  return fail("Lyrics text must be at most " + std::to_string(limit) + " UTF-8 bytes with no NUL");
}

bool has_identity(const Value& record) {
  if (!record.is_object()) return false;
  for (const char* key : {"kind", "language", "description"}) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return false;
  }
  return true;
}

bool same_identity(const Value& a, const Value& b) {
  return a["kind"] == b["kind"] && a["language"] == b["language"] && a["description"] == b["description"];
}

Value inspect_records(const lib::Id3Tag& tag) {
  size_t count = 0;
  for (const auto& frame : tag.frames) count += is_lyric_frame(frame) ? 1 : 0;
  Value records = Value::array();
  for (size_t i = 0; i < tag.frames.size() && records.size() < kMaxLyricRecords; ++i) {
    const auto& frame = tag.frames[i];
    if (!is_lyric_frame(frame)) continue;
    auto record = read_record(frame, i, tag.version);
    if (record) {
      records.push_back(std::move(*record));
      continue;
    }
    Value opaque = Value::object();
    opaque["sourceIndex"] = i;
    opaque["kind"] = kind_of(frame);
    opaque["readOnly"] = true;
    opaque["reason"] = record.error();
    records.push_back(std::move(opaque));
  }
  mark_duplicates(records);
  Value report = Value::object();
  report["records"] = std::move(records);
  report["writable"] = count <= kMaxLyricRecords;
  report["limited"] = count > kMaxLyricRecords;
  report["recordCount"] = count;
  return report;
}

}  // namespace kolo::lyrics
