#include "lyrics/lyric_time.h"

#include "lyrics/lines.h"
#include "lyrics/lyrics.h"
#include "lyrics/timeline.h"

namespace kolo::lyrics {
namespace {

enum Fault : uint32_t {
  kNumber = 1,
  kLrcShape = 2,
  kLrcSeconds = 3,
  kLrcLimits = 4,
  kLrcFraction = 5,
  kLrcNegativeFraction = 6,
  kNoColon = 7,
  kHours = 8,
  kHoursLimit = 9,
  kSrtHours = 10,
  kGeometry = 11,
  kMinuteSecond = 12,
  kOutOfRange = 13,
};

LyricTime fault(uint32_t code) { return LyricTime{0, code}; }

LyricTime read_lrc_time(std::string_view text) {
  if (text.size() < 2 || !is_digit(text[0])) return fault(kLrcShape);
  const size_t colon = text.find(':', 1);
  if (colon == std::string_view::npos) return fault(kLrcShape);
  const auto minutes = read_lyric_number(text.substr(0, colon));
  if (!minutes) return fault(kNumber);
  if (colon + 1 >= text.size() || !is_digit(text[colon + 1])) return fault(kLrcSeconds);
  const size_t dot = text.find('.', colon + 2);
  const auto seconds = read_lyric_number(text.substr(colon + 1, dot - (colon + 1)));
  if (!seconds) return fault(kNumber);
  if (*minutes > 100000 || *seconds >= 60) return fault(kLrcLimits);
  int64_t ms = *minutes * 60000 + *seconds * 1000;
  if (dot == std::string_view::npos) return LyricTime{ms, 0};

  const std::string_view fraction = text.substr(dot + 1);
  if (fraction.empty() || fraction.size() > 3) return fault(kLrcFraction);
  const auto value = read_lyric_number(fraction);
  if (!value) return fault(kNumber);
  if (*value < 0 || !is_digit(fraction[0])) return fault(kLrcNegativeFraction);
  static constexpr int64_t kScale[] = {100, 10, 1};
  return LyricTime{ms + *value * kScale[fraction.size() - 1], 0};
}

int64_t two_digits(std::string_view body, size_t at) {
  return (body[at] - '0') * 10 + (body[at + 1] - '0');
}

LyricTime read_subtitle_time(std::string_view text, LyricTimeKind kind) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return fault(kNoColon);
  int64_t hours = 0;
  std::string_view body = text;
  if (text.find(':', colon + 1) != std::string_view::npos) {
    const std::string_view field = text.substr(0, colon);
    if (field.size() < 2) return fault(kHours);
    for (char c : field) {
      if (!is_digit(c)) return fault(kHours);
    }
    const auto value = read_lyric_number(field);
    if (!value) return fault(kNumber);
    if (*value > 1000) return fault(kHoursLimit);
    hours = *value;
    body = text.substr(colon + 1);
  } else if (kind == LyricTimeKind::Srt) {
    return fault(kSrtHours);
  }
  // Body: MM:SS<sep>mmm, nine bytes.
  const char separator = kind == LyricTimeKind::Srt ? ',' : '.';
  if (body.size() != 9 || body[2] != ':' || body[5] != separator) return fault(kGeometry);
  for (size_t i : {0, 1, 3, 4, 6, 7, 8}) {
    if (!is_digit(body[i])) return fault(kGeometry);
  }
  const int64_t minutes = two_digits(body, 0);
  const int64_t seconds = two_digits(body, 3);
  if (minutes >= 60 || seconds >= 60) return fault(kMinuteSecond);
  const int64_t millis = two_digits(body, 6) * 10 + (body[8] - '0');
  return LyricTime{hours * 3600000 + minutes * 60000 + seconds * 1000 + millis, 0};
}

}  // namespace

LyricTime read_lyric_time(std::string_view text, LyricTimeKind kind) {
  if (text.size() > KOLO_LYRICS_MAX_TEXT_BYTES) return fault(kOutOfRange);
  switch (kind) {
    case LyricTimeKind::Lrc:
      return read_lrc_time(text);
    case LyricTimeKind::Srt:
    case LyricTimeKind::WebVtt:
      return read_subtitle_time(text, kind);
  }
  return fault(kOutOfRange);
}

const char* lyric_time_message(uint32_t code) {
  static constexpr const char* kMessages[] = {
      "Invalid lyric number",
      "Invalid lyric timestamp",
      "Invalid lyric seconds",
      "Lyric time outside limits",
      "Invalid lyric time fraction",
      "Negative lyric time fraction",
      "Invalid subtitle time",
      "Invalid subtitle hours",
      "Subtitle hours outside limit",
      "SRT requires hours",
      "Invalid subtitle time geometry",
      "Invalid subtitle minute/second",
  };
  if (code >= 1 && code <= 12) return kMessages[code - 1];
  return "Lyric time text outside accepted byte range";
}

int64_t require_lyric_time(std::string_view text, LyricTimeKind kind) {
  const LyricTime time = read_lyric_time(text, kind);
  if (time.fault != 0) fail(lyric_time_message(time.fault));
  return time.ms;
}

}  // namespace kolo::lyrics
