// The operator's media folder sources: which are active, which one is the
// primary folder, and the edits the media settings and library dialog make.
// Paths are compared exactly and case-sensitively.
#pragma once

#include "settings/media_folder_settings.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kolo::qtquick {

enum class FolderEdit {
  Ignored,        // bad index, or nothing to change
  EmptyPath,      // "Choose an existing media folder"
  AlreadySource,  // "Media source already exists"
  Changed,
};

// Each edit takes a folder path or a local file URL and keeps the primary
// folder in step with the active folders.
FolderEdit addMediaFolderSource(MediaFolderSettings& folders, const QString& folderPath);
FolderEdit updateMediaFolderSource(MediaFolderSettings& folders, int index, const QString& folderPath);
FolderEdit removeMediaFolderSource(MediaFolderSettings& folders, int index);
FolderEdit setMediaFolderSourceActive(MediaFolderSettings& folders, int index, bool active);

// {"index", "path", "name", "active", "primary"} per source, in list order.
QVariantList mediaFolderSourceRows(const QStringList& sources, const QStringList& active, const QString& primary);

// Media folders of older installations: `first`, `second`, then each store's
// current and two older keys, normalised, without repeats or empties.
QStringList mediaFolderCandidates(const QString& first, const QString& second, const QSettings& storeA,
                                  const QSettings& storeB, const QSettings& storeC);

// The text shown while the primary folder `folder` is or is not reachable.
QString mediaFolderAttentionText(const QString& folder, bool available);

}  // namespace kolo::qtquick
