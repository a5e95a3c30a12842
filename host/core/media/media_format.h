// What kind of media a file is: the built-in format table by extension, and
// content tests for MP4, MP3 and CD+G when the extension says nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kolo::core {

struct MediaFormat {
  std::string_view name;  // lower-case extension without the dot
  uint32_t mediaClass;    // 0 audio, 1 video, 2 karaoke ZIP, 3 UltraStar text
  uint32_t packageKind;   // 0 plain, 1 karaoke ZIP, 2 UltraStar text
  uint32_t cdgPairing;    // 0 none, 1 pairs with a CD+G file, 2 brings its own
  uint32_t lyricSource;   // 0 companions, 1 companions and tags, 2 notes, 3 none
};

// The file-name part from its last "." on (empty for none, for a name whose
// only "." leads, and for "." and "..").
std::string pathExtension(const std::filesystem::path& path);
// A-Z lower-cased; every other byte kept.
std::string asciiLower(std::string_view text);

std::optional<MediaFormat> mediaFormatByExtension(std::string_view extension);
std::optional<MediaFormat> mediaFormatForPath(const std::filesystem::path& path);
bool hasMediaExtension(const std::filesystem::path& path);
bool hasCdgExtension(const std::filesystem::path& path);
std::string songFormatText(const std::filesystem::path& path);
bool formatPairsWithCdg(std::string_view extension);

bool looksLikeCdg(const std::filesystem::path& path);
bool looksLikeMp3(const std::filesystem::path& path);
bool looksLikeMp4(const std::filesystem::path& path);

}  // namespace kolo::core
