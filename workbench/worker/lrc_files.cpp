#include "worker/lrc_files.h"

#include "inspection/file_reads.h"
#include "lrc/lrc_request.h"
#include "lyrics/lyrics_validate.h"
#include "media/regular_file.h"
#include "worker/json_variant.h"
#include "worker/publish_file.h"
#include "worker/tag_requests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>

namespace sonmill {
namespace {

constexpr qint64 kMaxLrcBytes = 262144;

bool replyOk(const QVariantMap& reply) { return reply.value("ok").toBool(); }

// The whole file, at most `limit` bytes; nothing on a read error.
std::optional<QByteArray> readUpTo(const kolo::core::RegularFile& file, qint64 limit) {
  QByteArray bytes(limit, Qt::Uninitialized);
  qint64 total = 0;
  while (total < limit) {
    const int64_t got = file.readAt(static_cast<uint64_t>(total), std::span<uint8_t>(reinterpret_cast<uint8_t*>(
                                                                                         bytes.data() + total),
                                                                                     limit - total));
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    total += got;
  }
  bytes.truncate(total);
  return bytes;
}

}  // namespace

QVariantMap lrcParseRequest(const QString& text) {
  return askTagLibrary(kolo_lrc_request, {{"action", "parse"}, {"text", text}});
}

QVariantMap lyricsEditState(const FileSnapshot& snapshot, const QVariantList& records) {
  const QVariantMap& report = snapshot.originalMetadata;
  if (!report.value("lyricsWritable").toBool() || report.value("sourceReadOnly").toBool() ||
      report.value("requiresConversion").toBool())
    return {{"ok", false}, {"error", "Lyrics are read only for this source. Convert supported older ID3 before editing."}};
  const QVariant null = QVariant::fromValue(nullptr);
  return askTagLibrary(kolo_lyrics_validate, {{"version", report.value("lyricsVersion", null)},
                                    {"source", report.value("lyrics", null)},
                                    {"limited", report.value("lyricsLimited", false)},
                                    {"records", records}});
}

FileResult exportLrcFile(const QVariantMap& record, const QString& destination, const CancelFlagRef& cancel) {
  if (record.value("readOnly").toBool() || record.value("kind").toString() != "synchronized" ||
      record.value("timestampFormat").toInt() != 2 || record.value("contentType").toInt() != 1)
    return FileResult::failure(QStringLiteral("LRC export needs editable millisecond lyric cues."));
  QVariantList cues;
  for (const QVariant& element : record.value("cues").toList()) {
    QVariantMap cue = element.toMap();
    QString text = cue.value("text").toString();
    if (!cues.isEmpty()) {
      if (!text.startsWith(QLatin1Char('\n')))
        return FileResult::failure(QStringLiteral(
            "Simple LRC needs complete lines. Syllable cues require an explicit conversion; original preserved."));
      text.remove(0, 1);
    }
    cue.insert("text", text);
    cues.append(cue);
  }
  const QVariantMap reply = askTagLibrary(kolo_lrc_request, {{"action", "format"}, {"cues", cues}, {"metadata", QVariantList()}});
  if (!replyOk(reply)) return FileResult::failure(reply.value("error").toString());

  const QFileInfo target(destination);
  if (target.suffix().compare("lrc", Qt::CaseInsensitive) != 0 || target.exists() || target.isSymLink() ||
      !target.absoluteDir().exists())
    return FileResult::failure(QStringLiteral("Choose a new .lrc filename in an existing folder."));
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);

  const QByteArray bytes = reply.value("text").toString().toUtf8();
  StagingFile staged(target.absolutePath(), QStringLiteral(".sonmill-lyrics-"), QStringLiteral(".tmp"));
  QFile readBack(staged.path());
  if (!staged.isOpen() || !staged.write(bytes) || !staged.sync() || !readBack.open(QIODevice::ReadOnly) ||
      readBack.readAll() != bytes)
    return FileResult::failure(QStringLiteral("Could not stage and verify LRC export."));
  readBack.close();
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  if (!staged.publish(target.absoluteFilePath()))
    return FileResult::failure(QStringLiteral("Cannot publish lyrics without overwriting an existing file."));
  FileResult result;
  result.ok = true;
  result.outputPath = target.absoluteFilePath();
  return result;
}

FileResult importLrcFile(const QString& path, const CancelFlagRef& cancel) {
  const QFileInfo info(path);
  if (info.isSymLink() || !info.isFile() || info.suffix().compare("lrc", Qt::CaseInsensitive) != 0 ||
      info.size() < 1 || info.size() > kMaxLrcBytes)
    return FileResult::failure(QStringLiteral("Choose a regular UTF-8 .lrc file up to 256 KiB."));
  const qint64 admitted = info.size();
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  // Opened without following a link or blocking on a FIFO swapped in after the check.
  auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) return FileResult::failure(QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)));
  const auto bytes = readUpTo(*file, kMaxLrcBytes + 1);
  if (!bytes || bytes->size() != admitted || currentFileSize(*file) != admitted)
    return FileResult::failure(QStringLiteral("The lyric file changed while reading. Import it again."));
  QByteArrayView content(*bytes);
  if (content.startsWith("\xEF\xBB\xBF")) content = content.sliced(3);
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(content);
  if (decoder.hasError())
    return FileResult::failure(QStringLiteral("The LRC file is not valid UTF-8. Convert its encoding explicitly first."));
  QVariantMap reply = lrcParseRequest(text);
  if (!replyOk(reply)) return FileResult::failure(reply.value("error").toString());
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  reply.insert("sourcePath", info.absoluteFilePath());
  FileResult result;
  result.ok = true;
  result.lyricImport = reply;
  return result;
}

}  // namespace sonmill
