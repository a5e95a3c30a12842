#include "worker/read_metadata.h"

#include "entry/review_entries.h"
#include "media/regular_file.h"
#include "rich/rich_edit_entry.h"
#include "worker/field_keys.h"
#include "worker/json_variant.h"
#include "worker/media_adapter.h"
#include "worker/sha256.h"
#include "worker/supported_formats.h"

#include <QFileInfo>

#include <array>
#include <map>
#include <set>

namespace sonmill {
namespace {

constexpr qint64 kMaxSourceSize = 4294967296LL;
constexpr qint64 kHashBlock = 1048576;
constexpr qint64 kMaxLeadingTag = 16 * 1048576 + 10;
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

QByteArray readAt(const kolo::core::RegularFile& file, qint64 offset, qint64 length) {
  QByteArray bytes(length, Qt::Uninitialized);
  const int64_t got = file.readAt(static_cast<uint64_t>(offset),
                                  std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
  if (got != length) return {};
  return bytes;
}

// Hashes the whole descriptor in 1 MiB blocks, watching the cancel flag.
// Empty with `failure` set when it could not.
QByteArray hashFile(const kolo::core::RegularFile& file, qint64 size, const CancelFlagRef& cancel, FileResult& failure,
                    const QString& readError) {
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
      failure.setOutcome(kChanged, false);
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

kolo::json::Value readLeadingTag(const kolo::core::RegularFile& file, QByteArray& leading, qint64& audioOffset) {
  leading = readAt(file, 0, std::min<qint64>(10, static_cast<qint64>(file.size())));
  const int64_t tagSize = kolo_id3_tag_size(reinterpret_cast<const uint8_t*>(leading.constData()),
                                            static_cast<uint64_t>(leading.size()));
  audioOffset = 0;
  if (tagSize > 0) {
    if (tagSize > kMaxLeadingTag || tagSize > static_cast<int64_t>(file.size()))
      return {{"ok", false}, {"error", "Could not read the audio file."}};
    leading = readAt(file, 0, tagSize);
    audioOffset = tagSize;
  }
  TagReply reply;
  kolo_rich_metadata_edit(reinterpret_cast<const uint8_t*>(leading.constData()), static_cast<uint64_t>(leading.size()),
                          nullptr, 0, collectTagReply, &reply);
  return reply.report;
}

}  // namespace

QString admitSource(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink() || !info.isFile()) return QStringLiteral("Choose a regular audio file, not a shortcut or symbolic link.");
  if (!supportedExtensions().contains(info.suffix().toLower())) return QStringLiteral("Choose a supported audio file.");
  if (info.size() < 1 || info.size() > kMaxSourceSize) return QStringLiteral("Choose an audio file smaller than 4 GiB.");
  return {};
}

FileResult readMetadata(const QString& path, const CancelFlagRef& cancel) {
  FileResult result;
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  if (const QString refusal = admitSource(path); !refusal.isEmpty()) return FileResult::failure(refusal);
  auto file = kolo::core::RegularFile::open(path.toStdString());
  if (!file) return FileResult::failure(QStringLiteral("Could not read the audio file."));
  const auto size = static_cast<qint64>(file->size());
  const QString label = elementaryFormatLabel(path);

  QByteArray leading;
  qint64 audioOffset = 0;
  kolo::json::Value report;
  if (label.isEmpty()) {
    leading = readAt(*file, 0, std::min<qint64>(10, size));
    report = runMediaAdapter(*file, cancel);
  } else {
    report = readLeadingTag(*file, leading, audioOffset);
  }
  if (!report.is_object() || !report.value("ok", false)) {
    if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
    return FileResult::failure(QString::fromStdString(report.is_object() ? report.value("error", std::string()) : ""));
  }

  QByteArray finalBytes;
  if (!label.isEmpty()) {
    const qint64 finalLength = std::min<qint64>(size, 128);
    finalBytes = readAt(*file, std::max<qint64>(size - 128, 0), finalLength);
    if (finalBytes.size() != finalLength) return FileResult::failure(QStringLiteral("Could not read the final tag bytes."));
    TagReply trailer;
    kolo_id3v1_plan(reinterpret_cast<const uint8_t*>(finalBytes.constData()), static_cast<uint64_t>(finalBytes.size()),
                    nullptr, 0, collectTagReply, &trailer);
    if (!trailer.report.value("ok", false))
      return FileResult::failure(QString::fromStdString(trailer.report.value("error", std::string())));
    if (trailer.report.value("present", false) && size - 128 < audioOffset)
      return FileResult::failure(QStringLiteral("Leading and trailing tags overlap."));
    report["id3v1"] = trailer.report;
  }

  const QByteArray identity = hashFile(*file, size, cancel, result, QStringLiteral("Could not read the audio file."));
  if (identity.isEmpty()) return result;
  if (readAt(*file, 0, leading.size()) != leading) return FileResult::failure(kChanged);
  if (!finalBytes.isEmpty() && readAt(*file, std::max<qint64>(size - 128, 0), finalBytes.size()) != finalBytes)
    return FileResult::failure(QStringLiteral("The final tag changed while opening."));

  FileSnapshot& snapshot = result.snapshot;
  snapshot.path = QFileInfo(path).canonicalFilePath();
  snapshot.fields = projectDraftFields(report);
  snapshot.identity = identity;
  snapshot.size = size;
  snapshot.audioOffset = label.isEmpty() ? report.value("audioOffset", qint64(0)) : audioOffset;
  snapshot.id3v2Version = leading.startsWith("ID3") && leading.size() > 3 ? static_cast<uint8_t>(leading[3]) : 0;
  snapshot.formatLabel = label.isEmpty() ? QString::fromStdString(report.value("format", std::string())) : label;
  snapshot.tagKind = label.isEmpty() ? QString::fromStdString(report.value("tagType", std::string())) : QString();

  if (label != "MP3") {
    const auto row = formatExtensions().find(snapshot.formatLabel);
    if (row == formatExtensions().end() || !row->second.count(QFileInfo(path).suffix().toLower()))
      return FileResult::failure(QStringLiteral("The file contents do not match its audio extension."));
  }
  snapshot.originalMetadata = toVariantMap(report);
  if (!label.isEmpty()) {
    snapshot.tagBytes = leading;
    snapshot.secondaryTagBytes = finalBytes;
  }
  if (cancelRequested(cancel)) return FileResult::failure(kCancelledMessage, true);
  result.ok = true;
  return result;
}

}  // namespace sonmill
