#include "lyrics/lines.h"
#include "lyrics/lyric_time.h"
#include "lyrics/parsers.h"

#include <utility>

namespace kolo::lyrics {
namespace {

constexpr const char* kStyledRemark = "Subtitle styling/layout is presented as plain text";

struct SubtitleDocument {
  bool webvtt = false;
  Timeline timeline;
  bool styled = false;
  size_t word_count = 0;
};

// The cue being read, with the word now being collected.
struct CueReader {
  Cue cue;
  int64_t word_start = 0;
  bool word_timed = false;
  std::string buffer;
};

// `line` is `word` alone or `word` followed by a space or tab and more.
bool is_keyword_line(std::string_view line, std::string_view word) {
  return line.starts_with(word) && (line.size() == word.size() || is_blank(line[word.size()]));
}

std::string decode_subtitle_entities(std::string_view text) {
  static constexpr std::pair<std::string_view, std::string_view> kReferences[] = {
      {"&amp;", "&"},   {"&lt;", "<"},   {"&gt;", ">"},
      {"&nbsp;", " "},  {"&lrm;", "\xE2\x80\x8E"}, {"&rlm;", "\xE2\x80\x8F"},
  };
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    bool replaced = false;
    if (text.front() == '&') {
      for (const auto& [reference, replacement] : kReferences) {
        if (text.starts_with(reference)) {
          out += replacement;
          text.remove_prefix(reference.size());
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) {
      out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}

// Moves the collected text into the cue; as a word only for word-timed cues,
// since a cue without inline time stamps keeps no word timing.
void push_subtitle_word(SubtitleDocument& doc, CueReader& reader, bool as_word) {
  std::string text = decode_subtitle_entities(reader.buffer);
  reader.buffer.clear();
  reader.cue.text += text;
  if (text.empty() || !as_word) return;
  if (doc.word_count == KOLO_LYRICS_MAX_WORDS) fail("Too many subtitle words");
  ++doc.word_count;
  reader.cue.words.push_back(Word{reader.word_start, reader.cue.end, std::move(text), std::nullopt, 0});
}

void read_tag(SubtitleDocument& doc, CueReader& reader, std::string_view content) {
  if (!doc.webvtt || content.empty()) {
    doc.styled = true;
    return;
  }
  if (is_digit(content[0])) {
    const int64_t stamp = require_lyric_time(content, LyricTimeKind::WebVtt);
    if (stamp <= reader.word_start || stamp >= *reader.cue.end) {
      fail("VTT inline timestamp outside cue/order");
    }
    push_subtitle_word(doc, reader, true);
    if (!reader.cue.words.empty()) reader.cue.words.back().end = stamp;
    reader.word_start = stamp;
    reader.word_timed = true;
    return;
  }
  if (content.starts_with("v ")) reader.cue.voice = decode_subtitle_entities(trim_blanks(content.substr(2)));
  doc.styled = true;
}

// Tags never reach the text; an unclosed '<' is plain text to the end.
void read_cue_text(SubtitleDocument& doc, CueReader& reader, std::string_view text) {
  while (!text.empty()) {
    const size_t open = text.find('<');
    const size_t close = open == std::string_view::npos ? open : text.find('>', open);
    if (close == std::string_view::npos) {
      reader.buffer += text;
      break;
    }
    reader.buffer += text.substr(0, open);
    read_tag(doc, reader, text.substr(open + 1, close - open - 1));
    text.remove_prefix(close + 1);
  }
  push_subtitle_word(doc, reader, reader.word_timed);
}

void read_timing(SubtitleDocument& doc, std::string_view line, Cue& cue) {
  const size_t arrow = line.find("-->");
  const std::string_view start = trim_blanks(line.substr(0, arrow));
  std::string_view end = trim_blanks(line.substr(arrow + 3));
  const size_t settings = end.find_first_of(" \t");
  if (settings != std::string_view::npos) {
    if (!doc.webvtt) fail("Unsupported SRT timing settings");
    doc.styled = true;
    end = end.substr(0, settings);
  }
  const auto kind = doc.webvtt ? LyricTimeKind::WebVtt : LyricTimeKind::Srt;
  cue.start = require_lyric_time(start, kind);
  cue.end = require_lyric_time(end, kind);
  if (*cue.end <= cue.start) fail("Subtitle end precedes start");
  if (doc.webvtt && !doc.timeline.cues.empty() && cue.start < doc.timeline.cues.back().start) {
    fail("Unordered VTT cue starts");
  }
}

bool has_arrow(std::string_view line) { return line.find("-->") != std::string_view::npos; }

}  // namespace

Timeline parse_subtitles(std::string_view text, bool webvtt) {
  SubtitleDocument doc;
  doc.webvtt = webvtt;
  doc.timeline.profile = webvtt ? "webvtt-cue-inline" : "srt-plain";
  const std::vector<std::string_view> lines = split_lyric_lines(text);
  const size_t count = lines.size();
  size_t i = 0;
  auto skip_block = [&] {
    while (i < count && !lines[i].empty()) ++i;
  };
  if (webvtt) {
    if (count == 0 || !is_keyword_line(lines[0], "WEBVTT")) fail("Missing WEBVTT header");
    skip_block();
  }

  while (true) {
    while (i < count && lines[i].empty()) ++i;
    if (i == count) break;
    if (webvtt && is_keyword_line(lines[i], "NOTE")) {
      skip_block();
      continue;
    }
    if (webvtt && (lines[i] == "STYLE" || lines[i] == "REGION")) {
      doc.styled = true;
      skip_block();
      continue;
    }
    if (!has_arrow(lines[i])) {
      // A cue identifier; SRT numbers its cues.
      if (!webvtt) require_lyric_number(trim_blanks(lines[i]));
      if (++i == count) fail("Subtitle identifier without timing");
      if (!has_arrow(lines[i])) fail("Missing subtitle interval");
    }
    CueReader reader;
    read_timing(doc, lines[i++], reader.cue);
    reader.word_start = reader.cue.start;

    std::string joined;
    const size_t first_text = i;
    for (; i < count && !lines[i].empty(); ++i) {
      if (i > first_text) joined += '\n';
      joined += lines[i];
    }
    if (i == first_text) fail("Empty subtitle cue");
    read_cue_text(doc, reader, joined);

    if (doc.timeline.cues.size() == KOLO_LYRICS_MAX_CUES) fail("Too many subtitle cues");
    doc.timeline.cues.push_back(std::move(reader.cue));
  }

  if (doc.timeline.cues.empty()) fail("Subtitle contains no cues");
  sort_cues(doc.timeline.cues);
  if (doc.styled) doc.timeline.remarks.push_back(kStyledRemark);
  return std::move(doc.timeline);
}

}  // namespace kolo::lyrics
