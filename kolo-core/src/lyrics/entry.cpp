#include "lyrics/lines.h"
#include "lyrics/lyrics.h"
#include "lyrics/parsers.h"
#include "native/entry.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct LyricParseResult {
  kolo::lyrics::Timeline timeline;
  std::vector<LyricPairView> metadata;
  std::vector<LyricCueView> cues;
  std::vector<LyricWordView> words;
  std::vector<LyricTextView> remarks;
};

namespace {

using namespace kolo::lyrics;
using kolo::native::overlaps;

constexpr const char* kInvalidKind = "Invalid lyric parser kind";
constexpr const char* kInternal = "Lyric parser failed internally";

int64_t or_absent(const std::optional<int64_t>& time) { return time.value_or(KOLO_LYRICS_NO_TIME); }

// The segment array and its texts are checked only when the format, content
// type and count let the parser read them; otherwise the parser refuses from
// those values alone and gets an empty array. Nullopt: a bad array or text.
std::optional<std::span<const SyltSegment>> checked_segments(const SyltSegment* segments,
                                                             uint64_t count,
                                                             uint32_t timestamp_format,
                                                             uint32_t content_type,
                                                             const LyricParseView* out) {
  if (timestamp_format != 2 || content_type != 1 || count < 1 || count > KOLO_LYRICS_MAX_CUES) {
    return std::span<const SyltSegment>();
  }
  auto array = kolo::native::record_array<SyltSegment>(segments, count, 8);
  if (!segments || !array || overlaps(segments, count * sizeof(SyltSegment), out, sizeof *out)) {
    return std::nullopt;
  }
  for (const SyltSegment& segment : *array) {
    if (!kolo::native::view(segment.text, segment.textLength) ||
        overlaps(segment.text, segment.textLength, out, sizeof *out)) {
      return std::nullopt;
    }
  }
  return array;
}

Timeline run_parser(uint32_t kind, std::string_view text, std::span<const SyltSegment> segments,
                    uint32_t timestamp_format, uint32_t content_type) {
  switch (kind) {
    case KOLO_LYRICS_LRC_LINE:
    case KOLO_LYRICS_LRC_WORD:
      return parse_lrc(text, kind == KOLO_LYRICS_LRC_WORD);
    case KOLO_LYRICS_SRT:
    case KOLO_LYRICS_WEBVTT:
      return parse_subtitles(text, kind == KOLO_LYRICS_WEBVTT);
    case KOLO_LYRICS_ULTRASTAR:
      return parse_ultrastar(text);
    case KOLO_LYRICS_SYLT_SEGMENTS:
      return parse_sylt_segments(segments, timestamp_format, content_type);
    default:
      fail(kInvalidKind);
  }
}

LyricTextView text_of(std::string_view text) { return LyricTextView{text.data(), text.size()}; }

void flatten(LyricParseResult& record) {
  const Timeline& timeline = record.timeline;
  for (const auto& [key, value] : timeline.metadata) {
    record.metadata.push_back({key.data(), key.size(), value.data(), value.size()});
  }
  uint64_t first_word = 0;
  for (const Cue& cue : timeline.cues) {
    record.cues.push_back({cue.start, or_absent(cue.end), cue.text.data(), cue.text.size(),
                           cue.voice.data(), cue.voice.size(), first_word, cue.words.size()});
    first_word += cue.words.size();
    for (const Word& word : cue.words) {
      record.words.push_back({word.start, or_absent(word.end), word.text.data(), word.text.size(),
                              word.pitch.value_or(KOLO_LYRICS_NO_PITCH), word.note_type});
    }
  }
  for (std::string_view remark : timeline.remarks) record.remarks.push_back(text_of(remark));
}

void fill_view(const LyricParseResult& record, LyricParseView& out) {
  const Timeline& timeline = record.timeline;
  out.profileText = timeline.profile.data();
  out.profileLength = timeline.profile.size();
  out.audioText = timeline.audio.data();
  out.audioLength = timeline.audio.size();
  out.errorText = "";
  out.errorLength = 0;
  out.offsetMs = timeline.offset;
  out.audioStartMs = timeline.audio_start;
  out.audioEndMs = or_absent(timeline.audio_end);
  out.metadata = record.metadata.data();
  out.metadataCount = record.metadata.size();
  out.cues = record.cues.data();
  out.cueCount = record.cues.size();
  out.words = record.words.data();
  out.wordCount = record.words.size();
  out.remarks = record.remarks.data();
  out.remarkCount = record.remarks.size();
}

LyricParseResult* refuse(LyricParseView& out, std::string_view message) {
  out.errorText = message.data();
  out.errorLength = message.size();
  return nullptr;
}

}  // namespace

extern "C" LyricParseResult* kolo_lyrics_parse(uint32_t kind, const char* text, uint64_t textLength,
                                               const SyltSegment* segments,
                                               uint64_t segmentCount, uint32_t timestampFormat,
                                               uint32_t contentType, LyricParseView* out) {
  if (out == nullptr || !kolo::native::aligned(out, 8) || kolo::native::wraps(out, sizeof *out)) {
    return nullptr;
  }
  std::string_view input;
  std::span<const SyltSegment> segment_span;
  if (kind == KOLO_LYRICS_SYLT_SEGMENTS) {
    auto checked = checked_segments(segments, segmentCount, timestampFormat, contentType, out);
    if (!checked) return nullptr;
    segment_span = *checked;
  } else {
    auto checked = kolo::native::text_view(text, textLength);
    if (!checked || overlaps(text, textLength, out, sizeof *out)) return nullptr;
    input = *checked;
    if (const char* message = check_lyric_text(input)) return refuse(*out, message);
  }

  std::unique_ptr<LyricParseResult> record;
  const char* message = kolo::native::contained<const char*>(kInternal, [&]() -> const char* {
    try {
      Timeline timeline = run_parser(kind, input, segment_span, timestampFormat, contentType);
      record = std::make_unique<LyricParseResult>();
      record->timeline = std::move(timeline);
      flatten(*record);
      return nullptr;
    } catch (const LyricError& error) {
      return error.message;
    }
  });
  if (message != nullptr) return refuse(*out, message);
  fill_view(*record, *out);
  return record.release();
}

extern "C" void kolo_lyrics_free(LyricParseResult* result) { delete result; }
