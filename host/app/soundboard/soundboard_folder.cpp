#include "soundboard/soundboard_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace kolo::qtquick {

QString defaultSoundboardFolder() {
  const QString root = qEnvironmentVariable("KOLO_UI_SMOKE_DATA_ROOT").trimmed();
  if (!root.isEmpty()) return QDir(root).filePath(QStringLiteral("soundboard"));
  return QDir(QStandardPaths::writableLocation(QStandardPaths::MusicLocation))
      .filePath(QStringLiteral("Kolo Soundboard"));
}

}  // namespace kolo::qtquick
