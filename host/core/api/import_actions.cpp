// Adding a song, or a history entry, from a media file through the flat
// interface.
#include "api/core_handle.h"
#include "karaoke_provider/provider_code.h"
#include "library/song_records.h"
#include "native_calls/utf8_text.h"

using namespace kolo::core;
using namespace kolo::core::api;

namespace {

// Space, tab, CR and LF only.
std::string_view trimTextWhitespace(std::string_view text) {
  constexpr std::string_view kTrimmed = " \t\r\n";
  const size_t first = text.find_first_not_of(kTrimmed);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kTrimmed) - first + 1);
}

// The provider code of an optional provider text: nothing when refused or
// naming no provider, the empty code for null or empty.
std::optional<std::string> providerArgument(const char* provider) {
  const auto text = measureCallText(provider);
  if (!text) return std::nullopt;
  if (text->empty()) return std::string();
  std::string code = karaokeProviderCode(*text);
  if (code.empty()) return std::nullopt;
  return code;
}

std::filesystem::path mediaPath(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }

int32_t addSong(kolo_core* core, const char* path, const char* title, const char* artist,
                const char* format, const char* provider, bool withProvider) {
  if (core == nullptr) return 0;
  try {
    const auto pathText = measureCallText(path);
    const bool pathOk = pathText && isValidUtf8(*pathText);
    const auto titleText = measureCallText(title);
    const auto artistText = measureCallText(artist);
    const auto formatText = measureCallText(format);
    if (!pathOk || !titleText || !artistText || !formatText) {
      const std::lock_guard lock(core->apiLock);
      core->lastError = pathOk ? kTextRefused : kPathRefused;
      return 0;
    }
    std::optional<std::string> code;
    if (withProvider) {
      code = providerArgument(provider);
      if (!code) return 0;
    }
    SongRecord record = songRecordFromFile(0, mediaPath(*pathText), true);
    const std::string_view trimmedTitle = trimTextWhitespace(*titleText);
    const std::string_view trimmedFormat = trimTextWhitespace(*formatText);
    if (!trimmedTitle.empty()) {
      record.title = trimmedTitle;
      record.artist = trimTextWhitespace(*artistText);
      record.format = trimmedFormat;
    } else if (!trimmedFormat.empty()) {
      record.format = trimmedFormat;
    }
    if (withProvider && provider != nullptr) record.karaokeProvider = *code;
    const std::lock_guard lock(core->apiLock);
    const int32_t id = core->state.upsertSong(std::move(record));
    if (id != 0) noteLibraryChanged(*core);
    return id;
  } catch (...) {
    return 0;
  }
}

int appendHistory(kolo_core* core, const char* path, const char* title, const char* artist,
                  int32_t singerId, const char* singerName, double playedAt, const char* provider,
                  bool withProvider) {
  return guarded(core, 0, [&](kolo_core& c) {
    const auto pathText = admitCallPath(c, path);
    if (!pathText) return 0;
    const auto titleText = admitCallText(c, title);
    const auto artistText = titleText ? admitCallText(c, artist) : std::nullopt;
    const auto nameText = artistText ? admitCallText(c, singerName) : std::nullopt;
    if (!nameText) return 0;
    std::optional<std::string> code;
    if (withProvider) {
      code = providerArgument(provider);
      if (!code) return 0;
    }
    SongRecord record = songRecordFromFile(0, mediaPath(*pathText), true);
    if (withProvider && provider != nullptr) record.karaokeProvider = *code;
    if (!titleText->empty()) record.title = *titleText;
    if (!artistText->empty()) record.artist = *artistText;
    return c.state.appendHistoryRecord(std::move(record), singerId, *nameText, playedAt) ? 1 : 0;
  });
}

}  // namespace

extern "C" {

int32_t kolo_core_add_song(kolo_core* core, const char* path, const char* title, const char* artist,
                           const char* format) {
  return addSong(core, path, title, artist, format, nullptr, false);
}

int32_t kolo_core_add_song_with_provider(kolo_core* core, const char* path, const char* title,
                                         const char* artist, const char* format, const char* provider) {
  return addSong(core, path, title, artist, format, provider, true);
}

int kolo_core_append_history_entry(kolo_core* core, const char* path, const char* title,
                                   const char* artist, int32_t singer_id, const char* singer_name,
                                   double played_at) {
  return appendHistory(core, path, title, artist, singer_id, singer_name, played_at, nullptr, false);
}

int kolo_core_append_history_entry_ex(kolo_core* core, const char* path, const char* title,
                                      const char* artist, int32_t singer_id, const char* singer_name,
                                      double played_at, const char* provider) {
  return appendHistory(core, path, title, artist, singer_id, singer_name, played_at, provider, true);
}

}  // extern "C"
