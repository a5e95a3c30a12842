// Strict line-timed LRC: reading into cues and tags, writing back to text.
#pragma once

#include "json/json.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace kolo::lrc {

using json::Value;

// The one message a refused operation ends with.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr size_t kMaxTextBytes = 262144;
inline constexpr size_t kMaxCues = 4096;
inline constexpr size_t kMaxTags = 128;
inline constexpr size_t kMaxCueTextBytes = 65536;
inline constexpr size_t kMaxTagValueBytes = 1024;

// Milliseconds of the text between two brackets, or nullopt when it is no timestamp.
std::optional<uint32_t> parse_timestamp(std::string_view content);

// Refuses text longer than `limit` bytes or holding NUL, LF or CR.
void check_text(std::string_view text, size_t limit);

// The parse report: ok, cues (sorted by time), metadata, offsetMs, offsetApplied, reordered.
Value parse(std::string_view text);

// LRC text for the request's "cues" and "metadata".
std::string emit(const Value& request);

void validate_cues(const Value& cues);

// Key and value of one metadata entry (views into `entry`).
std::pair<std::string_view, std::string_view> validate_metadata(const Value& entry);

std::optional<int32_t> resolve_offset(const Value& metadata);

}  // namespace kolo::lrc
