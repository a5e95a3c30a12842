// The parsed form of a lyric document, before it is flattened into views.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::lyrics {

struct Word {
  int64_t start = 0;
  std::optional<int64_t> end;
  std::string text;
  std::optional<int32_t> pitch;
  uint32_t note_type = 0;
};

struct Cue {
  int64_t start = 0;
  std::optional<int64_t> end;
  std::string text;
  std::string voice;
  std::vector<Word> words;
};

struct Timeline {
  std::string_view profile;  // always a literal
  std::vector<Cue> cues;
  std::map<std::string, std::string> metadata;  // std::string orders bytewise
  std::vector<std::string_view> remarks;        // literals
  std::string audio;
  int64_t offset = 0;
  int64_t audio_start = 0;
  std::optional<int64_t> audio_end;
};

// A format fault: ends the parse with a constant message.
struct LyricError {
  const char* message;
};

[[noreturn]] inline void fail(const char* message) { throw LyricError{message}; }

// Cues with equal starts keep the order in which the document produced them.
void sort_cues(std::vector<Cue>& cues);

}  // namespace kolo::lyrics
