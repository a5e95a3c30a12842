#include "song_index/index_root.h"

#include "trace/session_trace.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace kolo::qtquick {

QString validGenerationPointer(const QByteArray& bytes) {
  static const QRegularExpression pattern(QStringLiteral("^generations/[0-9]+$"));
  if (bytes.size() > kPointerMaxBytes) return {};
  const QString text = QString::fromUtf8(bytes).trimmed();
  if (text.contains(QStringLiteral("..")) || !pattern.match(text).hasMatch()) return {};
  return text;
}

QString joinGenerationPath(const QString& root, const QString& pointer) { return root + u'/' + pointer; }

std::optional<QByteArray> readBoundedFile(const QString& path, qint64 limit) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.read(limit + 1);
  if (file.error() != QFileDevice::NoError || bytes.size() > limit) return std::nullopt;
  return bytes;
}

QString manifestSummaryText(const QString& generationFolder) {
  IoOperationTrace span(QStringLiteral("index.manifest.read"));
  QFile file(generationFolder + QStringLiteral("/manifest.json"));
  if (!file.open(QIODevice::ReadOnly)) {
    span.finish(QStringLiteral("open-failed"), {{QStringLiteral("fileError"), static_cast<int>(file.error())}});
    return {};
  }
  const QByteArray bytes = file.read(kManifestMaxBytes + 1);
  if (file.error() != QFileDevice::NoError || bytes.size() > kManifestMaxBytes) {
    span.finish(QStringLiteral("invalid"));
    return {};
  }
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  span.finish(document.isObject() ? QStringLiteral("ok") : QStringLiteral("invalid"),
              {{QStringLiteral("bytes"), bytes.size()}});
  const QJsonObject manifest = document.object();
  const qint64 tracks = manifest.value(QStringLiteral("tracks")).toInteger();
  const qint64 keys = manifest.value(QStringLiteral("keys")).toInteger();
  const QString updated = QStringLiteral("Fuzzy index updated");
  if (tracks < 1) return updated;
  return updated + QStringLiteral(": %1 tracks, %2 keys").arg(tracks).arg(keys);
}

}  // namespace kolo::qtquick
