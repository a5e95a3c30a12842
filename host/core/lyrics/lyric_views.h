// Owned values from the native lyric parser, the bounded JSON readers and the
// song index track table readers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

struct LyricWord {
  int64_t startMs = 0;
  std::optional<int64_t> endMs;
  std::string text;
  std::optional<int32_t> pitch;
  uint8_t noteType = 0;
};

struct LyricCue {
  int64_t startMs = 0;
  std::optional<int64_t> endMs;
  std::string text;
  std::string voice;
  std::vector<LyricWord> words;
};

struct LyricTimelineData {
  std::string profile;
  std::map<std::string, std::string> metadata;
  std::vector<LyricCue> cues;
  int64_t offsetMs = 0;  // passed through from the parser unchanged
  std::optional<std::string> notes;
  std::string audioReference;
  int64_t audioStartMs = 0;
  std::optional<int64_t> audioEndMs;
};

enum class LyricProfile : uint32_t {
  LrcLine = 0,
  LrcWord = 1,
  Srt = 2,
  WebVtt = 3,
  UltraStar = 4,
  Sylt = 5,
};

struct SyltRecord {
  uint32_t timeMs = 0;
  std::string text;
};

// Throws std::invalid_argument with the parser's message on refusal, and
// std::runtime_error when the parser's output breaks its bounds.
LyricTimelineData parseLyrics(LyricProfile profile, std::string_view text,
                              std::span<const SyltRecord> records, uint32_t timestampFormat,
                              uint32_t contentType);
LyricTimelineData parseLrcLyrics(std::string_view text, bool wordTiming);
LyricTimelineData parseSubtitleLyrics(std::string_view text, bool webVtt);
LyricTimelineData parseUltraStarLyrics(std::string_view text);
LyricTimelineData parseSyltLyrics(std::span<const SyltRecord> records, uint32_t timestampFormat,
                                  uint32_t contentType);

// One cue holding the whole text; throws "Invalid untimed lyric text".
LyricTimelineData untimedLyrics(std::string_view text);

// Raw value text of a top-level member; nothing when absent or refused.
std::optional<std::string_view> jsonTokenRanges(std::string_view json, std::string_view memberName);
std::optional<std::string> decodeJsonString(std::string_view token);

// The whole file, or nothing when it cannot be read or exceeds the limit.
std::optional<std::string> readFileBounded(const std::filesystem::path& path, uint64_t limitBytes);

bool rangeWithin(uint64_t offset, uint64_t length, uint64_t size);

struct TrackFieldRanges {
  struct Range {
    uint64_t offset = 0;
    uint64_t length = 0;
  };
  Range fields[6];
  uint32_t count = 0;
};

std::optional<uint32_t> trackHeaderColumns(std::string_view headerLine);
std::optional<TrackFieldRanges> trackRowFields(std::string_view row, uint64_t expectedOrdinal);

}  // namespace kolo::core
