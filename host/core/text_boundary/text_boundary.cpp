#include "text_boundary/text_boundary.h"

#include "ad_collection/ad_collection.h"
#include "document_operations/remote_request.h"
#include "document_operations/song_document.h"
#include "media_operations/local_control.h"
#include "settings/numeric.h"
#include "settings/parameter_checks.h"
#include "settings/settings_values.h"
#include "text/csv_cells.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace kolo::core {
namespace {

constexpr uint64_t kFailed = UINT64_MAX;
constexpr uint64_t kUtf16TextLimit = 0x7FFFFFFF;
constexpr size_t kAdItemLimit = KOLO_AD_MAX_ITEMS;
constexpr size_t kLyricRecordChoiceLimit = 64;
constexpr size_t kLyricRecordCheckLimit = 4096;

kolo_utf16_text view16(const std::u16string& text) {
  return kolo_utf16_text{text.empty() ? nullptr : text.data(), text.size()};
}

// A returned UTF-16 view copied after its bounds check.
std::u16string copy16(const kolo_utf16_text& text, const char* error) {
  if (text.count > kUtf16TextLimit || (text.count != 0 && text.units == nullptr)) throw std::runtime_error(error);
  return text.count == 0 ? std::u16string() : std::u16string(text.units, text.count);
}

std::string copyBytes(const uint8_t* data, uint64_t length, uint64_t limit) {
  if (length > limit || (length != 0 && data == nullptr)) throw std::runtime_error("Native sidecar view is invalid");
  return length == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), length);
}

template <class T, void (*Free)(T*)>
struct NativeFree {
  void operator()(T* record) const { Free(record); }
};

using AdRecord = std::unique_ptr<kolo_ad_collection, NativeFree<kolo_ad_collection, kolo_ad_collection_free>>;
using RequestRecord = std::unique_ptr<kolo_remote_request, NativeFree<kolo_remote_request, kolo_remote_request_free>>;
using KeyRecord = std::unique_ptr<kolo_companion_key, NativeFree<kolo_companion_key, kolo_companion_key_free>>;
using SidecarRecord = std::unique_ptr<kolo_song_document, NativeFree<kolo_song_document, kolo_song_document_free>>;

bool sameIdentity(const LyricRecordView& r, uint32_t type, std::string_view language, std::string_view description) {
  return r.type == type && r.language == language && r.description == description;
}

}  // namespace

std::vector<AdItem> admitAdCollection(std::span<const AdItemInput> items) {
  items = items.first(std::min(items.size(), kAdItemLimit));
  std::vector<kolo_ad_item_view> views;
  views.reserve(items.size());
  for (const AdItemInput& item : items) {
    views.push_back(kolo_ad_item_view{view16(item.title), view16(item.placement), view16(item.mediaType),
                                      view16(item.startTime), view16(item.endTime), view16(item.text),
                                      view16(item.mediaPath), view16(item.id), view16(item.instanceId),
                                      view16(item.localFilePath),
                                      item.daysOfWeek.empty() ? nullptr : item.daysOfWeek.data(),
                                      item.daysOfWeek.size(), item.durationSeconds, item.flags});
  }
  kolo_ad_collection_out out{};
  AdRecord record(kolo_ad_collection_parse(views.empty() ? nullptr : views.data(), views.size(), &out));
  if (!record || out.count != views.size() || (out.count != 0 && out.items == nullptr))
    throw std::runtime_error("Native ad collection view is invalid");
  std::vector<AdItem> admitted;
  admitted.reserve(out.count);
  constexpr const char* kBadString = "Native ad string view is invalid";
  for (uint64_t i = 0; i < out.count; ++i) {
    const kolo_ad_item_result& r = out.items[i];
    admitted.push_back(AdItem{copy16(r.title, kBadString), copy16(r.placement, kBadString),
                              copy16(r.media_type, kBadString), copy16(r.start_time, kBadString),
                              copy16(r.end_time, kBadString), copy16(r.text, kBadString),
                              copy16(r.media_path, kBadString), copy16(r.identifier, kBadString),
                              static_cast<uint32_t>(r.day_mask), r.duration_seconds, r.enabled != 0});
  }
  return admitted;
}

std::string adCsvCell(std::string_view text) {
  const uint64_t size = kolo_ad_csv_encode(text.data(), text.size(), nullptr, 0);
  if (size == kFailed) throw std::length_error("Native ad CSV encoder rejected the byte range");
  std::string cell(size, '\0');
  if (kolo_ad_csv_encode(text.data(), text.size(), cell.data(), cell.size()) != size)
    throw std::runtime_error("Native ad CSV encoding failed");
  return cell;
}

std::string guardCsvFormula(std::string text) {
  const uint8_t verdict = kolo_csv_formula_check(text.data(), text.size());
  if (verdict == 2) throw std::length_error("Native formula admission rejected the byte range");
  if (verdict == 1) text.insert(text.begin(), '\'');
  return text;
}

std::string sanitizedUtf8Text(std::string text) {
  sanitizeUtf8Text(text);
  return text;
}

std::string csvField(std::string_view input) {
  const std::string text = guardCsvFormula(sanitizedUtf8Text(std::string(input)));
  const uint64_t size = kolo_csv_field_size(text.data(), text.size());
  if (size == kFailed) throw std::length_error("Native CSV sizing rejected the byte range");
  if (size == text.size()) return text;
  std::string field(size, '\0');
  if (kolo_csv_field_encode(text.data(), text.size(), field.data(), field.size()) != size)
    throw std::runtime_error("Native CSV encoding failed");
  return field;
}

