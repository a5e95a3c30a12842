#include "settings/media_folder_settings.h"

#include "settings/setting_if_changed.h"

#include <QDir>
#include <QUrl>

namespace kolo::qtquick {
namespace {

const QString mediaFolderKey = QStringLiteral("library/mediaFolder");
const QString mediaFoldersKey = QStringLiteral("library/mediaFolders");
const QString activeMediaFoldersKey = QStringLiteral("library/activeMediaFolders");

}  // namespace

QString normalizeMediaFolderPath(const QString& text) {
  QString path = text.trimmed();
  const QUrl url(path);
  if (url.isValid() && url.isLocalFile()) path = url.toLocalFile();
  return path.isEmpty() ? path : QDir::cleanPath(path);
}

QStringList normalizeMediaFolderPaths(const QStringList& texts) {
  QStringList paths;
  for (const QString& text : texts) {
    const QString path = normalizeMediaFolderPath(text);
    if (!path.isEmpty() && !paths.contains(path)) paths.append(path);
  }
  return paths;
}

MediaFolderSettings readMediaFolderSettings(const QSettings& store, const MediaFolderSettings& current) {
  MediaFolderSettings read;
  const QString legacy = normalizeMediaFolderPath(store.value(mediaFolderKey, current.mediaFolder).toString());
  read.mediaFolders = normalizeMediaFolderPaths(store.value(mediaFoldersKey).toStringList());
  read.activeMediaFolders = normalizeMediaFolderPaths(store.value(activeMediaFoldersKey).toStringList());
  if (!legacy.isEmpty() && !read.mediaFolders.contains(legacy)) read.mediaFolders.append(legacy);
  // An empty active list is the operator's choice; only an absent one falls
  // back to the legacy folder.
  if (!store.contains(activeMediaFoldersKey) && !legacy.isEmpty()) read.activeMediaFolders = {legacy};
  read.mediaFolder = !read.activeMediaFolders.isEmpty() ? read.activeMediaFolders.first()
                     : !read.mediaFolders.isEmpty()     ? read.mediaFolders.first()
                                                        : legacy;
  return read;
}

void writeMediaFolderSettings(QSettings& store, const MediaFolderSettings& settings) {
  setSettingIfChanged(store, mediaFolderKey, settings.mediaFolder);
  setSettingIfChanged(store, mediaFoldersKey, settings.mediaFolders);
  setSettingIfChanged(store, activeMediaFoldersKey, settings.activeMediaFolders);
}

}  // namespace kolo::qtquick
