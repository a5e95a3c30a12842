#include "lyrics/lines.h"
#include "lyrics/parsers.h"

namespace kolo::lyrics {

Timeline parse_sylt_segments(std::span<const SyltSegment> segments, uint32_t timestamp_format,
                             uint32_t content_type) {
  if (timestamp_format != 2) fail("MPEG-frame SYLT timing requires explicit conversion");
  if (content_type != 1) fail("Only SYLT lyric content is supported");
  if (segments.empty() || segments.size() > KOLO_LYRICS_MAX_CUES) {
    fail("Invalid SYLT segment count");
  }

  Timeline timeline;
  timeline.profile = "id3-sylt-milliseconds";
  bool new_line = true;
  uint32_t previous = 0;
  size_t text_bytes = 0;
  size_t words = 0;
  for (const SyltSegment& segment : segments) {
    if (segment.timeMs < previous) fail("Unsorted SYLT timing");
    previous = segment.timeMs;
    if (segment.textLength > KOLO_LYRICS_MAX_SEGMENT_TEXT_BYTES - text_bytes) {
      fail("Invalid SYLT lyric text");
    }
    text_bytes += segment.textLength;
    const std::string_view text(segment.text, segment.textLength);
    if (check_lyric_text(text)) fail("Invalid SYLT lyric text");

    for_each_line_piece(
        text,
        [&](std::string_view piece) {
          if (piece.empty()) return;
          if (new_line) {
            if (timeline.cues.size() == KOLO_LYRICS_MAX_CUES) fail("Too many SYLT phrases");
            timeline.cues.push_back(Cue{segment.timeMs, std::nullopt, {}, {}, {}});
            new_line = false;
          }
          if (words == KOLO_LYRICS_MAX_WORDS) fail("Too many SYLT words");
          ++words;
          Cue& cue = timeline.cues.back();
          cue.text += piece;
          cue.words.push_back(Word{segment.timeMs, std::nullopt, std::string(piece), std::nullopt, 0});
        },
        [&] { new_line = true; });
  }
  if (timeline.cues.empty()) fail("SYLT contains no lyric text");
  return timeline;
}

}  // namespace kolo::lyrics
