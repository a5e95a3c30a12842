#include "lyrics_lookup/embedded_lyrics.h"

#include "entry/review_entries.h"
#include "media/regular_file.h"
#include "rich/rich_edit_entry.h"
#include "text_boundary/text_boundary.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>

#include <cmath>
#include <cstring>
#include <vector>

namespace kolo::qtquick {
namespace {

EmbeddedLyricReadResult readFailure(const char* error) { return {{}, QString::fromUtf8(error)}; }

LyricSourceResult selectionError(const QString& error) {
  LyricSourceResult result;
  result.error = error;
  return result;
}

QString statusText(int status, const QJsonObject& record) {
  switch (status) {
    case 2: return QStringLiteral("Selected embedded lyric record is missing");
    case 3: return QStringLiteral("Select an embedded lyric language and description; records are ambiguous");
    case 5: return QStringLiteral("MPEG-frame SYLT timing requires explicit conversion");
    case 6: return QStringLiteral("Unsupported SYLT timestamp format");
    case 7: return QStringLiteral("Only SYLT lyric content is supported");
    case 8: return QStringLiteral("Embedded lyric record kind is unsupported");
    case 9: return QStringLiteral("Embedded lyric identity exceeds record or text limits");
    default: {
      const QString reason = record.value(QStringLiteral("reason")).toString();
      return reason.isEmpty() ? QStringLiteral("Embedded lyric record is unsupported") : reason;
    }
  }
}

bool validCueTime(const QJsonValue& time) {
  if (!time.isDouble()) return false;
  const double value = time.toDouble();
  return std::isfinite(value) && std::floor(value) == value && value >= 0.0 && value <= 4294967295.0;
}

LyricSourceResult buildTimeline(const QJsonObject& record) {
  const QString kind = record.value(QStringLiteral("kind")).toString();
  LyricTimelineOwner timeline;
  if (kind == QLatin1String("plain")) {
    const QByteArray text = record.value(QStringLiteral("text")).toString().toUtf8();
    timeline = ownLyricTimeline(kolo_lyric_timeline_parse(6, text.constData(), static_cast<uint64_t>(text.size())));
  } else if (kind == QLatin1String("synchronized")) {
    const QJsonArray cues = record.value(QStringLiteral("cues")).toArray();
    if (cues.size() > kEmbeddedLyricSegmentLimit) return selectionError(QStringLiteral("Too many embedded lyric segments"));
    std::vector<QByteArray> texts;
    std::vector<kolo_lyric_segment> segments;
    texts.reserve(static_cast<size_t>(cues.size()));
    segments.reserve(static_cast<size_t>(cues.size()));
    for (const QJsonValue& cue : cues) {
      const QJsonValue time = cue.toObject().value(QStringLiteral("time"));
      const QJsonValue text = cue.toObject().value(QStringLiteral("text"));
      if (!cue.isObject() || !validCueTime(time) || !text.isString())
        return selectionError(QStringLiteral("Invalid embedded lyric segment"));
      texts.push_back(text.toString().toUtf8());
      segments.push_back({static_cast<uint32_t>(time.toDouble()), texts.back().constData(),
                          static_cast<uint64_t>(texts.back().size())});
    }
    timeline = ownLyricTimeline(kolo_lyric_timeline_from_sylt(
        segments.data(), static_cast<int>(segments.size()), record.value(QStringLiteral("timestampFormat")).toInt(0),
        record.value(QStringLiteral("contentType")).toInt(-1)));
  }
  LyricSourceResult result;
  if (timeline && kolo_lyric_timeline_ok(timeline.get()) != 0) {
    result.timeline = std::move(timeline);
  } else {
    result.error = lyricTimelineErrorText(timeline.get());
  }
  return result;
}

}  // namespace

extern "C" void collectTagLibraryReply(const uint8_t* reply, uint64_t replyLength, const uint8_t*, uint64_t,
                                       void* context) {
  auto* object = static_cast<QJsonObject*>(context);
  if (object == nullptr || reply == nullptr || replyLength > static_cast<uint64_t>(kTagLibraryReplyLimit)) return;
  *object = QJsonDocument::fromJson(
                QByteArray::fromRawData(reinterpret_cast<const char*>(reply), static_cast<qsizetype>(replyLength)))
                .object();
}

int lyricRecordKindCode(const QString& kind) {
  if (kind == QLatin1String("plain")) return 0;
  if (kind == QLatin1String("synchronized")) return 1;
  return 2;
}

QString embeddedLyricRecordPath(const QString& songPath) {
  const QByteArray cleaned = QDir::cleanPath(QFileInfo(songPath).absoluteFilePath()).toUtf8();
  return QStringLiteral("lyrics/records/") +
         QString::fromLatin1(QCryptographicHash::hash(cleaned, QCryptographicHash::Sha256).toHex());
}

EmbeddedLyricChoice embeddedLyricChoiceFromValue(const QByteArray& value) {
  EmbeddedLyricChoice choice;
  choice.present = !value.isEmpty();
  const QJsonObject object =
      value.size() > kStoredLyricChoiceLimit ? QJsonObject() : QJsonDocument::fromJson(value).object();
  choice.kind = object.value(QStringLiteral("kind")).toString();
  choice.language = object.value(QStringLiteral("language")).toString();
  choice.description = object.value(QStringLiteral("description")).toString();
  return choice;
}

EmbeddedLyricChoice embeddedLyricRecordDescriptor(const QString& songPath) {
  const QSettings settings;
  return embeddedLyricChoiceFromValue(settings.value(embeddedLyricRecordPath(songPath)).toByteArray());
}

EmbeddedLyricReadResult readEmbeddedLyrics(const QString& songPath, const std::atomic_bool* stopFlag,
                                           const std::function<bool()>& stopPredicate) {
  const LyricStop stop{stopFlag, stopPredicate};
  if (stop.requested()) return {};
  // Never by name after a check: a FIFO or device must not block this thread.
  const auto file = core::RegularFile::open(QFile::encodeName(songPath).toStdString(), true);
  if (!file) return readFailure("Unable to read embedded lyrics");
  uint8_t header[10];
  const auto headLength = file->readHead(header);
  if (!headLength) return readFailure("Unable to read embedded lyrics");
  if (*headLength < 3 || header[0] != 'I' || header[1] != 'D' || header[2] != '3') return {};
  const int64_t size = kolo_id3_tag_size(header, *headLength);
  if (size < 10 || size > kLeadingTagSizeLimit || static_cast<uint64_t>(size) > file->size())
    return readFailure("Invalid or over-limit leading ID3 tag");

  QByteArray tag(static_cast<qsizetype>(size), Qt::Uninitialized);
  std::memcpy(tag.data(), header, 10);
  qsizetype held = 10;
  while (held < tag.size()) {
    if (stop.requested()) return {};
    const qsizetype want = std::min<qsizetype>(kTagReadChunk, tag.size() - held);
    const int64_t got = file->readAt(static_cast<uint64_t>(held),
                                     std::span<uint8_t>(reinterpret_cast<uint8_t*>(tag.data() + held), want));
    if (got <= 0) return readFailure("Unable to read complete ID3 tag");
    held += static_cast<qsizetype>(got);
  }
  if (stop.requested()) return {};

  QJsonObject reply;
  kolo_rich_metadata_edit(reinterpret_cast<const uint8_t*>(tag.constData()), static_cast<uint64_t>(tag.size()),
                          nullptr, 0, &collectTagLibraryReply, &reply);
  if (stop.requested()) return {};
  if (reply.value(QStringLiteral("ok")).toBool()) {
    if (reply.value(QStringLiteral("lyricsLimited")).toBool())
      return readFailure("Embedded lyrics exceed the 64-record limit");
    return {reply.value(QStringLiteral("lyrics")).toArray(), {}};
  }
  const QString error = reply.value(QStringLiteral("error")).toString();
  return {{}, error.isEmpty() ? QStringLiteral("Unable to inspect ID3 lyrics") : error};
}

LyricSourceResult selectEmbeddedLyricRecord(const EmbeddedLyricReadResult& read, const EmbeddedLyricChoice& choice) {
  if (!read.error.isEmpty()) return selectionError(read.error);
  if (read.records.size() > kEmbeddedLyricRecordLimit)
    return selectionError(QStringLiteral("Embedded lyrics exceed the 64-record limit"));

  std::vector<QJsonObject> records;
  std::vector<QByteArray> texts;  // language and description bytes the views point into
  records.reserve(static_cast<size_t>(read.records.size()));
  texts.reserve(static_cast<size_t>(read.records.size()) * 2 + 2);
  std::vector<core::LyricRecordView> views;
  const auto view = [&texts](const QString& text) {
    texts.push_back(text.toUtf8());
    return std::string_view(texts.back().constData(), static_cast<size_t>(texts.back().size()));
  };
  for (const QJsonValue& value : read.records) {
    const QJsonObject record = value.toObject();
    records.push_back(record);
    core::LyricRecordView v;
    v.type = static_cast<uint32_t>(lyricRecordKindCode(record.value(QStringLiteral("kind")).toString()));
    v.language = view(record.value(QStringLiteral("language")).toString());
    v.description = view(record.value(QStringLiteral("description")).toString());
    v.unsupported = record.value(QStringLiteral("readOnly")).toBool(false);
    v.timestampFormat = static_cast<uint32_t>(record.value(QStringLiteral("timestampFormat")).toInt(0));
    v.contentType = static_cast<uint32_t>(record.value(QStringLiteral("contentType")).toInt(-1));
    views.push_back(v);
  }
  std::optional<core::LyricRecordSelector> selector;
  if (choice.present)
    selector = core::LyricRecordSelector{static_cast<uint32_t>(lyricRecordKindCode(choice.kind)),
                                         view(choice.language), view(choice.description)};

  const core::LyricRecordChoice chosen = core::selectLyricRecord(views, selector);
  const bool indexed = chosen.index >= 0 && chosen.index < static_cast<int64_t>(records.size());
  const QJsonObject record = indexed ? records[static_cast<size_t>(chosen.index)] : QJsonObject();
  if (chosen.status == 0) return {};
  if (chosen.status == 1 && indexed) return buildTimeline(record);
  return selectionError(statusText(chosen.status, record));
}

}  // namespace kolo::qtquick
