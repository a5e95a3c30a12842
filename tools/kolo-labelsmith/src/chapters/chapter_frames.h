// CHAP and CTOC frames and the chapter record (JSON) that stands for each:
// reading a frame into a record and writing an edited record back.
#pragma once

#include "id3/id3_tag.h"

#include "json/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace kolo::chapters {

using json::Value;
using lib::Bytes;
using lib::Result;
using lib::Status;

inline constexpr uint32_t kNoOffset = 0xFFFFFFFF;

// A member of an object, or null when absent or when `record` is no object.
const Value& member(const Value& record, std::string_view name);

// Reads a zero-terminated Latin-1 element ID off the front of `span`.
Result<std::string> read_id(Bytes& span);

// The Latin-1 bytes of an ID (1-255 non-zero bytes).
Result<std::string> latin1_id(std::string_view text);

// One CHAP or CTOC frame as a chapter record.
Result<Value> parse_frames(const lib::Id3Frame& frame, uint32_t source_index, unsigned version);

struct Subframes {
  std::string title;
  bool title_present = false;
  std::vector<uint8_t> opaque;  // other subframes with headers, then trailing padding
};
Result<Subframes> parse_subframes(Bytes bytes, unsigned version);

struct ChapterFrame {
  std::string id;  // "CHAP" or "CTOC"
  std::vector<uint8_t> body;
};

// An edited or new record as a frame body, checked against the record it
// replaces (`source`, or null for a new record).
Result<ChapterFrame> parse_records(const Value& record, const Value* source, unsigned version);

void write_title_subframe(std::vector<uint8_t>& body, Bytes payload, unsigned version);

bool kind_or_extras_changed(const Value& record, const Value& source);
bool indexed_time_changed(std::string_view offset_name, std::string_view time_name, const Value& record,
                          const Value& source);

Result<uint32_t> member_u32(const Value& record, std::string_view name);
Result<bool> member_bool(const Value& record, std::string_view name);
Result<std::string> member_string(const Value& record, std::string_view name);

// True for an integer of either signedness that is not negative.
bool is_unsigned_integer(const Value& value);

}  // namespace kolo::chapters
