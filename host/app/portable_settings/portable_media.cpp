#include "portable_settings/portable_media.h"

#include "paths/absolute_path.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonValue>

namespace kolo::qtquick {
namespace {

const QLatin1StringView platformFoldersKey("foldersByPlatform");

QStringList folderList(const QJsonObject& media, QLatin1StringView key) {
  QStringList texts;
  for (const QJsonValue& entry : media.value(key).toArray()) {
    if (entry.isString()) texts.append(entry.toString());
  }
  return normalizeMediaFolderPaths(texts);
}

}  // namespace

QString portablePlatformKey() { return QStringLiteral("linux"); }

bool passesPortablePathTest(const QString& trimmed) {
  return kolo::core::isAbsoluteLocalPath(trimmed.toUtf8().toStdString());
}

MediaFolderSettings readPortableMediaFolders(const QJsonObject& media, const QString& platformKey,
                                             const MediaFolderSettings& current) {
  MediaFolderSettings read = current;
  const QJsonValue platformEntry = media.value(platformFoldersKey).toObject().value(platformKey);
  const QJsonValue plainEntry = media.value(QLatin1StringView("folder"));
  const QString candidate = (platformEntry.isString() ? platformEntry.toString()
                             : plainEntry.isString()  ? plainEntry.toString()
                                                      : current.mediaFolder)
                                .trimmed();
  if (passesPortablePathTest(candidate)) read.mediaFolder = QDir::cleanPath(candidate);

  read.mediaFolders = folderList(media, QLatin1StringView("folders"));
  read.activeMediaFolders = folderList(media, QLatin1StringView("activeFolders"));
  if (!read.mediaFolder.isEmpty() && !read.mediaFolders.contains(read.mediaFolder)) {
    read.mediaFolders.append(read.mediaFolder);
  }
  if (!media.contains(QLatin1StringView("activeFolders")) && !read.mediaFolder.isEmpty()) {
    read.activeMediaFolders.append(read.mediaFolder);
  }
  if (!read.activeMediaFolders.isEmpty()) {
    read.mediaFolder = read.activeMediaFolders.first();
  } else if (!read.mediaFolders.isEmpty()) {
    read.mediaFolder = read.mediaFolders.first();
  }
  return read;
}

QJsonObject mediaFoldersToJson(const MediaFolderSettings& settings, const QString& platformKey) {
  const QString trimmed = settings.mediaFolder.trimmed();
  const QString folder = passesPortablePathTest(trimmed) ? QDir::cleanPath(trimmed) : QString();
  return {{QStringLiteral("folder"), folder},
          {QString(platformFoldersKey), QJsonObject{{platformKey, folder}}},
          {QStringLiteral("folders"), QJsonArray::fromStringList(settings.mediaFolders)},
          {QStringLiteral("activeFolders"), QJsonArray::fromStringList(settings.activeMediaFolders)}};
}

}  // namespace kolo::qtquick
