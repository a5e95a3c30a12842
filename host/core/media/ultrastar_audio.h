// An UltraStar song text and the audio file it names, resolved strictly inside
// the song's own folder without traversing links.
#pragma once

#include "lyrics/lyric_views.h"
#include "media/zip_inspection.h"

#include <filesystem>
#include <string>

namespace kolo::core {

struct PreparedUltraStar {
  LyricTimelineData song;
  std::filesystem::path audioPath;  // canonical
  std::string text;                 // the song text as read
};

// Throws std::invalid_argument with the refusal's text, the lyric parser's
// errors, or std::filesystem::filesystem_error for a failing status query.
PreparedUltraStar resolveUltraStarAudio(const std::filesystem::path& songTextPath,
                                        const CancellationQuery& cancelled);

}  // namespace kolo::core
