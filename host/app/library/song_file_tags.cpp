#include "library/song_file_tags.h"

#include "automation/structured_convert.h"
#include "entry/review_entries.h"
#include "host/id3_apply_edits.h"
#include "karaoke_provider/provider_code.h"
#include "media/regular_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <optional>

namespace kolo::qtquick {
namespace {

constexpr qint64 kCopyChunk = 1048576;
const char* const kEditKeys[] = {"title", "artist", "album", "year", "track", "genre", "comment"};

// Opened without following a final link or blocking on a FIFO or device.
struct OpenedSong {
  std::optional<core::RegularFile> regular;
  QFile file;
};

bool openSong(const QString& path, OpenedSong& song, QString* error) {
  errno = 0;
  song.regular = core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!song.regular) {
    const int code = errno;
    if (error) *error = code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : QStringLiteral("Not a regular file");
    return false;
  }
  if (!song.file.open(song.regular->descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
    if (error) *error = song.file.errorString();
    return false;
  }
  return true;
}

extern "C" void collectId3Reply(const uint8_t* report, uint64_t reportLength, const uint8_t* tag, uint64_t tagLength,
                                void* context) {
  auto* out = static_cast<Id3TagReply*>(context);
  out->reply = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(report),
                                                  static_cast<qsizetype>(reportLength)))
                   .object();
  if (tag != nullptr) out->tagBytes = QByteArray(reinterpret_cast<const char*>(tag), static_cast<qsizetype>(tagLength));
}

extern "C" int32_t collectConverted(const uint8_t* data, uint64_t length, void* context) {
  *static_cast<QByteArray*>(context) = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
  return 0;
}

Id3TagReply deviceError(const QFileDevice& file) {
  return {QJsonObject{{QStringLiteral("error"), file.errorString()}}, {}};
}

bool fail(QString* errorText, const QString& text) {
  if (errorText) *errorText = text;
  return false;
}

}  // namespace

bool isMp3File(const QString& path) {
  if (QFileInfo(path).suffix().compare(QLatin1String("mp3"), Qt::CaseInsensitive) == 0) return true;
  const auto file = core::RegularFile::open(QFile::encodeName(path).toStdString());
  if (!file) return false;
  uint8_t head[10];
  const auto got = file->readHead(head);
  if (!got) return false;
  if (*got >= 3 && head[0] == 'I' && head[1] == 'D' && head[2] == '3') return true;
  return *got >= 4 && head[0] == 0xFF && head[1] >= 0xE0 && (head[1] & 0x18) != 0x08 && (head[1] & 0x06) != 0 &&
         (head[2] & 0x0C) != 0x0C && head[2] >= 0x10 && head[2] <= 0xEF;
}

QString localPathFromText(const QString& text) {
  const QString trimmed = text.trimmed();
  const QUrl url(trimmed, QUrl::TolerantMode);
  return url.isValid() && url.isLocalFile() ? url.toLocalFile() : trimmed;
}

Id3TagReply readId3TagReply(QFileDevice& file, const QByteArray* editRequest) {
  QByteArray tag = file.read(10);
  if (file.error() != QFileDevice::NoError) return deviceError(file);
  const int64_t size = kolo_id3_tag_size(reinterpret_cast<const uint8_t*>(tag.constData()),
                                         static_cast<uint64_t>(tag.size()));
  if (size > tag.size()) {
    tag.append(file.read(size - 10));
    if (file.error() != QFileDevice::NoError) return deviceError(file);
  }
  Id3TagReply out;
  const bool edits = editRequest != nullptr && !editRequest->isEmpty();
  kolo_id3_apply_edits(reinterpret_cast<const uint8_t*>(tag.constData()), static_cast<uint64_t>(tag.size()),
                       edits ? reinterpret_cast<const uint8_t*>(editRequest->constData()) : nullptr,
                       edits ? static_cast<uint64_t>(editRequest->size()) : 0, &collectId3Reply, &out);
  return out;
}

