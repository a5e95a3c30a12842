// Lyric records of a song file's leading ID3v2 tag, the operator's stored
// choice of record per file, and the timeline of the record that is used.
#pragma once

#include "lyrics_lookup/lyric_source.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>

namespace kolo::qtquick {

inline constexpr int kEmbeddedLyricRecordLimit = 64;
inline constexpr int kEmbeddedLyricSegmentLimit = 4096;
inline constexpr qint64 kLeadingTagSizeLimit = 16777236;
inline constexpr qint64 kTagReadChunk = 65536;
inline constexpr qint64 kTagLibraryReplyLimit = 33554432;
inline constexpr qint64 kStoredLyricChoiceLimit = 8192;

struct EmbeddedLyricReadResult {
  QJsonArray records;
  QString error;
};

struct EmbeddedLyricChoice {
  bool present = false;
  QString kind;
  QString language;
  QString description;
};

// "lyrics/records/" and the SHA-256 hex of the cleaned absolute path.
QString embeddedLyricRecordPath(const QString& songPath);
// Reads the application's default settings store.
EmbeddedLyricChoice embeddedLyricRecordDescriptor(const QString& songPath);
// The choice stored as `value` (bytes of the settings value).
EmbeddedLyricChoice embeddedLyricChoiceFromValue(const QByteArray& value);

EmbeddedLyricReadResult readEmbeddedLyrics(const QString& songPath, const std::atomic_bool* stopFlag,
                                           const std::function<bool()>& stopPredicate);
LyricSourceResult selectEmbeddedLyricRecord(const EmbeddedLyricReadResult& read, const EmbeddedLyricChoice& choice);

// "plain" 0, "synchronized" 1, anything else 2 (letter case matters).
int lyricRecordKindCode(const QString& kind);

// Result callback for the tag library; `context` is the caller's QJsonObject.
extern "C" void collectTagLibraryReply(const uint8_t* reply, uint64_t replyLength, const uint8_t* tag,
                                       uint64_t tagLength, void* context);

}  // namespace kolo::qtquick
