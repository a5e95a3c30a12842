// Strict reading of the time stamps written in LRC tags and subtitle timings.
#pragma once

#include <cstdint>
#include <string_view>

namespace kolo::lyrics {

enum class LyricTimeKind : uint32_t { Lrc = 0, Srt = 1, WebVtt = 2 };

// Milliseconds when `fault` is 0, otherwise a fault code 1 to 13.
struct LyricTime {
  int64_t ms = 0;
  uint32_t fault = 0;
};

LyricTime read_lyric_time(std::string_view text, LyricTimeKind kind);

// The message of a fault code; codes outside 1 to 12 share the range message.
const char* lyric_time_message(uint32_t fault);

// Reads a time or ends the parse with the fault's message.
int64_t require_lyric_time(std::string_view text, LyricTimeKind kind);

}  // namespace kolo::lyrics
