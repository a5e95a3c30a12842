// Every parser kind over arbitrary input; a returned timeline must keep its
// invariants. The first byte picks the kind; for the segment kind the rest is
// a run of (time step, length, text) records.
#include "lyrics/lyrics.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void check_timeline(const LyricParseView& view) {
  check(view.errorLength == 0);
  check(view.cueCount >= 1 && view.cueCount <= KOLO_LYRICS_MAX_CUES);
  check(view.wordCount <= KOLO_LYRICS_MAX_WORDS && view.remarkCount <= 1);
  uint64_t next_word = 0;
  for (uint64_t i = 0; i < view.cueCount; ++i) {
    const LyricCueView& cue = view.cues[i];
    check(cue.firstWord == next_word && cue.wordCount <= view.wordCount - next_word);
    check(i == 0 || view.cues[i - 1].startMs <= cue.startMs);
    if (cue.wordCount > 0) {
      std::string joined;
      for (uint64_t w = cue.firstWord; w < cue.firstWord + cue.wordCount; ++w) {
        joined.append(view.words[w].text, view.words[w].textLength);
      }
      check(joined == std::string_view(cue.text, cue.textLength));
    }
    next_word += cue.wordCount;
  }
  check(next_word == view.wordCount);
  for (uint64_t i = 1; i < view.metadataCount; ++i) {
    const LyricPairView& a = view.metadata[i - 1];
    const LyricPairView& b = view.metadata[i];
    check(std::string_view(a.key, a.keyLength) < std::string_view(b.key, b.keyLength));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t kind = data[0] % 7;
  const char* text = reinterpret_cast<const char*>(data + 1);
  const size_t length = size - 1;

  std::vector<SyltSegment> segments;
  if (kind == KOLO_LYRICS_SYLT_SEGMENTS) {
    uint32_t time = 0;
    for (size_t at = 0; at + 3 <= length;) {
      time += static_cast<uint8_t>(text[at]) * 10;
      if (text[at] == '\xff') time -= 3000;  // an occasional step backwards
      const size_t n = std::min<size_t>(static_cast<uint8_t>(text[at + 2]), length - at - 3);
      segments.push_back({time, text + at + 3, n});
      at += 3 + n;
    }
  }
  LyricParseView view{};
  LyricParseResult* result = kolo_lyrics_parse(kind, text, length, segments.data(), segments.size(),
                                               2, 1, &view);
  if (result) {
    check_timeline(view);
  } else {
    check(view.errorLength > 0);
  }
  kolo_lyrics_free(result);
  return 0;
}
