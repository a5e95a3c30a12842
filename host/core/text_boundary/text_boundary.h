// Text boundary services over the native core library: ad admission and ad
// CSV cells, CSV fields with the formula guard, companion keys, the song
// sidecar projection, embedded lyric record choice and small projections of
// the local control and remote request servers.
#pragma once

#include "media_batch/media_batch.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kolo::core {

struct AdItemInput {
  std::u16string title, placement, mediaType, startTime, endTime, text, mediaPath, id, instanceId,
      localFilePath;
  std::vector<int32_t> daysOfWeek;
  int32_t durationSeconds = 0;
  uint32_t flags = 0;  // bit 0 enabled, bit 1 the media path is a local file
};

struct AdItem {
  std::u16string title, placement, mediaType, startTime, endTime, text, mediaPath, id;
  uint32_t weekdayMask = 0;
  int32_t durationSeconds = 0;
  bool enabled = false;
};

// At most the first 128 items are admitted.
std::vector<AdItem> admitAdCollection(std::span<const AdItemInput> items);

std::string adCsvCell(std::string_view text);
std::string guardCsvFormula(std::string text);
std::string csvField(std::string_view text);
std::string sanitizedUtf8Text(std::string text);

// The folded key by which companion files are matched.
std::string companionKey(std::string_view fileName);

struct SongSidecarProjection {
  std::string artist;
  std::string songTitle;
  std::string mediaPath;
  bool filePairBad = false;
  bool venueFavorite = false;
  bool hasText = false;
};

SongSidecarProjection songSidecarProjection(std::string_view document, std::string_view mediaPath);

struct LyricRecordView {
  uint32_t type = 0;  // 0 plain, 1 synchronised, 2 another kind
  std::string_view language;
  std::string_view description;
  bool unsupported = false;
  uint32_t timestampFormat = 0;
  uint32_t contentType = 0;
};

struct LyricRecordSelector {
  uint32_t type = 0;
  std::string_view language;
  std::string_view description;
};

struct LyricRecordChoice {
  int32_t status = 0;
  int64_t index = -1;
};

bool lyricRecordsAdmissible(std::span<const kolo_lyric_record_view> records, bool requireDigest);
LyricRecordChoice selectLyricRecord(std::span<const LyricRecordView> records,
                                    const std::optional<LyricRecordSelector>& selector);

// 0 json, 1 gcf, 2 auto, -1 anything else.
int32_t responseFormatOfWord(std::u16string_view word);

struct LocalControlCommand {
  bool tokenMatched = false;
  std::u16string command;
};

LocalControlCommand localControlCommand(std::u16string_view presentedToken, std::u16string_view expectedToken,
                                        std::u16string_view command, uint64_t limit);

struct RemoteRequestTexts {
  std::u16string singer, requestedBy, callerText, singerCode, title, song, query, pathBaseName, artist, path;
  int32_t songId = 0;
};

// Eight texts in the order the native projection returns them.
std::vector<std::u16string> remoteRequestProjection(const RemoteRequestTexts& texts);

struct LocalFrameHeader {
  uint32_t status = 0;
  uint64_t length = 0;
  uint64_t headerSize = 0;
};

LocalFrameHeader localFrameHeader(std::span<const uint8_t> bytes, uint64_t limit);

uint64_t pcmToFloat(std::span<const uint8_t> pcm, uint32_t bytesPerSample, std::span<float> output);
uint64_t doubleToCount(double value);

}  // namespace kolo::core
