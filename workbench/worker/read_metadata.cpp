#include "worker/read_metadata.h"

#include "inspection/elementary_frames.h"
#include "inspection/file_reads.h"
#include "inspection/technical_properties.h"
#include "media/regular_file.h"
#include "worker/audio_preservation.h"
#include "worker/conversion_reviews.h"
#include "worker/field_keys.h"
#include "worker/json_variant.h"
#include "worker/media_adapter.h"
#include "worker/sha256.h"
#include "worker/supported_formats.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>

namespace sonmill {
namespace {

constexpr qint64 kMaxSourceSize = 4294967296LL;
constexpr qint64 kHashBlock = 1048576;
const QString kChanged = QStringLiteral("The file changed while opening. Open it again.");

const std::map<QString, std::set<QString>>& formatExtensions() {
  static const std::map<QString, std::set<QString>> table{
      {"Aac", {"aac"}},          {"Flac", {"flac"}},          {"Mp4", {"mp4", "m4a", "m4b"}},
      {"Wav", {"wav", "wave"}},  {"Aiff", {"aif", "aiff", "aifc"}}, {"Vorbis", {"ogg", "oga"}},
      {"Opus", {"opus", "ogg", "oga"}}, {"Speex", {"spx", "ogg", "oga"}}, {"Ape", {"ape"}},
      {"Mpc", {"mpc", "mp+"}},   {"WavPack", {"wv"}},         {"Asf", {"wma", "asf"}},
      {"Caf", {"caf"}},          {"Dsf", {"dsf"}},            {"Dff", {"dff"}},
      {"Tak", {"tak"}},          {"TTA", {"tta"}},            {"MP2", {"mp2"}},
      {"AC3", {"ac3"}},          {"EAC3", {"eac3", "ec3"}}};
  return table;
}

QString deviceError() { return QString::fromLocal8Bit(std::strerror(errno ? errno : EIO)); }

// One identity pass over the whole file in 1 MiB reads. Empty with
// `failure` set when it could not: `readError` for a failed read,
// `overrunError` when more than `size` bytes arrive.
QByteArray hashFile(const kolo::core::RegularFile& file, qint64 size, const CancelFlagRef& cancel, FileResult& failure,
                    const QString& readError, const QString& overrunError) {
  Sha256 digest;
  QByteArray block(kHashBlock, Qt::Uninitialized);
  qint64 total = 0;
  for (;;) {
    if (cancelRequested(cancel)) {
      failure.setOutcome(kCancelledMessage, true);
      return {};
    }
    const int64_t got = file.readAt(static_cast<uint64_t>(total),
                                    std::span<uint8_t>(reinterpret_cast<uint8_t*>(block.data()), block.size()));
    if (got < 0) {
      failure.setOutcome(readError, false);
      return {};
    }
    if (got == 0) break;
    total += got;
    if (total > size) {
      failure.setOutcome(overrunError, false);
      return {};
    }
    digest.add(QByteArrayView(block.constData(), got));
  }
  if (total != size) {
    failure.setOutcome(kChanged, false);
    return {};
  }
  return digest.result();
}

QString textOf(const kolo::json::Value& report, const char* key) {
  return report.contains(key) && report[key].is_string() ? QString::fromStdString(report[key].get<std::string>())
                                                         : QString();
}

void appendWarning(kolo::json::Value& report, const char* text) {
  if (!report.contains("warnings") || !report["warnings"].is_array()) report["warnings"] = kolo::json::Value::array();
  report["warnings"].push_back(text);
}

}  // namespace

QString admitSource(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink() || !info.isFile())
    return QStringLiteral("Choose a regular audio file, not a shortcut or symbolic link.");
  if (!supportedExtensions().contains(info.suffix().toLower())) return QStringLiteral("Choose a supported audio file.");
  if (info.size() < 1 || info.size() > kMaxSourceSize) return QStringLiteral("Choose an audio file smaller than 4 GiB.");
  return {};
}