SongFileTags readSongFileTags(const QString& path) {
  SongFileTags tags;
  tags.fields = {{QStringLiteral("path"), path},
                 {QStringLiteral("fileName"), QFileInfo(path).fileName()},
                 {QStringLiteral("loaded"), false}};
  OpenedSong song;
  QString error;
  if (!openSong(path, song, &error)) {
    tags.fields.insert(QStringLiteral("error"), error);
    return tags;
  }
  const Id3TagReply read = readId3TagReply(song.file, nullptr);
  tags.loaded = read.reply.value(QStringLiteral("ok")).toBool();
  if (!tags.loaded) {
    tags.fields.insert(QStringLiteral("error"), read.reply.value(QStringLiteral("error")).toString());
    return tags;
  }
  const QVariantMap libraryFields = read.reply.value(QStringLiteral("fields")).toObject().toVariantMap();
  for (auto it = libraryFields.begin(); it != libraryFields.end(); ++it) tags.fields.insert(it.key(), it.value());
  tags.fields.insert(QStringLiteral("loaded"), read.reply.value(QStringLiteral("loaded")).toBool());
  tags.fields.insert(QStringLiteral("karaokeProvider"), read.reply.value(QStringLiteral("karaokeProvider")).toString());
  if (read.reply.value(QStringLiteral("karaokeProviderPresent")).toBool()) {
    tags.fields.insert(QStringLiteral("karaokeProviderSource"), QStringLiteral("metadata"));
  } else {
    const QString code = QString::fromStdString(
        core::providerTagOfFileName(QFileInfo(path).completeBaseName().toStdString()).code);
    tags.fields.insert(QStringLiteral("karaokeProvider"), code);
    tags.fields.insert(QStringLiteral("karaokeProviderSource"), code.isEmpty() ? QString() : QStringLiteral("filename"));
  }
  tags.audioOffset = static_cast<qint64>(read.reply.value(QStringLiteral("audioOffset")).toDouble());
  return tags;
}

QByteArray convertStructuredDocument(const QByteArray& document, int format) {
  QByteArray converted;
  if (document.isEmpty()) return converted;
  if (!kolo_structured_convert(reinterpret_cast<const uint8_t*>(document.constData()),
                               static_cast<uint64_t>(document.size()), format, &collectConverted, &converted))
    return {};
  return converted;
}

bool saveSongFileTags(const QString& path, const QVariantMap& fields, QString* errorText) {
  QJsonObject edits;
  for (const char* key : kEditKeys) {
    const QString name = QString::fromLatin1(key);
    edits.insert(name, fields.value(name).toString());
  }
  const QByteArray request = convertStructuredDocument(QJsonDocument(edits).toJson(QJsonDocument::Compact), 2);

  OpenedSong song;
  QString error;
  if (!openSong(path, song, &error)) return fail(errorText, error);
  const qint64 size = song.file.size();
  const Id3TagReply edited = readId3TagReply(song.file, &request);
  if (!edited.reply.value(QStringLiteral("ok")).toBool())
    return fail(errorText, edited.reply.value(QStringLiteral("error")).toString());
  const qint64 audioOffset = static_cast<qint64>(edited.reply.value(QStringLiteral("audioOffset")).toDouble());
  if (!song.file.seek(audioOffset)) return fail(errorText, QStringLiteral("Could not seek to MP3 audio data"));

  QSaveFile out(path);
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly) || out.write(edited.tagBytes) != edited.tagBytes.size())
    return fail(errorText, out.errorString());
  qint64 copied = 0;
  while (!song.file.atEnd()) {
    const QByteArray chunk = song.file.read(kCopyChunk);
    if (chunk.isEmpty() || song.file.error() != QFileDevice::NoError)
      return fail(errorText, QStringLiteral("Could not read MP3 audio data"));
    if (out.write(chunk) != chunk.size()) return fail(errorText, out.errorString());
    copied += chunk.size();
  }
  if (song.file.size() != size || copied != size - audioOffset)
    return fail(errorText, QStringLiteral("MP3 changed during metadata editing; replacement cancelled"));
  song.file.close();
  if (!out.commit()) return fail(errorText, out.errorString());
  return true;
}

}  // namespace kolo::qtquick
