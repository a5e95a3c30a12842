#include "lyrics/lines.h"
#include "lyrics/parsers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace kolo::lyrics {
namespace {

enum class Dialect { Legacy, V1, V2 };

constexpr double kDayMs = 86400000;
constexpr int64_t kBeatLimit = 10000000;
constexpr const char* kTimeLimit = "UltraStar time outside 24-hour limit";
constexpr const char* kInvalidDecimal = "Invalid UltraStar decimal";

using Header = std::map<std::string, std::string>;

const std::string* header_value(const Header& header, const std::string& key) {
  auto found = header.find(key);
  return found == header.end() ? nullptr : &found->second;
}

// Digits and '.' (and '-' where allowed), read as a finite decimal; commas
// stand for points where allowed.
double read_ultrastar_decimal(std::string_view value, bool commas, bool minus) {
  std::string text(value);
  if (commas) std::replace(text.begin(), text.end(), ',', '.');
  if (text.empty()) fail(kInvalidDecimal);
  for (char c : text) {
    if (!is_digit(c) && c != '.' && !(minus && c == '-')) fail(kInvalidDecimal);
  }
  double number = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end || !std::isfinite(number)) fail(kInvalidDecimal);
  if (number == 0 && text.find_first_of("123456789") != std::string::npos) fail(kInvalidDecimal);
  return number;
}

// Rounds half away from zero within a day either way.
int64_t ultrastar_time(double ms) {
  const double rounded = std::round(ms);
  if (!std::isfinite(rounded) || std::fabs(rounded) > kDayMs) fail(kTimeLimit);
  return static_cast<int64_t>(rounded);
}

int64_t read_ultrastar_field(std::string_view& cursor) {
  cursor = trim_leading_blanks(cursor);
  size_t end = 0;
  while (end < cursor.size() && !is_blank(cursor[end])) ++end;
  const int64_t value = require_lyric_number(cursor.substr(0, end));
  if (value < -kBeatLimit || value > kBeatLimit) fail("UltraStar beat outside limit");
  cursor.remove_prefix(end);
  return value;
}

struct Song {
  Dialect dialect = Dialect::Legacy;
  Timeline timeline;
  double beat_ms = 0;
  double gap_ms = 0;
  bool relative = false;
  bool duet = false;  // the body selects voices
};

bool v2(const Song& song) { return song.dialect == Dialect::V2; }

Header read_header(const std::vector<std::string_view>& lines, size_t& body) {
  Header header;
  for (body = 0; body < lines.size(); ++body) {
    const std::string_view line = trim_blanks(lines[body]);
    if (line.empty()) continue;
    if (line[0] != '#') break;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) fail("Invalid UltraStar header");
    std::string key = ascii_upper(trim_blanks(line.substr(1, colon - 1)));
    if (key.empty()) fail("Empty UltraStar header key");
    const std::string_view value = trim_blanks(line.substr(colon + 1));
    if (value.empty()) continue;
    if (!header.emplace(std::move(key), value).second) fail("Duplicate UltraStar header");
  }
  return header;
}

Dialect read_version(const Header& header) {
  const std::string* version = header_value(header, "VERSION");
  if (!version) return Dialect::Legacy;
  const std::string_view text = *version;
  const size_t first = text.find('.');
  const size_t last = text.rfind('.');
  if (first == std::string_view::npos || first == last) fail("Invalid UltraStar version");
  const int64_t major = require_lyric_number(text.substr(0, first));
  const int64_t minor = require_lyric_number(text.substr(first + 1, last - first - 1));
  const int64_t patch = require_lyric_number(text.substr(last + 1));
  if (major != 1 && major != 2) fail("Unsupported UltraStar major version");
  if (minor < 0 || patch < 0) fail("Invalid UltraStar version");
  return major == 2 ? Dialect::V2 : Dialect::V1;
}

