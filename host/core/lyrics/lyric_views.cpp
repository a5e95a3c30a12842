#include "lyrics/lyric_views.h"

#include "bounded_json/bounded_json.h"
#include "generation/generation.h"
#include "lyrics/lyrics.h"
#include "media/core_calls.h"
#include "media/regular_file.h"
#include "settings/numeric.h"

#include <memory>
#include <stdexcept>

namespace kolo::core {
namespace {

constexpr uint64_t kTextLimit = 262144;
constexpr uint64_t kCueLimit = 4096;
constexpr uint64_t kWordLimit = 16384;
constexpr uint64_t kMetadataLimit = 262144;

enum : uint32_t {
  kKindJsonScan = 33,
  kKindJsonDecode = 34,
  kKindTrackHeader = 35,
  kKindTrackRow = 36,
  kKindRange = 37,
};

struct LyricFree {
  void operator()(LyricParseResult* r) const { kolo_lyrics_free(r); }
};

std::string copyText(const char* data, uint64_t length) {
  if (length > kTextLimit || (length != 0 && data == nullptr))
    throw std::runtime_error("Native lyric output exceeds its bounds");
  return length == 0 ? std::string() : std::string(data, length);
}

std::optional<int64_t> optionalTime(int64_t value) {
  if (value == KOLO_LYRICS_NO_TIME) return std::nullopt;
  return value;
}

LyricTimelineData copyTimeline(const LyricParseView& view) {
  if (view.cueCount < 1 || view.cueCount > kCueLimit || view.wordCount > kWordLimit ||
      view.metadataCount > kMetadataLimit || view.remarkCount > 1 ||
      view.cues == nullptr || (view.wordCount != 0 && view.words == nullptr) ||
      (view.metadataCount != 0 && view.metadata == nullptr) ||
      (view.remarkCount != 0 && view.remarks == nullptr))
    throw std::runtime_error("Native lyric output exceeds its bounds");
  LyricTimelineData data;
  data.profile = copyText(view.profileText, view.profileLength);
  data.audioReference = copyText(view.audioText, view.audioLength);
  data.offsetMs = view.offsetMs;
  data.audioStartMs = view.audioStartMs;
  data.audioEndMs = optionalTime(view.audioEndMs);
  for (uint64_t i = 0; i < view.metadataCount; ++i) {
    const LyricPairView& pair = view.metadata[i];
    data.metadata.emplace(copyText(pair.key, pair.keyLength), copyText(pair.value, pair.valueLength));
  }
  if (view.remarkCount == 1) data.notes = copyText(view.remarks[0].text, view.remarks[0].length);
  uint64_t consumed = 0;
  data.cues.reserve(view.cueCount);
  for (uint64_t c = 0; c < view.cueCount; ++c) {
    const LyricCueView& in = view.cues[c];
    if (in.firstWord != consumed || in.wordCount > view.wordCount - consumed)
      throw std::runtime_error("Native lyric word range exceeds its bounds");
    LyricCue& cue = data.cues.emplace_back();
    cue.startMs = in.startMs;
    cue.endMs = optionalTime(in.endMs);
    cue.text = copyText(in.text, in.textLength);
    cue.voice = copyText(in.voice, in.voiceLength);
    cue.words.reserve(in.wordCount);
    for (uint64_t w = 0; w < in.wordCount; ++w) {
      const LyricWordView& word = view.words[consumed + w];
      if (word.noteType > 255) throw std::runtime_error("Native lyric note type exceeds its bounds");
      LyricWord& out = cue.words.emplace_back();
      out.startMs = word.startMs;
      out.endMs = optionalTime(word.endMs);
      out.text = copyText(word.text, word.textLength);
      if (word.pitch != KOLO_LYRICS_NO_PITCH) out.pitch = word.pitch;
      out.noteType = static_cast<uint8_t>(word.noteType);
    }
    consumed += in.wordCount;
  }
  if (consumed != view.wordCount) throw std::runtime_error("Native lyric output has unclaimed words");
  return data;
}

void noteStatus(uint32_t kind, const NativeStatus& status, uint64_t length) {
  media_calls::noteRejection(kind, status.kind, status.position, length, status.expected,
                             status.actual);
}

// The LRC, subtitle and SYLT forms carry no audio reference.
LyricTimelineData withoutAudio(LyricTimelineData data) {
  data.audioReference.clear();
  data.audioStartMs = 0;
  data.audioEndMs.reset();
  return data;
}

}  // namespace

LyricTimelineData parseLyrics(LyricProfile profile, std::string_view text,
                              std::span<const SyltRecord> records, uint32_t timestampFormat,
                              uint32_t contentType) {
  std::vector<SyltSegment> segments;
  if (profile == LyricProfile::Sylt && records.size() <= kCueLimit) {
    segments.reserve(records.size());
    for (const SyltRecord& r : records) segments.push_back({r.timeMs, r.text.data(), r.text.size()});
  }
  LyricParseView view{};
  const bool sylt = profile == LyricProfile::Sylt;
  std::unique_ptr<LyricParseResult, LyricFree> result(kolo_lyrics_parse(
      static_cast<uint32_t>(profile), sylt ? nullptr : text.data(), sylt ? 0 : text.size(),
      segments.empty() ? nullptr : segments.data(),
      sylt ? records.size() : 0, timestampFormat, contentType, &view));
  if (!result) {
    if (view.errorText == nullptr || view.errorLength > kTextLimit)
      throw std::invalid_argument("Invalid lyric ABI range");
    throw std::invalid_argument(std::string(view.errorText, view.errorLength));
  }
  return copyTimeline(view);
}

LyricTimelineData parseLrcLyrics(std::string_view text, bool wordTiming) {
  return withoutAudio(
      parseLyrics(wordTiming ? LyricProfile::LrcWord : LyricProfile::LrcLine, text, {}, 0, 0));
}

LyricTimelineData parseSubtitleLyrics(std::string_view text, bool webVtt) {
  return withoutAudio(parseLyrics(webVtt ? LyricProfile::WebVtt : LyricProfile::Srt, text, {}, 0, 0));
}

LyricTimelineData parseUltraStarLyrics(std::string_view text) {
  return parseLyrics(LyricProfile::UltraStar, text, {}, 0, 0);
}

LyricTimelineData parseSyltLyrics(std::span<const SyltRecord> records, uint32_t timestampFormat,
                                  uint32_t contentType) {
  return withoutAudio(parseLyrics(LyricProfile::Sylt, {}, records, timestampFormat, contentType));
}

LyricTimelineData untimedLyrics(std::string_view text) {
  if (kolo_untimed_lyric_check(text.data(), text.size()) != 0)
    throw std::invalid_argument("Invalid untimed lyric text");
  LyricTimelineData data;
  data.profile = "id3-uslt-untimed";
  data.cues.push_back(LyricCue{0, std::nullopt, std::string(text), {}, {}});
  return data;
}

std::optional<std::string_view> jsonTokenRanges(std::string_view json, std::string_view memberName) {
  uint64_t offset = 0;
  uint64_t length = 0;
  const NativeStatus status =
      kolo_json_scan_tokens(reinterpret_cast<const uint8_t*>(json.data()), json.size(),
                            reinterpret_cast<const uint8_t*>(memberName.data()), memberName.size(),
                            &offset, &length);
  if (status.kind == KOLO_STATUS_NOT_FOUND) return std::nullopt;
  if (status.kind != KOLO_STATUS_OK) {
    noteStatus(kKindJsonScan, status, json.size());
    return std::nullopt;
  }
  if (offset > json.size() || length > json.size() - offset)
    throw std::runtime_error("Native JSON token range is invalid");
  return json.substr(offset, length);
}

std::optional<std::string> decodeJsonString(std::string_view token) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(token.data());
  uint64_t needed = 0;
  NativeStatus status = kolo_json_decode_token(bytes, token.size(), nullptr, 0, &needed);
  if (status.kind != KOLO_STATUS_OK) {
    noteStatus(kKindJsonDecode, status, token.size());
    return std::nullopt;
  }
  if (needed > token.size()) throw std::runtime_error("Native decoded length is invalid");
  std::string out(needed, '\0');
  uint64_t written = 0;
  status = kolo_json_decode_token(bytes, token.size(), reinterpret_cast<uint8_t*>(out.data()),
                                  out.size(), &written);
  if (status.kind != KOLO_STATUS_OK || written != needed)
    throw std::runtime_error("Native decoded output is invalid");
  return out;
}

