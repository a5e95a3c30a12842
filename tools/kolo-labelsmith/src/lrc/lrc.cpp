#include "lrc/lrc.h"

#include <algorithm>
#include <vector>

namespace kolo::lrc {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool all_digits(std::string_view s) { return std::all_of(s.begin(), s.end(), is_digit); }

uint64_t decimal(std::string_view digits) {
  uint64_t v = 0;
  for (char c : digits) v = v * 10 + static_cast<uint64_t>(c - '0');
  return v;
}

bool equals_ascii_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

bool is_offset_key(std::string_view key) { return equals_ascii_nocase(key, "offset"); }

// A signed 32-bit decimal with at most one leading sign.
std::optional<int32_t> parse_offset_value(std::string_view value) {
  bool negative = false;
  if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
    negative = value[0] == '-';
    value.remove_prefix(1);
  }
  if (value.empty() || !all_digits(value)) return std::nullopt;
  int64_t magnitude = 0;
  for (char c : value) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 2147483648LL) return std::nullopt;
  }
  const int64_t v = negative ? -magnitude : magnitude;
  if (v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

// True when the text starts with "[" holding a timestamp before its first "]".
bool starts_with_timestamp(std::string_view text) {
  if (text.empty() || text[0] != '[') return false;
  const auto close = text.find(']');
  return close != std::string_view::npos && parse_timestamp(text.substr(1, close - 1));
}

bool has_word_timing(std::string_view text) {
  for (size_t lt = text.find('<'); lt != std::string_view::npos; lt = text.find('<', lt + 1)) {
    const auto next_lt = text.find('<', lt + 1);
    const auto segment = text.substr(lt + 1, next_lt == std::string_view::npos ? std::string_view::npos
                                                                                : next_lt - lt - 1);
    const auto gt = segment.find('>');
    if (gt != std::string_view::npos && parse_timestamp(segment.substr(0, gt))) return true;
  }
  return false;
}

const Value* member(const Value& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::string line_message(size_t line, std::string_view what) {
  return "LRC line " + std::to_string(line) + std::string(what);
}

void append_padded(std::string& out, uint64_t value, int width) {
  std::string digits = std::to_string(value);
  if (digits.size() < static_cast<size_t>(width)) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

std::optional<uint32_t> parse_timestamp(std::string_view content) {
  const auto colon = content.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto minutes = content.substr(0, colon);
  const auto rest = content.substr(colon + 1);
  if (minutes.empty() || minutes.size() > 8 || !all_digits(minutes)) return std::nullopt;
  const auto dot = rest.find('.');
  const auto seconds = rest.substr(0, dot);
  const auto fraction = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  if (seconds.size() != 2 || !all_digits(seconds) || decimal(seconds) > 59) return std::nullopt;
  if (fraction.size() > 3 || !all_digits(fraction)) return std::nullopt;
  if (fraction.empty() && content.back() == '.') return std::nullopt;
  static constexpr uint64_t kScale[] = {0, 100, 10, 1};
  const uint64_t total =
      decimal(minutes) * 60000 + decimal(seconds) * 1000 + decimal(fraction) * kScale[fraction.size()];
  if (total > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(total);
}

void check_text(std::string_view text, size_t limit) {
  if (text.size() > limit || text.find_first_of(std::string_view("\0\n\r", 3)) != std::string_view::npos) {
    throw Refusal("LRC text exceeds limits or contains an embedded line break/NUL");
  }
}

void validate_cues(const Value& cues) {
  if (cues.empty() || cues.size() > kMaxCues) throw Refusal("LRC needs 1\u20134096 timed lines");
  uint64_t previous = 0;
  size_t total = 0;
  for (const auto& cue : cues) {
    if (!cue.is_object() || cue.size() != 2 || !cue.contains("time") || !cue.contains("text")) {
      throw Refusal("LRC cue requires only time and text");
    }
    const auto& time = cue["time"];
    const bool unsigned_ms =
        time.is_number_unsigned() ||
        (time.is_number_integer() && time.get<int64_t>() >= 0);
    if (!unsigned_ms || time.get<uint64_t>() > UINT32_MAX) {
      throw Refusal("LRC time must be an unsigned 32-bit millisecond integer");
    }
    const uint64_t ms = time.get<uint64_t>();
    if (ms < previous) throw Refusal("LRC cues must be chronological");
    previous = ms;
    const auto& text_value = cue["text"];
    if (!text_value.is_string()) throw Refusal("LRC cue text must be a string");
    const auto& text = text_value.get_ref<const std::string&>();
    check_text(text, kMaxCueTextBytes);
    if (starts_with_timestamp(text)) {
      throw Refusal("LRC line text cannot begin with another timestamp; use a reviewed alternative");
    }
    if (has_word_timing(text)) {
      throw Refusal("Enhanced word-timed LRC requires a separate reviewed conversion");
    }
    total += text.size();
    if (total > kMaxCueTextBytes) throw Refusal("LRC exceeds 65536 lyric text bytes");
  }
}

std::pair<std::string_view, std::string_view> validate_metadata(const Value& entry) {
  if (!entry.is_object() || entry.size() != 2 || !entry.contains("key") || !entry.contains("value")) {
    throw Refusal("LRC metadata requires only key and value");
  }
  const auto& key_value = entry["key"];
  if (!key_value.is_string()) throw Refusal("LRC key must be a string");
  const auto& value_value = entry["value"];
  if (!value_value.is_string()) throw Refusal("LRC value must be a string");
  const std::string_view key = key_value.get_ref<const std::string&>();
  const std::string_view value = value_value.get_ref<const std::string&>();
  const bool key_chars = std::all_of(key.begin(), key.end(), [](char c) {
    return is_ascii_letter(c) || is_digit(c) || c == '-' || c == '_';
  });
  if (key.empty() || key.size() > 64 || !key_chars || all_digits(key)) {
    throw Refusal("Invalid LRC metadata key");
  }
  check_text(value, kMaxTagValueBytes);
  if (value.find_first_of("[]") != std::string_view::npos) {
    throw Refusal("LRC metadata cannot contain brackets");
  }
  if (is_offset_key(key) && !parse_offset_value(value)) {
    throw Refusal("LRC offset must be a signed 32-bit millisecond integer");
  }
  return {key, value};
}

std::optional<int32_t> resolve_offset(const Value& metadata) {
  std::optional<int32_t> offset;
  for (const auto& entry : metadata) {
    std::pair<std::string_view, std::string_view> tag;
    try {
      tag = validate_metadata(entry);
    } catch (const Refusal&) {
      continue;
    }
    if (!is_offset_key(tag.first)) continue;
    if (offset) throw Refusal("Multiple LRC offsets require explicit resolution");
    offset = parse_offset_value(tag.second);
  }
  return offset;
}

Value parse(std::string_view text) {
  if (text.size() > kMaxTextBytes || text.find('\0') != std::string_view::npos) {
    throw Refusal("LRC exceeds 256 KiB or contains NUL");
  }
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";
  while (text.starts_with(kBom)) text.remove_prefix(kBom.size());

  Value cues = Value::array();
  Value metadata = Value::array();
  size_t line_number = 0;
  std::vector<uint32_t> stamps;
  while (true) {
    const auto lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    ++line_number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) {
      stamps.clear();
      std::string_view rest = line;
      while (rest.starts_with('[')) {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) {
          throw Refusal(line_message(line_number, ": missing closing bracket"));
        }
        const auto ms = parse_timestamp(rest.substr(1, close - 1));
        if (!ms) break;
        if (stamps.size() == 4096) throw Refusal("Too many timestamps on one LRC line");
        stamps.push_back(*ms);
        rest.remove_prefix(close + 1);
      }
      if (!stamps.empty()) {
        check_text(rest, kMaxCueTextBytes);
        for (uint32_t ms : stamps) {
          if (cues.size() == kMaxCues) throw Refusal("At most 4096 LRC timed lines are supported");
          Value cue = Value::object();
          cue["time"] = ms;
          cue["text"] = std::string(rest);
          cues.push_back(std::move(cue));
        }
      } else {
        if (line.size() < 2 || line.front() != '[' || line.back() != ']') {
          throw Refusal(line_message(line_number, ": expected a timestamp or metadata tag"));
        }
        const auto inner = line.substr(1, line.size() - 2);
        const auto colon = inner.find(':');
        if (colon == std::string_view::npos) throw Refusal("Invalid LRC metadata");
        Value tag = Value::object();
        tag["key"] = std::string(inner.substr(0, colon));
        tag["value"] = std::string(inner.substr(colon + 1));
        validate_metadata(tag);
        if (metadata.size() == kMaxTags) throw Refusal("At most 128 LRC metadata tags are supported");
        metadata.push_back(std::move(tag));
      }
    }
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }

  // Stable sort by time; "reordered" says whether reading order changed.
  std::vector<size_t> order(cues.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return cues[a]["time"].get<uint32_t>() < cues[b]["time"].get<uint32_t>();
  });
  bool reordered = false;
  Value sorted = Value::array();
  for (size_t i = 0; i < order.size(); ++i) {
    reordered = reordered || order[i] != i;
    sorted.push_back(std::move(cues[order[i]]));
  }

  validate_cues(sorted);
  const auto offset = resolve_offset(metadata);

  Value report = Value::object();
  report["ok"] = true;
  report["cues"] = std::move(sorted);
  report["metadata"] = std::move(metadata);
  report["offsetMs"] = offset ? Value(*offset) : Value(nullptr);
  report["offsetApplied"] = false;
  report["reordered"] = reordered;
  return report;
}

std::string emit(const Value& request) {
  const Value* cues = member(request, "cues");
  if (!cues || !cues->is_array()) throw Refusal("LRC cues must be an array");
  validate_cues(*cues);
  const Value* metadata = member(request, "metadata");
  if (!metadata || !metadata->is_array()) throw Refusal("LRC metadata must be an array");
  if (metadata->size() > kMaxTags) throw Refusal("At most 128 LRC metadata tags are supported");

  std::string out;
  for (const auto& entry : *metadata) {
    const auto [key, value] = validate_metadata(entry);
    out.append("[").append(key).append(":").append(value).append("]\n");
  }
  resolve_offset(*metadata);

  for (const auto& cue : *cues) {
    const auto& text = cue["text"].get_ref<const std::string&>();
    // The reader would stop at an unclosed bracket after the timestamp.
    if (text.starts_with('[') && text.find(']') == std::string::npos) {
      throw Refusal("LRC line text cannot begin with an unclosed bracket");
    }
    const uint64_t time = cue["time"].get<uint64_t>();
    out += '[';
    append_padded(out, time / 60000, 2);
    out += ':';
    append_padded(out, (time / 1000) % 60, 2);
    out += '.';
    append_padded(out, time % 1000, 3);
    out += ']';
    out += text;
    out += '\n';
    if (out.size() > kMaxTextBytes) throw Refusal("Formatted LRC exceeds 256 KiB");
  }
  return out;
}

}  // namespace kolo::lrc
