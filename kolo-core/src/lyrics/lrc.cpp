#include "lyrics/lines.h"
#include "lyrics/lyric_time.h"
#include "lyrics/parsers.h"

#include <limits>

namespace kolo::lyrics {
namespace {

struct LrcDocument {
  bool word_profile = false;
  Timeline timeline;
  bool has_offset = false;
  size_t word_count = 0;
};

// Reads the leading [..] tags of a line into `times` (time tags) or the
// document metadata; returns the rest of the line after the last tag.
std::string_view read_tags(LrcDocument& doc, std::string_view line, std::vector<int64_t>& times) {
  while (line.starts_with('[')) {
    const size_t close = line.find(']');
    if (close == std::string_view::npos) fail("Unclosed LRC tag");
    const std::string_view content = line.substr(1, close - 1);
    line.remove_prefix(close + 1);
    if (!content.empty() && is_digit(content[0])) {
      const int64_t time = require_lyric_time(content, LyricTimeKind::Lrc);
      if (times.size() == KOLO_LYRICS_MAX_CUES) fail("Too many repeated timestamps");
      times.push_back(time);
      continue;
    }
    if (!times.empty()) fail("Metadata inside timed LRC line");
    const size_t colon = content.find(':');
    if (colon == std::string_view::npos) fail("Invalid LRC metadata");
    std::string key = ascii_lower(content.substr(0, colon));
    const std::string_view value = content.substr(colon + 1);
    if (key == "offset") {
      if (doc.has_offset) fail("Multiple LRC offsets");
      const int64_t offset = require_lyric_number(value.starts_with('+') ? value.substr(1) : value);
      if (offset < std::numeric_limits<int32_t>::min() ||
          offset > std::numeric_limits<int32_t>::max()) {
        fail("LRC offset outside limits");
      }
      doc.has_offset = true;
      doc.timeline.offset = offset;
    }
    doc.timeline.metadata.insert_or_assign(std::move(key), std::string(value));
  }
  return line;
}

// Enhanced LRC: "<mm:ss.xx>word<mm:ss.xx>word ... <mm:ss.xx>" after the line tag.
void read_words(LrcDocument& doc, std::string_view rest, int64_t line_start, Cue& cue) {
  int64_t previous = line_start;
  while (!rest.empty()) {
    if (!rest.starts_with('<')) fail("Text without enhanced LRC timestamp");
    const size_t close = rest.find('>');
    if (close == std::string_view::npos) fail("Unclosed word timestamp");
    const int64_t stamp = require_lyric_time(rest.substr(1, close - 1), LyricTimeKind::Lrc);
    if (stamp < previous) fail("Unordered word timing");
    previous = stamp;
    if (!cue.words.empty()) cue.words.back().end = stamp;
    rest.remove_prefix(close + 1);
    const size_t next = rest.find('<');
    const std::string_view text = rest.substr(0, next);
    rest.remove_prefix(text.size());
    if (text.empty()) {
      if (!rest.empty()) fail("Empty intermediate LRC word");
      cue.end = stamp;
      break;
    }
    if (++doc.word_count > KOLO_LYRICS_MAX_WORDS) fail("Too many lyric words");
    cue.words.push_back(Word{stamp, std::nullopt, std::string(text), std::nullopt, 0});
    cue.text += text;
  }
}

void read_line(LrcDocument& doc, std::string_view line) {
  if (!line.starts_with('[')) fail("Untimed LRC line");
  std::vector<int64_t> times;
  const std::string_view rest = read_tags(doc, line, times);
  if (times.empty()) {
    if (!rest.empty()) fail("Text after LRC metadata");
    return;
  }
  if (times.size() + doc.timeline.cues.size() > KOLO_LYRICS_MAX_CUES) fail("Too many lyric cues");

  Cue cue;
  cue.start = times.front();
  if (rest.find('<') == std::string_view::npos) {
    cue.text = rest;
  } else {
    if (!doc.word_profile) fail("Enhanced LRC requires word profile");
    if (times.size() > 1) fail("Repeated word-timed LRC requires explicit resolution");
    read_words(doc, rest, cue.start, cue);
  }
  for (int64_t time : times) {
    cue.start = time;
    doc.timeline.cues.push_back(cue);
  }
}

void shift(int64_t& time, int64_t offset) { time -= offset; }
void shift(std::optional<int64_t>& time, int64_t offset) {
  if (time) *time -= offset;
}

}  // namespace

Timeline parse_lrc(std::string_view text, bool word_profile) {
  LrcDocument doc;
  doc.word_profile = word_profile;
  doc.timeline.profile = word_profile ? "lrc-angle-word" : "lrc-line";
  for (std::string_view line : split_lyric_lines(text)) {
    if (!line.empty()) read_line(doc, line);
  }
  if (doc.timeline.cues.empty()) fail("LRC contains no timed lyrics");
  sort_cues(doc.timeline.cues);

  // A positive offset makes the lyrics earlier; nothing is clamped.
  const int64_t offset = doc.timeline.offset;
  for (Cue& cue : doc.timeline.cues) {
    shift(cue.start, offset);
    shift(cue.end, offset);
    for (Word& word : cue.words) {
      shift(word.start, offset);
      shift(word.end, offset);
    }
  }
  return std::move(doc.timeline);
}

}  // namespace kolo::lyrics