std::optional<std::string> readFileBounded(const std::filesystem::path& path, uint64_t limitBytes) {
  // A FIFO or device in place of the file must not block the reader.
  const auto file = RegularFile::open(path, true);
  if (!file) return std::nullopt;
  return file->readAll(limitBytes);
}

bool rangeWithin(uint64_t offset, uint64_t length, uint64_t size) {
  if (offset <= size && length <= size - offset) return true;
  media_calls::noteRejection(kKindRange, 9, 0, length, offset > size ? 0 : size - offset, length);
  return false;
}

std::optional<uint32_t> trackHeaderColumns(std::string_view headerLine) {
  uint64_t columns = 0;
  const NativeStatus status = kolo_index_track_header_check(headerLine.data(), headerLine.size(), &columns);
  if (status.kind != KOLO_STATUS_OK) {
    noteStatus(kKindTrackHeader, status, headerLine.size());
    return std::nullopt;
  }
  if (columns != 5 && columns != 6) throw std::runtime_error("Native track header output is invalid");
  return static_cast<uint32_t>(columns);
}

std::optional<TrackFieldRanges> trackRowFields(std::string_view row, uint64_t expectedOrdinal) {
  kolo_track_field_range ranges[KOLO_TRACK_FIELDS_MAX]{};
  uint64_t count = 0;
  const NativeStatus status = kolo_index_track_fields_decode(row.data(), row.size(), expectedOrdinal,
                                                             ranges, KOLO_TRACK_FIELDS_MAX, &count);
  if (status.kind != KOLO_STATUS_OK) {
    noteStatus(kKindTrackRow, status, row.size());
    return std::nullopt;
  }
  if (count != 5 && count != 6) throw std::runtime_error("Native track field count is invalid");
  TrackFieldRanges out;
  out.count = static_cast<uint32_t>(count);
  for (uint64_t i = 0; i < count; ++i) {
    if (ranges[i].offset > row.size() || ranges[i].length > row.size() - ranges[i].offset)
      throw std::runtime_error("Native track field range is invalid");
    out.fields[i] = {ranges[i].offset, ranges[i].length};
  }
  return out;
}

}  // namespace kolo::core