FileResult readMetadata(const QString& path, const CancelFlagRef& cancel) {
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  if (const QString refusal = admitSource(path); !refusal.isEmpty()) return FileResult::failure(refusal);
  // Opened without following a link or blocking on a FIFO swapped in after admission.
  auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) return FileResult::failure(deviceError());
  const auto size = static_cast<qint64>(file->size());
  if (size < 1 || size > kMaxSourceSize) return FileResult::failure(QStringLiteral("Choose an audio file smaller than 4 GiB."));
  const QString label = elementaryFormatLabel(path);

  QByteArray leading;
  qint64 audioOffset = 0;
  kolo::json::Value report;
  if (label.isEmpty()) {
    leading = readExactly(*file, 0, std::min<qint64>(10, size)).value_or(QByteArray());
    report = runMediaAdapter(*file, cancel);
  } else {
    TagReply reply = reviewConversionState(*file, leading, nullptr, audioOffset);
    report = std::move(reply.report);
  }
  if (!report.is_object() || report.value("ok", false) != true) {
    if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
    return FileResult::failure(textOf(report, "error"));
  }

  QByteArray finalBytes;
  if (!label.isEmpty()) {
    const qint64 finalLength = std::min<qint64>(size, 128);
    const auto tail = readExactly(*file, std::max<qint64>(size - 128, 0), finalLength);
    if (!tail) return FileResult::failure(QStringLiteral("Could not read the final tag bytes."));
    finalBytes = *tail;
    if (label != "MP3") {
      QString message;
      const ElementaryFrameReport frames = checkElementaryFrames(*file, audioOffset, label, cancel, message);
      if (!frames.framed) return FileResult::failure(message, cancelRequested(cancel));
      if (!frames.id3v1Trailer) finalBytes.clear();
      if (frames.apeTrailer)
        appendWarning(report, "Secondary APEv2 is preserved exactly. Its values are not synchronized by ID3 edits.");
      if (frames.trailingBytes)
        appendWarning(report,
                      "Bytes after elementary frames are preserved exactly; no trailer is changed without "
                      "frame-boundary admission.");
    }
    const TagReply trailer = reviewId3v1Trailer(finalBytes);
    if (trailer.report.value("ok", false) != true) return FileResult::failure(textOf(trailer.report, "error"));
    if (trailer.report.value("present", false) == true && size - 128 < audioOffset)
      return FileResult::failure(QStringLiteral("Leading and trailing tags overlap."));
    report["id3v1"] = trailer.report;
  }

  FileResult result;
  const QByteArray identity = hashFile(*file, size, cancel, result, QStringLiteral("Could not read the audio file."), kChanged);
  if (identity.isEmpty()) return result;
  const auto again = readExactly(*file, 0, leading.size());
  if (!again || *again != leading || currentFileSize(*file) != size) return FileResult::failure(kChanged);
  if (!label.isEmpty()) {
    const auto tail = readExactly(*file, std::max<qint64>(size - 128, 0), finalBytes.size());
    if (!tail || *tail != finalBytes) return FileResult::failure(QStringLiteral("The final tag changed while opening."));
  }

  FileSnapshot& snapshot = result.snapshot;
  snapshot.path = QFileInfo(path).canonicalFilePath();
  snapshot.fields = projectDraftFields(report);
  snapshot.identity = identity;
  snapshot.size = size;
  snapshot.audioOffset = label.isEmpty() ? report.value("audioOffset", qint64(0)) : audioOffset;
  snapshot.id3v2Version = leading.startsWith("ID3") && leading.size() > 3 ? static_cast<uint8_t>(leading[3]) : 0;
  snapshot.formatLabel = label.isEmpty() ? textOf(report, "format") : label;
  snapshot.tagKind = label.isEmpty() ? textOf(report, "tagType") : QString();

  if (label != "MP3") {
    const auto row = formatExtensions().find(snapshot.formatLabel);
    if (row == formatExtensions().end() || !row->second.count(QFileInfo(path).suffix().toLower()))
      return FileResult::failure(QStringLiteral("The file contents do not match its audio extension."));
    QString error;
    snapshot.auxiliaryBytes = verifyAudioPreservation(path, cancel, snapshot.formatLabel, error);
    if (snapshot.auxiliaryBytes.isEmpty()) return FileResult::failure(error, cancelRequested(cancel));
    FileResult second;
    const QByteArray check = hashFile(*file, size, cancel, second, QStringLiteral("Could not verify file identity."),
                                      QStringLiteral("Could not verify file identity."));
    if (check.isEmpty()) return second;
    if (check != identity || currentFileSize(*file) != size) return FileResult::failure(kChanged);
  }

  snapshot.originalMetadata = toVariantMap(report);
  if (!label.isEmpty()) {
    snapshot.tagBytes = leading;
    snapshot.secondaryTagBytes = finalBytes;
  }
  snapshot.technical = inspectTechnicalProperties(path, cancel);
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  result.ok = true;
  return result;
}

}  // namespace sonmill