// The audio file must stay inside the song's folder.
std::string read_audio(const Header& header, Dialect dialect) {
  const std::string* audio = header_value(header, "AUDIO");
  if (!audio && dialect != Dialect::V2) audio = header_value(header, "MP3");
  if (!audio || audio->starts_with('/') || audio->starts_with('\\') ||
      audio->find(':') != std::string::npos) {
    fail("UltraStar audio must be relative");
  }
  size_t begin = 0;
  while (begin <= audio->size()) {
    const size_t end = std::min(audio->find_first_of("/\\", begin), audio->size());
    if (std::string_view(*audio).substr(begin, end - begin) == "..") {
      fail("UltraStar audio escapes asset root");
    }
    begin = end + 1;
  }
  return *audio;
}

void read_song_header(Song& song, const Header& header) {
  song.dialect = read_version(header);
  song.timeline.profile = song.dialect == Dialect::V2   ? "ultrastar-v2"
                          : song.dialect == Dialect::V1 ? "ultrastar-v1"
                                                        : "ultrastar-legacy";
  if (!header_value(header, "TITLE") || !header_value(header, "ARTIST")) {
    fail("UltraStar requires title/artist");
  }
  song.timeline.audio = read_audio(header, song.dialect);

  const bool commas = !v2(song);
  const std::string* bpm_text = header_value(header, "BPM");
  const double bpm = read_ultrastar_decimal(bpm_text ? *bpm_text : "", commas, false);
  if (bpm <= 0 || bpm > 100000) fail("UltraStar BPM outside limits");
  song.beat_ms = v2(song) ? 60000 / bpm : 60000 / (bpm * 4);

  if (const std::string* gap = header_value(header, "GAP")) {
    song.gap_ms = read_ultrastar_decimal(*gap, commas, song.dialect == Dialect::Legacy);
    if (std::fabs(song.gap_ms) > kDayMs) fail(kTimeLimit);
  }
  if (const std::string* start = header_value(header, "START")) {
    double ms = read_ultrastar_decimal(*start, commas, false);
    if (!v2(song)) ms *= 1000;  // seconds before version 2
    if (ms > kDayMs) fail(kTimeLimit);
    song.timeline.audio_start = ultrastar_time(ms);
  }
  if (const std::string* end = header_value(header, "END")) {
    const double ms = read_ultrastar_decimal(*end, commas, false);
    if (ms > kDayMs) fail(kTimeLimit);
    song.timeline.audio_end = ultrastar_time(ms);
  }
  const auto& timeline = song.timeline;
  if (timeline.audio_start < 0 ||
      (timeline.audio_end && timeline.audio_start >= *timeline.audio_end)) {
    fail("Invalid UltraStar playback bounds");
  }
  if (const std::string* relative = header_value(header, "RELATIVE")) {
    if (song.dialect != Dialect::Legacy) fail("Relative UltraStar requires legacy profile");
    const std::string flag = ascii_upper(*relative);
    if (flag != "YES" && flag != "NO") fail("Invalid UltraStar relative flag");
    song.relative = flag == "YES";
  }
}

// The header key of a voice: P2, DUETSINGERP2.
std::string voice_key(std::string_view prefix, int64_t voice) {
  std::string key(prefix);
  key.push_back(static_cast<char>('0' + voice));
  return key;
}

struct Voice {
  int64_t base_beat = 0;  // relative files
  std::optional<Cue> phrase;
};

struct Body {
  Song& song;
  const Header& header;
  std::array<Voice, 9> voices;
  size_t current = 1;
  size_t notes = 0;

  void close_phrase(size_t voice) {
    std::optional<Cue>& phrase = voices[voice - 1].phrase;
    if (!phrase) return;
    if (song.timeline.cues.size() == KOLO_LYRICS_MAX_CUES) fail("Too many UltraStar phrases");
    song.timeline.cues.push_back(std::move(*phrase));
    phrase.reset();
  }

  std::string voice_name(size_t voice) const {
    if (const std::string* name = header_value(header, voice_key("P", voice))) return *name;
    if (const std::string* name = header_value(header, voice_key("DUETSINGERP", voice))) {
      return *name;
    }
    return song.duet ? voice_key("P", voice) : std::string();
  }

  void select_voice(std::string_view digit) {
    const int64_t voice = require_lyric_number(digit);
    if (voice < 1 || voice > 9) fail("Unsupported UltraStar voice");
    if (song.dialect != Dialect::Legacy && !header_value(header, voice_key("P", voice))) {
      fail("Missing UltraStar voice name");
    }
    current = static_cast<size_t>(voice);
  }

