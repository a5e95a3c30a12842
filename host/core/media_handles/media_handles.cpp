#include "media_handles/kolo_media_handles.h"

#include "cdg_render/cdg_renderer.h"
#include "lyrics/lyric_views.h"
#include "native/utf8.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

using kolo::core::CdgRenderer;
using kolo::core::LyricTimelineData;

struct kolo_cdg_renderer {
  CdgRenderer renderer;
};

struct kolo_lyric_timeline {
  LyricTimelineData timeline;
  std::string error;
  int64_t audioStartMs = 0;
  std::optional<int64_t> audioEndMs;
};

namespace {

constexpr uint64_t kLyricTextLimit = 262144;
constexpr int kSyltMaxSegments = 4096;
constexpr uint64_t kSyltTextLimit = 65536;
constexpr size_t kPathLimit = 32768;

template <typename T, typename Body>
T guardedRenderer(kolo_cdg_renderer* handle, T failure, Body&& body) {
  if (handle == nullptr) return failure;
  try {
    return body(handle->renderer);
  } catch (...) {
    return failure;
  }
}

// Runs the parse; its refusal becomes the handle's error text.
template <typename Parse>
kolo_lyric_timeline* makeTimeline(Parse&& parse) {
  auto* handle = new (std::nothrow) kolo_lyric_timeline;
  if (handle == nullptr) return nullptr;
  try {
    parse(*handle);
  } catch (const std::exception& e) {
    handle->timeline = LyricTimelineData();
    handle->audioStartMs = 0;
    handle->audioEndMs.reset();
    handle->error = e.what();
    if (handle->error.empty()) handle->error = "Lyric parsing failed";
  } catch (...) {
    handle->timeline = LyricTimelineData();
    handle->error = "Lyric parsing failed";
  }
  return handle;
}

const kolo::core::LyricCue* cueAt(const kolo_lyric_timeline* timeline, uint64_t index) {
  if (timeline == nullptr || index >= timeline->timeline.cues.size()) return nullptr;
  return &timeline->timeline.cues[index];
}

}  // namespace

extern "C" {

kolo_cdg_renderer* kolo_cdg_renderer_create(void) {
  try {
    return new kolo_cdg_renderer;
  } catch (...) {
    return nullptr;
  }
}

void kolo_cdg_renderer_free(kolo_cdg_renderer* renderer) { delete renderer; }

int kolo_cdg_renderer_load(kolo_cdg_renderer* renderer, const char* path) {
  return guardedRenderer(renderer, 0, [&](CdgRenderer& r) {
    if (path == nullptr) return 0;
    const std::string_view text(path, strnlen(path, kPathLimit + 1));
    if (text.size() > kPathLimit || !kolo::native::utf8_valid(text)) return 0;
    return r.load(std::string(text)) ? 1 : 0;
  });
}

int kolo_cdg_renderer_prepare_seek_checkpoints(kolo_cdg_renderer* renderer, int (*cancel)(void*), void* user) {
  return guardedRenderer(renderer, 0, [&](CdgRenderer& r) {
    const kolo::core::CancellationQuery query = [cancel, user] { return cancel != nullptr && cancel(user) != 0; };
    return r.prepareSeekCheckpoints(query) ? 1 : 0;
  });
}

int kolo_cdg_renderer_render_to(kolo_cdg_renderer* renderer, double seconds) {
  return guardedRenderer(renderer, 0, [&](CdgRenderer& r) { return r.renderTo(seconds) ? 1 : 0; });
}

const uint8_t* kolo_cdg_renderer_pixels(kolo_cdg_renderer* renderer) {
  return guardedRenderer(renderer, static_cast<const uint8_t*>(nullptr),
                         [](CdgRenderer& r) { return r.pixels().empty() ? nullptr : r.pixels().data(); });
}

uint64_t kolo_cdg_renderer_pixels_size(kolo_cdg_renderer* renderer) {
  return guardedRenderer(renderer, uint64_t{0}, [](CdgRenderer& r) { return uint64_t{r.pixels().size()}; });
}

int32_t kolo_cdg_renderer_width(kolo_cdg_renderer* renderer) {
  return renderer == nullptr ? 0 : static_cast<int32_t>(CdgRenderer::kWidth);
}

int32_t kolo_cdg_renderer_height(kolo_cdg_renderer* renderer) {
  return renderer == nullptr ? 0 : static_cast<int32_t>(CdgRenderer::kHeight);
}

uint64_t kolo_cdg_renderer_frame_serial(kolo_cdg_renderer* renderer) {
  return guardedRenderer(renderer, uint64_t{0}, [](CdgRenderer& r) { return r.frameSerial(); });
}

uint32_t kolo_cdg_renderer_render_stat(kolo_cdg_renderer* renderer) {
  return guardedRenderer(renderer, uint32_t{0}, [](CdgRenderer& r) {
    return static_cast<uint32_t>(std::min<uint64_t>(r.inkPixels(), UINT32_MAX));
  });
}

kolo_lyric_timeline* kolo_lyric_timeline_parse(int profile, const char* text, uint64_t length) {
  return makeTimeline([&](kolo_lyric_timeline& handle) {
    if (text == nullptr || length == 0 || length > kLyricTextLimit) {
      handle.error = "Invalid lyric input buffer/size";
      return;
    }
    const std::string_view input(text, length);
    if (input.find('\0') != std::string_view::npos || !kolo::native::utf8_valid(input)) {
      handle.error = "Lyrics require decoded UTF-8 without NUL";
      return;
    }
    switch (profile) {
      case 1: handle.timeline = kolo::core::parseLrcLyrics(input, false); break;
      case 2: handle.timeline = kolo::core::parseLrcLyrics(input, true); break;
      case 3: handle.timeline = kolo::core::parseSubtitleLyrics(input, false); break;
      case 4: handle.timeline = kolo::core::parseSubtitleLyrics(input, true); break;
      case 5:
        handle.timeline = kolo::core::parseUltraStarLyrics(input);
        handle.audioStartMs = handle.timeline.audioStartMs;
        handle.audioEndMs = handle.timeline.audioEndMs;
        break;
      case 6: handle.timeline = kolo::core::untimedLyrics(input); break;
      default: handle.error = "Unsupported lyric profile";
    }
  });
}

kolo_lyric_timeline* kolo_lyric_timeline_from_sylt(const kolo_lyric_segment* segments, int count,
                                                   int timestamp_format, int content_type) {
  return makeTimeline([&](kolo_lyric_timeline& handle) {
    if (segments == nullptr || count < 1 || count > kSyltMaxSegments) {
      handle.error = "Invalid SYLT segment count";
      return;
    }
    std::vector<kolo::core::SyltRecord> records;
    records.reserve(static_cast<size_t>(count));
    uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
      const kolo_lyric_segment& segment = segments[i];
      if ((segment.text == nullptr && segment.text_length != 0) || segment.text_length > kSyltTextLimit - total) {
        handle.error = "Invalid SYLT text buffer/size";
        return;
      }
      total += segment.text_length;
      records.push_back({segment.timestamp, segment.text == nullptr
                                                ? std::string()
                                                : std::string(segment.text, segment.text_length)});
    }
    handle.timeline = kolo::core::parseSyltLyrics(records, static_cast<uint32_t>(timestamp_format),
                                                  static_cast<uint32_t>(content_type));
  });
}

