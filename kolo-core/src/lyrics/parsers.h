// One parser per lyric format; each reads a document already checked by the entry.
#pragma once

#include "lyrics/lyrics.h"
#include "lyrics/timeline.h"

#include <span>
#include <string_view>

namespace kolo::lyrics {

Timeline parse_lrc(std::string_view text, bool word_profile);
Timeline parse_subtitles(std::string_view text, bool webvtt);
Timeline parse_ultrastar(std::string_view text);
Timeline parse_sylt_segments(std::span<const SyltSegment> segments, uint32_t timestamp_format,
                             uint32_t content_type);

}  // namespace kolo::lyrics