  void line_break(std::string_view rest) {
    if (!trim_blanks(rest).empty()) {
      read_ultrastar_field(rest);  // the break beat does not affect timing
      if (song.relative) voices[current - 1].base_beat += read_ultrastar_field(rest);
    }
    if (!trim_blanks(rest).empty()) fail("Unexpected UltraStar phrase fields");
    close_phrase(current);
  }

  void note(char type, std::string_view rest) {
    Voice& voice = voices[current - 1];
    const int64_t start_beat = read_ultrastar_field(rest) + voice.base_beat;
    const int64_t length = read_ultrastar_field(rest);
    const int64_t pitch = read_ultrastar_field(rest);
    if ((song.dialect != Dialect::Legacy && start_beat < 0) || length < 1) {
      fail("Invalid UltraStar note interval");
    }
    if (rest.empty()) fail("Missing UltraStar note text");
    const std::string_view text = rest.substr(1);  // after the one separator
    if (text.empty()) fail("Empty UltraStar note text");

    const double beat = song.beat_ms;
    const int64_t start = ultrastar_time(static_cast<double>(start_beat) * beat + song.gap_ms);
    const int64_t end =
        ultrastar_time(static_cast<double>(start_beat + length) * beat + song.gap_ms);
    if (end <= start) fail("UltraStar note shorter than timing resolution");

    if (!voice.phrase) {
      voice.phrase = Cue{start, start, {}, voice_name(current), {}};
    } else if (start < voice.phrase->words.back().start) {
      fail("Unordered UltraStar notes");
    }
    if (++notes > KOLO_LYRICS_MAX_WORDS) fail("Too many UltraStar notes");
    Cue& phrase = *voice.phrase;
    phrase.end = std::max(*phrase.end, end);
    phrase.text += text;
    std::optional<int32_t> sung;
    if (type == ':' || type == '*') sung = static_cast<int32_t>(pitch);
    phrase.words.push_back(
        Word{start, end, std::string(text), sung, static_cast<unsigned char>(type)});
  }

  void read_line(std::string_view line) {
    const std::string_view trimmed = trim_blanks(line);
    if (trimmed.size() == 2 && trimmed[0] == 'P') return select_voice(trimmed.substr(1));
    const char first = line[0];
    if (static_cast<unsigned char>(first) >= 0x80) fail(kInvalidNumber);
    if (first == '-') return line_break(line.substr(1));
    if (first == 'B') fail("Variable UltraStar BPM requires separate profile");
    static constexpr std::string_view kNoteTypes = ":*FRG";
    if (!v2(song) && kNoteTypes.find(first) == std::string_view::npos) {
      fail("Unknown UltraStar note type");
    }
    note(first, line.substr(1));
  }
};

bool is_voice_line(std::string_view line) {
  line = trim_blanks(line);
  return line.size() == 2 && line[0] == 'P' && line[1] >= '1' && line[1] <= '9';
}

}  // namespace

Timeline parse_ultrastar(std::string_view text) {
  const std::vector<std::string_view> lines = split_lyric_lines(text);
  size_t first_body = 0;
  const Header header = read_header(lines, first_body);
  Song song;
  read_song_header(song, header);

  // The song ends at an "E" line or at the last line.
  size_t end = first_body;
  while (end < lines.size() && trim_blanks(lines[end]) != "E") ++end;
  song.duet = std::any_of(lines.begin() + first_body, lines.begin() + end, is_voice_line);

  Body body{song, header, {}, 1, 0};
  for (size_t i = first_body; i < end; ++i) {
    const std::string_view line = trim_leading_blanks(lines[i]);
    if (!line.empty()) body.read_line(line);
  }
  for (size_t voice = 1; voice <= body.voices.size(); ++voice) body.close_phrase(voice);
  if (song.timeline.cues.empty()) fail("UltraStar contains no notes");
  sort_cues(song.timeline.cues);
  song.timeline.metadata = header;
  return std::move(song.timeline);
}

}  // namespace kolo::lyrics
