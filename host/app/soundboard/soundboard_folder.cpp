#include "soundboard/soundboard_folder.h"

#include <QDir>
#include <QStandardPaths>

#include "trace/private_folder.h"

namespace kolo::qtquick {
namespace {

QString smokeDataRoot() { return qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT").trimmed(); }

}  // namespace

QString soundboardSetsFilePath() {
  const QString root = smokeDataRoot();
  const QString base = root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : root;
  return QDir(base).filePath(QStringLiteral("soundboard-sets.json"));
}

QString defaultSoundboardFolder() {
  const QString root = smokeDataRoot();
  QString folder;
  if (!root.isEmpty()) {
    folder = QDir(root).filePath(QStringLiteral("custom-soundboard"));
  } else {
    QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (music.isEmpty()) music = QDir::home().filePath(QStringLiteral("Music"));
    folder = QDir(music).filePath(QStringLiteral("Kolo Soundboard"));
  }
  QDir().mkpath(folder);
  return folder;
}

QString soundboardCacheFolder() {
  const QString root = smokeDataRoot();
  QString base = root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                : QDir(root).filePath(QStringLiteral("cache"));
  // The shared temporary folder is open to everyone: only our own 0700
  // folder in it may hold files the soundboard later trusts.
  if (base.isEmpty()) base = perUserTemporaryFolder();
  if (base.isEmpty()) return {};
  const QString folder = QDir(base).filePath(QStringLiteral("soundboard"));
  return createLogFolder(folder) ? folder : QString();
}

}  // namespace kolo::qtquick