std::string companionKey(std::string_view fileName) {
  KoloView key{};
  KeyRecord record(kolo_companion_key_fold(fileName.data(), fileName.size(), &key));
  if (!record || (key.length != 0 && key.data == nullptr))
    throw std::invalid_argument("Native companion key rejected the byte range");
  return key.length == 0 ? std::string() : std::string(static_cast<const char*>(key.data), key.length);
}

SongSidecarProjection songSidecarProjection(std::string_view document, std::string_view mediaPath) {
  kolo_song_document_result result{};
  SidecarRecord record(kolo_song_document_parse(reinterpret_cast<const uint8_t*>(document.data()), document.size(),
                                                reinterpret_cast<const uint8_t*>(mediaPath.data()),
                                                mediaPath.size(), &result));
  if (!record) return {};
  SongSidecarProjection projection;
  projection.artist = copyBytes(result.artist, result.artist_length, document.size());
  projection.songTitle = copyBytes(result.song_title, result.song_title_length, document.size());
  projection.mediaPath = copyBytes(result.media_path, result.media_path_length, document.size());
  projection.filePairBad = (result.flags & KOLO_SONG_FILE_PAIR_BAD) != 0;
  projection.venueFavorite = (result.flags & KOLO_SONG_VENUE_FAVORITE) != 0;
  projection.hasText = (result.flags & KOLO_SONG_HAS_TEXT) != 0;
  return projection;
}

bool lyricRecordsAdmissible(std::span<const kolo_lyric_record_view> records, bool requireDigest) {
  if (records.size() > kLyricRecordCheckLimit) return false;
  try {
    return kolo_lyric_records_check(records.empty() ? nullptr : records.data(), records.size(),
                                    requireDigest ? 1 : 0) != 0;
  } catch (...) {
    return false;
  }
}

LyricRecordChoice selectLyricRecord(std::span<const LyricRecordView> records,
                                    const std::optional<LyricRecordSelector>& selector) {
  constexpr LyricRecordChoice kLimits{9, -1};
  if (records.size() > kLyricRecordChoiceLimit) return kLimits;
  if (selector && !kolo_lyric_counts_check(selector->language.size(), selector->description.size())) return kLimits;
  for (const LyricRecordView& r : records)
    if (!kolo_lyric_counts_check(r.language.size(), r.description.size())) return kLimits;

  bool anySynchronised = false;
  for (const LyricRecordView& r : records) anySynchronised = anySynchronised || r.type == 1;
  int64_t candidate = -1;
  size_t matches = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const bool match = selector ? sameIdentity(records[i], selector->type, selector->language, selector->description)
                                : records[i].type == (anySynchronised ? 1u : 0u);
    if (match) {
      candidate = static_cast<int64_t>(i);
      ++matches;
    }
  }
  if (matches == 0) return {selector ? 2 : 0, -1};
  if (matches > 1) return {3, -1};
  const LyricRecordView& r = records[static_cast<size_t>(candidate)];
  return {kolo_lyric_record_kind(static_cast<int32_t>(r.type), r.unsupported ? 1 : 0,
                                 static_cast<int32_t>(r.timestampFormat), r.contentType),
          candidate};
}

int32_t responseFormatOfWord(std::u16string_view word) {
  return kolo_response_format_parse(word.empty() ? nullptr : word.data(), word.size());
}

LocalControlCommand localControlCommand(std::u16string_view presentedToken, std::u16string_view expectedToken,
                                        std::u16string_view command, uint64_t limit) {
  std::u16string out(std::min<uint64_t>(command.size(), limit), u'\0');
  uint64_t written = 0;
  const NativeStatus status = kolo_local_command_parse(
      presentedToken.empty() ? nullptr : presentedToken.data(), presentedToken.size(),
      expectedToken.empty() ? nullptr : expectedToken.data(), expectedToken.size(),
      command.empty() ? nullptr : command.data(), command.size(), limit, out.empty() ? nullptr : out.data(),
      out.size(), &written);
  if (written > out.size()) throw std::runtime_error("Native local command view is invalid");
  if (status.kind != KOLO_STATUS_OK) return {};
  out.resize(written);
  return {true, std::move(out)};
}

std::vector<std::u16string> remoteRequestProjection(const RemoteRequestTexts& t) {
  const kolo_remote_request_texts in{view16(t.singer), view16(t.requestedBy), view16(t.callerText),
                                     view16(t.singerCode), view16(t.title), view16(t.song), view16(t.query),
                                     view16(t.pathBaseName), view16(t.artist), view16(t.path), t.songId, 0};
  kolo_utf16_text out[KOLO_REQUEST_TEXT_COUNT]{};
  RequestRecord record(kolo_remote_request_project(&in, t.songId, out));
  if (!record) throw std::runtime_error("Native remote request projection is invalid");
  std::vector<std::u16string> texts;
  texts.reserve(KOLO_REQUEST_TEXT_COUNT);
  for (const kolo_utf16_text& text : out) texts.push_back(copy16(text, "Native remote text view is invalid"));
  return texts;
}

LocalFrameHeader localFrameHeader(std::span<const uint8_t> bytes, uint64_t limit) {
  kolo_local_frame_result result{};
  if (!kolo_local_frame_parse(bytes.data(), bytes.size(), limit, &result)) return {3, 0, 0};
  return {result.status, result.length, result.offset};
}

uint64_t pcmToFloat(std::span<const uint8_t> pcm, uint32_t bytesPerSample, std::span<float> output) {
  if (bytesPerSample == 0) return 0;
  const uint64_t samples = pcm.size() / bytesPerSample;
  if (samples > output.size()) return 0;
  return kolo_pcm_to_float(pcm.data(), pcm.size(), bytesPerSample, output.data(), samples) ? samples : 0;
}

uint64_t doubleToCount(double value) { return kolo_f64_to_u64(value); }

}  // namespace kolo::core
