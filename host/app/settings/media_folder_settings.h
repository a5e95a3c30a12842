// The media folder section of the settings store.
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

namespace kolo::qtquick {

struct MediaFolderSettings {
  // Read from the legacy single folder; after reading, the current folder.
  QString mediaFolder;
  QStringList mediaFolders;
  QStringList activeMediaFolders;
};

MediaFolderSettings readMediaFolderSettings(const QSettings& store, const MediaFolderSettings& current);
void writeMediaFolderSettings(QSettings& store, const MediaFolderSettings& settings);

// Trimmed, a local file URL turned into its path, cleaned when not empty.
QString normalizeMediaFolderPath(const QString& text);
// Every entry normalised; empty results and repeats dropped, first kept.
QStringList normalizeMediaFolderPaths(const QStringList& texts);

}  // namespace kolo::qtquick
