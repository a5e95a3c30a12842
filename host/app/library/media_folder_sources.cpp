#include "library/media_folder_sources.h"

#include <QFileInfo>

namespace kolo::qtquick {
namespace {

bool validIndex(const MediaFolderSettings& folders, int index) {
  return index >= 0 && index < folders.mediaFolders.size();
}

QString firstOf(const QStringList& list) { return list.isEmpty() ? QString() : list.first(); }

}  // namespace

FolderEdit addMediaFolderSource(MediaFolderSettings& folders, const QString& folderPath) {
  const QString path = normalizeMediaFolderPath(folderPath);
  if (path.isEmpty()) return FolderEdit::EmptyPath;
  if (!folders.mediaFolders.contains(path)) folders.mediaFolders.append(path);
  if (!folders.activeMediaFolders.contains(path)) folders.activeMediaFolders.append(path);
  folders.mediaFolder = folders.activeMediaFolders.first();
  return FolderEdit::Changed;
}

FolderEdit updateMediaFolderSource(MediaFolderSettings& folders, int index, const QString& folderPath) {
  if (!validIndex(folders, index)) return FolderEdit::Ignored;
  const QString path = normalizeMediaFolderPath(folderPath);
  if (path.isEmpty()) return FolderEdit::EmptyPath;
  const QString old = folders.mediaFolders.at(index);
  if (path == old) return FolderEdit::Ignored;
  if (folders.mediaFolders.contains(path)) return FolderEdit::AlreadySource;
  const bool wasActive = folders.activeMediaFolders.contains(old);
  folders.mediaFolders[index] = path;
  folders.activeMediaFolders.removeAll(old);
  if (wasActive) folders.activeMediaFolders.append(path);
  if (folders.mediaFolder == old) folders.mediaFolder = wasActive ? path : firstOf(folders.activeMediaFolders);
  return FolderEdit::Changed;
}

FolderEdit removeMediaFolderSource(MediaFolderSettings& folders, int index) {
  if (!validIndex(folders, index)) return FolderEdit::Ignored;
  const QString old = folders.mediaFolders.takeAt(index);
  folders.activeMediaFolders.removeAll(old);
  if (folders.mediaFolder == old) {
    folders.mediaFolder = !folders.activeMediaFolders.isEmpty() ? folders.activeMediaFolders.first()
                                                                : firstOf(folders.mediaFolders);
  }
  return FolderEdit::Changed;
}

FolderEdit setMediaFolderSourceActive(MediaFolderSettings& folders, int index, bool active) {
  if (!validIndex(folders, index)) return FolderEdit::Ignored;
  const QString path = folders.mediaFolders.at(index);
  if (active) {
    if (!folders.activeMediaFolders.contains(path)) folders.activeMediaFolders.append(path);
  } else {
    folders.activeMediaFolders.removeAll(path);
  }
  folders.mediaFolder = !folders.activeMediaFolders.isEmpty() ? folders.activeMediaFolders.first()
                                                              : firstOf(folders.mediaFolders);
  return FolderEdit::Changed;
}

QVariantList mediaFolderSourceRows(const QStringList& sources, const QStringList& active, const QString& primary) {
  QVariantList rows;
  rows.reserve(sources.size());
  for (int i = 0; i < sources.size(); ++i) {
    const QString& path = sources.at(i);
    const QString name = QFileInfo(path).fileName();
    rows.append(QVariantMap{{QStringLiteral("index"), i},
                            {QStringLiteral("path"), path},
                            {QStringLiteral("name"), name.isEmpty() ? path : name},
                            {QStringLiteral("active"), active.contains(path)},
                            {QStringLiteral("primary"), path == primary}});
  }
  return rows;
}

QStringList mediaFolderCandidates(const QString& first, const QString& second, const QSettings& storeA,
                                  const QSettings& storeB, const QSettings& storeC) {
  QStringList texts{first, second};
  for (const QSettings* store : {&storeA, &storeB, &storeC}) {
    for (const char* key : {"library/mediaFolder", "Kolo.mediaFolder.v1", "Tavirk.mediaFolder.v1"})
      texts.append(store->value(QLatin1String(key)).toString());
  }
  return normalizeMediaFolderPaths(texts);
}

QString mediaFolderAttentionText(const QString& folder, bool available) {
  if (folder.isEmpty()) return QStringLiteral("Choose a media folder in Settings > Media");
  return available ? QString() : QStringLiteral("Media folder unavailable - open Settings > Media");
}

}  // namespace kolo::qtquick
