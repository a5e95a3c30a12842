#include "walk/ultrastar.h"

#include "index/text_rules.h"
#include "native/utf8.h"
#include "walk/file_access.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kolo::indexer::ultrastar {

namespace {

constexpr uint64_t kMaxFile = 262144;
constexpr size_t kMaxLine = 8192;
constexpr size_t kMaxNotes = 16384;
constexpr size_t kMaxPhrases = 4096;
constexpr double kMaxMs = 86400000;
constexpr int64_t kMaxNoteNumber = 10000000;
constexpr uint64_t kMaxAudio = 268435456;

std::string_view trim(std::string_view t) {
  const auto first = t.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return t.substr(first, t.find_last_not_of(" \t\r\n") - first + 1);
}

std::string upper(std::string_view t) {
  std::string out(t);
  for (auto& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::optional<std::string> read_text(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) > kMaxFile) {
    return std::nullopt;
  }
  auto fd = open_regular(path);
  if (!fd) return std::nullopt;
  auto bytes = read_prefix(fd->get(), kMaxFile + 1);
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  if (text.size() > kMaxFile || !kolo::native::utf8_valid(text) ||
      text.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return text;
}

bool inside(const std::string& path, const std::string& base) {
  if (base == "/") return path.starts_with('/');
  return path == base || (path.starts_with(base) && path[base.size()] == '/');
}

std::optional<std::string> canonical(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string out(resolved);
  std::free(resolved);
  return out;
}

std::optional<std::string> audio_file(const std::string& text_path, std::string_view reference) {
  const size_t slash = text_path.rfind('/');
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : text_path.substr(0, slash);
  const auto base = canonical(parent);
  if (!base) return std::nullopt;
  std::string built = *base;
  size_t start = 0;
  while (start <= reference.size()) {
    size_t end = reference.find('/', start);
    if (end == std::string_view::npos) end = reference.size();
    const auto segment = reference.substr(start, end - start);
    start = end + 1;
    if (segment.empty()) continue;
    built.append("/").append(segment);
    struct stat st {};
    if (::lstat(built.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return std::nullopt;
  }
  const auto full = canonical(built);
  struct stat st {};
  if (!full || ::stat(full->c_str(), &st) != 0 || !inside(*full, *base)) return std::nullopt;
  if (S_ISDIR(st.st_mode) || st.st_size < 1 || static_cast<uint64_t>(st.st_size) > kMaxAudio) {
    return std::nullopt;
  }
  const auto extension = index::file_extension(*full);
  if (!extension) return std::nullopt;
  bool known = false;
  for (const char* e : {"mp3", "wav", "ogg", "m4a", "flac", "opus"}) known |= index::ascii_iequals(*extension, e);
  if (!known) return std::nullopt;
  const int fd = ::open(full->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  ::close(fd);
  return full;
}

struct Player {
  int64_t offset = 0;
  bool has_note = false;
  int64_t last_start = 0;
};

}  // namespace

std::optional<int64_t> parse_whole(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text[0] == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    if (value > (INT64_MAX - (c - '0')) / 10) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

std::optional<int64_t> next_note_number(std::string_view line, size_t& pos) {
  while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
  size_t end = pos;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
  const auto value = parse_whole(line.substr(pos, end - pos));
  pos = end;
  if (!value || *value < -kMaxNoteNumber || *value > kMaxNoteNumber) return std::nullopt;
  return value;
}

std::optional<double> parse_decimal(std::string_view text, int version_class, bool allow_minus) {
  std::string s(text);
  if (version_class < 2) {
    for (auto& c : s) {
      if (c == ',') c = '.';
    }
  }
  size_t i = 0;
  if (allow_minus && !s.empty() && s[0] == '-') i = 1;
  bool digit = false, point = false;
  for (size_t k = i; k < s.size(); ++k) {
    if (s[k] >= '0' && s[k] <= '9') {
      digit = true;
    } else if (s[k] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  const double value = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<UltraStarHeader> read_header(const std::string& path) {
  auto content = read_text(path);
  if (!content) return std::nullopt;
  std::string_view text = *content;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      if (i - start > kMaxLine) return std::nullopt;
      lines.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }

  std::map<std::string, std::string> tags;
  size_t body = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto line = trim(lines[i]);
    if (line.empty()) continue;
    if (line[0] != '#') {
      body = i;
      break;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string name = upper(trim(line.substr(1, colon - 1)));
    const auto value = trim(line.substr(colon + 1));
    if (name.empty()) return std::nullopt;
    if (value.empty()) continue;
    if (!tags.emplace(name, std::string(value)).second) return std::nullopt;
  }
  auto tag = [&](const char* name) -> const std::string* {
    auto it = tags.find(name);
    return it == tags.end() ? nullptr : &it->second;
  };

  int version_class = 0;
  if (const auto* version = tag("VERSION")) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
      const size_t dot = version->find('.', from);
      parts.push_back(std::string_view(*version).substr(from, dot == std::string::npos ? dot : dot - from));
      if (dot == std::string::npos) break;
      from = dot + 1;
    }
    if (parts.size() != 3) return std::nullopt;
    const auto major = parse_whole(parts[0]);
    const auto minor = parse_whole(parts[1]);
    const auto patch = parse_whole(parts[2]);
    if (!major || (*major != 1 && *major != 2) || !minor || *minor < 0 || !patch || *patch < 0) {
      return std::nullopt;
    }
    version_class = static_cast<int>(*major);
  }
  const auto* title = tag("TITLE");
  const auto* artist = tag("ARTIST");
  if (!title || !artist) return std::nullopt;

  const std::string* reference = tag("AUDIO");
  if (!reference) {
    if (version_class == 2) return std::nullopt;
    reference = tag("MP3");
    if (!reference) return std::nullopt;
  }
  if (reference->starts_with('/') || reference->starts_with('\\') ||
      reference->find(':') != std::string::npos) {
    return std::nullopt;
  }
  for (size_t from = 0; from <= reference->size();) {
    const size_t end = reference->find_first_of("/\\", from);
    if (reference->substr(from, end == std::string::npos ? end : end - from) == "..") return std::nullopt;
    if (end == std::string::npos) break;
    from = end + 1;
  }

  const auto* bpm_text = tag("BPM");
  if (!bpm_text) return std::nullopt;
  auto bpm = parse_decimal(*bpm_text, version_class, false);
  if (!bpm || *bpm <= 0 || *bpm > 100000) return std::nullopt;
  if (version_class < 2) *bpm *= 4;
  const double beat = 60000 / *bpm;

  double gap = 0;
  if (const auto* g = tag("GAP")) {
    auto v = parse_decimal(*g, version_class, version_class == 0);
    if (!v || std::fabs(*v) > kMaxMs) return std::nullopt;
    gap = *v;
  }
  double start_ms = 0;
  if (const auto* s = tag("START")) {
    auto v = parse_decimal(*s, version_class, false);
    if (!v) return std::nullopt;
    start_ms = version_class < 2 ? *v * 1000 : *v;
    if (!std::isfinite(start_ms) || std::fabs(start_ms) > kMaxMs || std::round(start_ms) < 0) {
      return std::nullopt;
    }
  }
  if (const auto* e = tag("END")) {
    auto v = parse_decimal(*e, version_class, false);
    if (!v || *v > kMaxMs || std::round(*v) <= std::round(start_ms)) return std::nullopt;
  }
  bool relative = false;
  if (const auto* r = tag("RELATIVE")) {
    if (version_class != 0) return std::nullopt;
    if (index::ascii_iequals(*r, "yes")) {
      relative = true;
    } else if (!index::ascii_iequals(*r, "no")) {
      return std::nullopt;
    }
  }

  std::array<Player, 10> players{};
  size_t current = 1;
  size_t notes = 0;
  size_t closed = 0;
  for (size_t i = body; i < lines.size(); ++i) {
    if (trim(lines[i]).empty()) continue;
    std::string_view line = lines[i];
    line.remove_prefix(line.find_first_not_of(" \t"));
    const auto trimmed = trim(line);
    if (trimmed == "E") break;
    const char first = line[0];
    if (first == 'P' && trimmed.size() == 2) {
      const auto number = parse_whole(trimmed.substr(1, 1));
      if (!number || *number < 1 || *number > 9) return std::nullopt;
      if (version_class != 0 && !tag(("P" + std::to_string(*number)).c_str())) return std::nullopt;
      current = static_cast<size_t>(*number);
      continue;
    }
    if (static_cast<unsigned char>(first) >= 0x80 || first == 'B') return std::nullopt;
    Player& player = players[current];
    if (first == '-') {
      size_t pos = 1;
      if (!trim(line.substr(1)).empty()) {
        if (!next_note_number(line, pos)) return std::nullopt;
        if (relative) {
          const auto shift = next_note_number(line, pos);
          if (!shift) return std::nullopt;
          player.offset += *shift;
        }
        if (!trim(line.substr(pos)).empty()) return std::nullopt;
      }
      if (player.has_note) ++closed;
      player.has_note = false;
      continue;
    }
    if (version_class < 2 && std::string_view("*:FGR").find(first) == std::string_view::npos) {
      return std::nullopt;
    }
    size_t pos = 1;
    auto beat_start = next_note_number(line, pos);
    const auto length = next_note_number(line, pos);
    const auto pitch = next_note_number(line, pos);
    if (!beat_start || !length || !pitch || *length < 1) return std::nullopt;
    *beat_start += player.offset;
    if (version_class != 0 && *beat_start < 0) return std::nullopt;
    if (pos >= line.size() || (line[pos] != ' ' && line[pos] != '\t') || line.size() < pos + 2) {
      return std::nullopt;
    }
    const double from = gap + static_cast<double>(*beat_start) * beat;
    const double to = gap + static_cast<double>(*beat_start + *length) * beat;
    if (!std::isfinite(from) || !std::isfinite(to) || std::fabs(from) > kMaxMs || std::fabs(to) > kMaxMs) {
      return std::nullopt;
    }
    const auto from_ms = static_cast<int64_t>(std::round(from));
    const auto to_ms = static_cast<int64_t>(std::round(to));
    if (to_ms <= from_ms) return std::nullopt;
    if (player.has_note && from_ms < player.last_start) return std::nullopt;
    player.has_note = true;
    player.last_start = from_ms;
    if (++notes > kMaxNotes) return std::nullopt;
  }
  size_t open_phrases = 0;
  for (const auto& p : players) open_phrases += p.has_note ? 1 : 0;
  if (notes == 0 || closed + open_phrases > kMaxPhrases) return std::nullopt;

  auto audio = audio_file(path, *reference);
  if (!audio) return std::nullopt;
  return UltraStarHeader{*title, *artist, *audio};
}

}  // namespace kolo::indexer::ultrastar
