// Lyric records: the neutral JSON view of a tag's USLT and SYLT frames, with
// every frame that cannot be represented exactly kept as a read-only record.
#pragma once

#include "id3/id3_tag.h"

#include "json/json.h"

#include <string_view>

namespace kolo::lyrics {

inline constexpr size_t kMaxLyricRecords = 64;
inline constexpr size_t kMaxDescription = 1024;  // UTF-8 bytes
inline constexpr size_t kMaxText = 65536;        // UTF-8 bytes, also per record's cues together
inline constexpr size_t kMaxCues = 4096;

inline constexpr const char* kLanguageMessage = "Use a three-letter language code, or XXX for unknown";

// Three ASCII letters of either case.
bool is_language_code(std::string_view text);

// The text bound: at most `limit` UTF-8 bytes and no NUL, else the message
// naming the limit.
lib::Status check_bound(std::string_view text, size_t limit);

// Kind, language and description, all three strings, identify a record.
bool has_identity(const json::Value& record);
// Both records must have an identity.
bool same_identity(const json::Value& a, const json::Value& b);

// The lyric report: records, writable, limited, recordCount. Never fails.
json::Value inspect_records(const lib::Id3Tag& tag);

}  // namespace kolo::lyrics
