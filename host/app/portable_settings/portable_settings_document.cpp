#include "portable_settings/portable_settings_document.h"

#include "private_files/atomic_file.h"

#include "settings/settings_values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace kolo::qtquick {
namespace {

qint64 maxDocumentBytes() { return static_cast<qint64>(kolo_settings_file_max_bytes()); }

enum class DocumentState { Absent, Usable, Unusable };

struct DocumentRead {
  DocumentState state = DocumentState::Absent;
  PortableSettingsFile file;
  QByteArray bytes;
};

// Absent covers what holds nothing to keep: no file and an empty file.
DocumentRead readDocument(const QString& path) {
  DocumentRead read;
  const QFileInfo info(path);
  if (info.isSymLink() || !info.exists()) return read;
  if (!info.isFile() || info.size() == 0) return read;
  read.state = DocumentState::Unusable;
  if (info.size() > maxDocumentBytes()) return read;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return read;
  const QByteArray bytes = file.read(maxDocumentBytes() + 1);
  if (bytes.isEmpty() || bytes.size() > maxDocumentBytes()) return read;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return read;
  read.state = DocumentState::Usable;
  read.file.document = document.object();
  read.file.modifiedMs = info.lastModified().toMSecsSinceEpoch();
  read.bytes = bytes;
  return read;
}

bool matchesPath(const QStringList& path, const QList<QStringList>& paths) {
  for (const QStringList& pattern : paths) {
    if (pattern.size() != path.size()) continue;
    bool same = true;
    for (qsizetype i = 0; i < path.size() && same; ++i) {
      same = pattern.at(i) == QLatin1String("*") || pattern.at(i) == path.at(i);
    }
    if (same) return true;
  }
  return false;
}

QJsonObject merge(const QJsonObject& base, const QJsonObject& overlay, QStringList& path,
                  const QList<QStringList>& replaceWhole) {
  QJsonObject result = base;
  for (auto it = overlay.begin(); it != overlay.end(); ++it) {
    path.append(it.key());
    const QJsonValue stored = result.value(it.key());
    if (it->isObject() && !it->toObject().isEmpty() && stored.isObject() && !matchesPath(path, replaceWhole)) {
      result.insert(it.key(), merge(stored.toObject(), it->toObject(), path, replaceWhole));
    } else {
      result.insert(it.key(), *it);
    }
    path.removeLast();
  }
  return result;
}

}  // namespace

std::optional<PortableSettingsFile> readPortableSettingsDocument(const QString& path) {
  DocumentRead read = readDocument(path);
  if (read.state != DocumentState::Usable) return std::nullopt;
  return std::move(read.file);
}

qint64 portableSettingsModifiedMs(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return -1;
  return info.lastModified().toMSecsSinceEpoch();
}

const QList<QStringList>& portableReplaceWholePaths() {
  // A deleted lyric choice or playlist must disappear from the file too.
  static const QList<QStringList> paths{
      {QStringLiteral("lyricSelections")},
      {QStringLiteral("filler"), QStringLiteral("playlistsByPlatform"), QStringLiteral("*")}};
  return paths;
}

QJsonObject mergeJsonObjects(const QJsonObject& base, const QJsonObject& overlay,
                             const QList<QStringList>& replaceWhole) {
  QStringList path;
  return merge(base, overlay, path, replaceWhole);
}

QString invalidPortableSettingsName(const QString& path, const QDateTime& nowUtc) {
  const QFileInfo info(path);
  return info.dir().filePath(QStringLiteral("%1.invalid-%2")
                                 .arg(info.fileName(), nowUtc.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

PortableWriteResult writePortableSettingsDocument(const QString& path, const QJsonObject& settings,
                                                  std::atomic<qint64>* writtenModifiedMs, const QDateTime& nowUtc) {
  const QFileInfo info(path);
  if (path.isEmpty() || info.isSymLink()) return {};
  if (!QDir().mkpath(info.absolutePath())) return {};

  const DocumentRead base = readDocument(path);
  // One typo must not cost the keys the operator added: keep the file first.
  if (base.state == DocumentState::Unusable && !QFile::rename(path, invalidPortableSettingsName(path, nowUtc))) {
    return {};
  }

  const QByteArray text = QJsonDocument(mergeJsonObjects(base.file.document, settings)).toJson(QJsonDocument::Indented);
  if (text.isEmpty() || text.size() > maxDocumentBytes()) return {};
  // An equal file keeps its time, so nothing watching it sees a change.
  if (base.state == DocumentState::Usable && text == base.bytes) {
    if (writtenModifiedMs) writtenModifiedMs->store(base.file.modifiedMs);
    return {true, base.file.modifiedMs};
  }
  if (!kolo::private_files::writeFileAtomically(path, text)) return {};

  const qint64 modified = QFileInfo(path).lastModified().toMSecsSinceEpoch();
  if (writtenModifiedMs) writtenModifiedMs->store(modified);
  return {true, modified};
}

}  // namespace kolo::qtquick
