// Runs the lyric entry and copies its views into plain values for comparison.
#pragma once

#include "lyrics/lyrics.h"

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::lyrics::test {

struct WordOut {
  int64_t start;
  int64_t end;
  std::string text;
  int32_t pitch = KOLO_LYRICS_NO_PITCH;
  uint32_t note_type = 0;
  bool operator==(const WordOut&) const = default;
};

struct CueOut {
  int64_t start;
  int64_t end;
  std::string text;
  std::vector<WordOut> words = {};
  std::string voice = {};
  bool operator==(const CueOut&) const = default;
};

inline void PrintTo(const WordOut& w, std::ostream* os) {
  *os << "{" << w.start << ", " << w.end << ", \"" << w.text << "\", " << w.pitch << ", "
      << w.note_type << "}";
}

inline void PrintTo(const CueOut& c, std::ostream* os) {
  *os << "{" << c.start << ", " << c.end << ", \"" << c.text << "\", voice \"" << c.voice
      << "\", words";
  for (const auto& w : c.words) PrintTo(w, os);
  *os << "}";
}

struct Parsed {
  std::string error;  // empty on success
  std::string profile;
  std::string audio;
  int64_t offset = 0;
  int64_t audio_start = 0;
  int64_t audio_end = 0;
  std::map<std::string, std::string> metadata;
  std::vector<CueOut> cues;
  std::vector<std::string> remarks;
  bool ok() const { return error.empty(); }
};

constexpr int64_t kNone = KOLO_LYRICS_NO_TIME;

inline std::string copy(const char* text, uint64_t length) {
  return length == 0 ? std::string() : std::string(text, length);
}

// Copies a successful view, checking on the way that the cues tile the words.
inline Parsed read_view(const LyricParseView& view) {
  Parsed parsed;
  parsed.profile = copy(view.profileText, view.profileLength);
  parsed.audio = copy(view.audioText, view.audioLength);
  parsed.offset = view.offsetMs;
  parsed.audio_start = view.audioStartMs;
  parsed.audio_end = view.audioEndMs;
  std::string previous_key;
  for (uint64_t i = 0; i < view.metadataCount; ++i) {
    const LyricPairView& pair = view.metadata[i];
    std::string key = copy(pair.key, pair.keyLength);
    if (i > 0 && !(previous_key < key)) parsed.error = "metadata out of key order";
    parsed.metadata[key] = copy(pair.value, pair.valueLength);
    previous_key = key;
  }
  uint64_t next_word = 0;
  for (uint64_t i = 0; i < view.cueCount; ++i) {
    const LyricCueView& c = view.cues[i];
    if (c.firstWord != next_word) parsed.error = "cue words do not tile the word array";
    CueOut cue{c.startMs, c.endMs, copy(c.text, c.textLength), {}, copy(c.voice, c.voiceLength)};
    std::string joined;
    for (uint64_t w = c.firstWord; w < c.firstWord + c.wordCount && w < view.wordCount; ++w) {
      const LyricWordView& word = view.words[w];
      cue.words.push_back({word.startMs, word.endMs, copy(word.text, word.textLength), word.pitch,
                           word.noteType});
      joined += cue.words.back().text;
    }
    if (c.wordCount > 0 && joined != cue.text) parsed.error = "word texts do not join to the cue text";
    next_word = c.firstWord + c.wordCount;
    parsed.cues.push_back(std::move(cue));
  }
  if (next_word != view.wordCount) parsed.error = "word count differs from the cues' words";
  for (uint64_t i = 0; i < view.remarkCount; ++i) {
    parsed.remarks.push_back(copy(view.remarks[i].text, view.remarks[i].length));
  }
  return parsed;
}

// Copies and releases what one call returned.
inline Parsed take(LyricParseResult* result, const LyricParseView& view) {
  if (!result) {
    Parsed failed;
    failed.error = view.errorLength ? copy(view.errorText, view.errorLength) : "<no message>";
    return failed;
  }
  Parsed parsed = read_view(view);
  kolo_lyrics_free(result);
  return parsed;
}

inline Parsed parse(uint32_t kind, std::string_view text) {
  LyricParseView view{};
  return take(kolo_lyrics_parse(kind, text.data(), text.size(), nullptr, 0, 0, 0, &view), view);
}

}  // namespace kolo::lyrics::test
