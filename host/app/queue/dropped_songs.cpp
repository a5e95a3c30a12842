#include "queue/dropped_songs.h"

#include "media/regular_file.h"
#include "settings/settings_values.h"

#include "api/kolo_core.h"

#include <QFileInfo>
#include <QUrl>

#include <unistd.h>

namespace kolo::queue {

QSet<QString> importExtensions() {
  QSet<QString> extensions;
  for (int32_t i = 0, n = kolo_import_extension_count(); i < n; ++i)
    extensions.insert(QString::fromUtf8(kolo_import_extension(uint32_t(i))).toLower());
  return extensions;
}

QString droppedItemPath(const QVariant& item) {
  const QUrl url = item.canConvert<QUrl>() && item.metaType().id() == QMetaType::QUrl ? item.toUrl()
                                                                                    : QUrl(item.toString());
  return url.isLocalFile() ? url.toLocalFile() : item.toString();
}

namespace {

// Opened without following a link and without blocking on a FIFO.
bool isReadableRegularFile(const QString& path) {
  const auto file = kolo::core::RegularFile::open(path.toStdString());
  return file && ::access(path.toLocal8Bit().constData(), R_OK) == 0;
}

}  // namespace

QVariantMap importDroppedSongFiles(kolo_core* core, const QVariantList& paths, const QSet<QString>& extensions,
                                   const std::function<bool(const QString&)>& isSongTextFile,
                                   const std::function<bool()>& stop) {
  int added = 0;
  QVariantList songIds;
  for (const QVariant& item : paths) {
    if (stop && stop()) break;
    const QString path = droppedItemPath(item);
    if (path.isEmpty() || !isReadableRegularFile(path)) continue;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool text = suffix == QLatin1String("txt");
    if (!extensions.contains(suffix) && !(text && isSongTextFile && isSongTextFile(path))) continue;
    const QByteArray absolute = QFileInfo(path).absoluteFilePath().toUtf8();
    int songId = kolo_core_find_song_by_path(core, absolute.constData());
    if (songId <= 0) {
      const QByteArray format = text ? QByteArray() : suffix.toUtf8();
      songId = kolo_core_add_song_with_provider(core, absolute.constData(), "", "", format.constData(), "");
      if (songId <= 0) continue;
      ++added;
    }
    songIds.append(songId);
  }
  return {{QStringLiteral("added"), added}, {QStringLiteral("songIds"), songIds}};
}

}  // namespace kolo::queue
