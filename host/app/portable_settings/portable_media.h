// The media folders of the portable settings document. Paths are kept per
// platform, so one document can serve installations on several systems.
#pragma once

#include "settings/media_folder_settings.h"

#include <QJsonObject>
#include <QString>

namespace kolo::qtquick {

// The platform key this build reads and writes in "…ByPlatform" entries.
QString portablePlatformKey();
// A trimmed path that names an absolute location on this platform.
bool passesPortablePathTest(const QString& trimmed);

MediaFolderSettings readPortableMediaFolders(const QJsonObject& media, const QString& platformKey,
                                             const MediaFolderSettings& current);
// "media" without its start-up flags.
QJsonObject mediaFoldersToJson(const MediaFolderSettings& settings, const QString& platformKey);

}  // namespace kolo::qtquick