void kolo_lyric_timeline_free(kolo_lyric_timeline* timeline) { delete timeline; }

int kolo_lyric_timeline_ok(const kolo_lyric_timeline* timeline) {
  return timeline != nullptr && timeline->error.empty() ? 1 : 0;
}

const char* kolo_lyric_timeline_error(const kolo_lyric_timeline* timeline) {
  return timeline == nullptr ? "Lyric handle unavailable" : timeline->error.c_str();
}

const char* kolo_lyric_timeline_profile(const kolo_lyric_timeline* timeline) {
  return timeline == nullptr ? "" : timeline->timeline.profile.c_str();
}

uint64_t kolo_lyric_timeline_cue_count(const kolo_lyric_timeline* timeline) {
  return timeline == nullptr ? 0 : timeline->timeline.cues.size();
}

int kolo_lyric_timeline_cue(const kolo_lyric_timeline* timeline, uint64_t cue_index, kolo_lyric_cue_view* out) {
  const auto* cue = cueAt(timeline, cue_index);
  if (cue == nullptr || out == nullptr) return 0;
  out->start_ms = cue->startMs;
  out->end_ms = cue->endMs.value_or(0);
  out->has_end = cue->endMs ? 1 : 0;
  out->text = cue->text.c_str();
  out->voice = cue->voice.c_str();
  out->word_count = static_cast<uint32_t>(cue->words.size());
  return 1;
}

int kolo_lyric_timeline_word(const kolo_lyric_timeline* timeline, uint64_t cue_index, uint64_t word_index,
                             kolo_lyric_word_view* out) {
  const auto* cue = cueAt(timeline, cue_index);
  if (cue == nullptr || out == nullptr || word_index >= cue->words.size()) return 0;
  const auto& word = cue->words[word_index];
  out->start_ms = word.startMs;
  out->end_ms = word.endMs.value_or(0);
  out->has_end = word.endMs ? 1 : 0;
  out->text = word.text.c_str();
  out->pitch = word.pitch.value_or(0);
  out->has_pitch = word.pitch ? 1 : 0;
  out->note_type = word.noteType;
  return 1;
}

int64_t kolo_lyric_timeline_audio_start_ms(const kolo_lyric_timeline* timeline) {
  return timeline == nullptr ? 0 : timeline->audioStartMs;
}

int kolo_lyric_timeline_audio_end_ms(const kolo_lyric_timeline* timeline, int64_t* out) {
  if (timeline == nullptr || out == nullptr || !timeline->audioEndMs) return 0;
  *out = *timeline->audioEndMs;
  return 1;
}

}  // extern "C"
